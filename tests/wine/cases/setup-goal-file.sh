# Start and goal nodes from a file of 31 lines: the reader's warning, the first 30 cars taken into
# goal.dat; then a faulty file brings the reader's message and the start/goal dialog again.
source "$KV_ROOT/tests/wine/setup-lib.sh"
cars=()
for i in $(seq 0 30); do cars+=("$((i % 25 + 1))-$((25 - i % 25))"); done
goal_file "${cars[@]}" | tr -d '\r' >cars.dat
goal_file "${cars[@]:0:30}" >expected.dat
printf '  1 25\n' >bad.dat
start Korvane.exe
drive <<'END'
timeout 20
wait-window Korvane
command 32776
wait-dialog 格子描画設定
dialog-set 1006 5
dialog-set 1008 5
click 1
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
click 1001
expect-enabled 1002 1
expect-enabled 1003 1
dialog-set 1002 cars.dat
click 1
box-expect このファイルの車の設定が30台を超えています\n初めの30台分までをデータとして使用します
expect-box-title Korvane
box-answer 1
expect-no-dialog 1000
expect-file goal.dat expected.dat
sleep 500
screenshot goal-file-marks
command 32778
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
click 1001
dialog-set 1002 bad.dat
click 1
box-expect ファイルの書式が違います\n再度設定を行ってください
box-answer 1
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
click 2
wait-dialog-closed
close
wait-exit 0
END
ended "$KV_PID"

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
step open_grid_dialog
dialog-set IDC_COLUMNS 5
dialog-set IDC_ROWS 5
click IDOK
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
click IDC_PICK_FROM_FILE
expect-enabled IDC_GOAL_FILE 1
expect-enabled IDC_BROWSE_GOAL_FILE 1
dialog-set IDC_GOAL_FILE cars.dat
click IDOK
box-expect このファイルの車の設定が30台を超えています\n初めの30台分までをデータとして使用します
expect-box-title Korvane
box-answer IDOK
expect-no-dialog 1000
expect-file goal.dat expected.dat
sleep 500
screenshot goal-file-marks
command ID_PROBLEM_STARTGOAL
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
step cars_from_file bad.dat
box-expect ファイルの書式が違います\n再度設定を行ってください
box-answer IDOK
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
click IDCANCEL
wait-dialog-closed
END
close_program

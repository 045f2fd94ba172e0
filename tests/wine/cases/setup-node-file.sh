# A node file that the reader refuses brings "このﾌｧｲﾙには誤りがあります" and the grid settings dialog
# again, without touching node.dat; a good one (LF line ends, one road missing) is taken and copied to
# node.dat with CR LF.
source "$KV_ROOT/tests/wine/setup-lib.sh"
printf 'old\r\n' >node.dat
cp node.dat old.dat
grid_file 6 5 | head -n 29 >bad.dat
grid_file 6 5 8-9 | tr -d '\r' >mine.dat
grid_file 6 5 8-9 >expected.dat
start Korvane.exe
drive <<'END'
timeout 20
wait-window Korvane
command 32776
wait-dialog 格子描画設定
click 1013
expect-enabled 1014 1
dialog-set 1014 bad.dat
click 1
box-expect このﾌｧｲﾙには誤りがあります
expect-box-title Korvane
box-answer 1
wait-dialog 格子描画設定
expect-file node.dat old.dat
dialog-expect 1014 node.dat
click 1013
dialog-set 1014 mine.dat
click 1
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
expect-file node.dat expected.dat
click 2
wait-dialog-closed
sleep 1000
screenshot node-file-grid
close
wait-exit 0
END
ended "$KV_PID"

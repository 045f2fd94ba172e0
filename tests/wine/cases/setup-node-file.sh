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
step open_grid_dialog
click IDC_GRID_FROM_FILE
expect-enabled IDC_NODE_FILE 1
dialog-set IDC_NODE_FILE bad.dat
click IDOK
box-expect このﾌｧｲﾙには誤りがあります
expect-box-title Korvane
box-answer IDOK
wait-dialog 格子描画設定
expect-file node.dat old.dat
dialog-expect IDC_NODE_FILE node.dat
click IDC_GRID_FROM_FILE
dialog-set IDC_NODE_FILE mine.dat
click IDOK
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
expect-file node.dat expected.dat
click IDCANCEL
wait-dialog-closed
sleep 1000
screenshot node-file-grid
END
close_program

# A new 10 × 10 grid from the grid settings dialog with thinning: three roads removed with the mouse, a
# removal that would leave a corner with one road and one that would close off the top-left block both
# refused, the end question answered No and then Yes; node.dat holds the full grid, then the thinned one.
source "$KV_ROOT/tests/wine/setup-lib.sh"
grid_file 10 10 >full.dat
grid_file 10 10 2-3 12-13 11-21 >thinned.dat
start Korvane.exe
drive <<'END'
timeout 20
step open_grid_dialog
expect-checked IDC_GRID_BY_SIZE 1
expect-checked IDC_GRID_FROM_FILE 0
dialog-expect IDC_COLUMNS 10
dialog-expect IDC_ROWS 10
expect-checked IDC_THIN_ROADS 0
dialog-expect IDC_NODE_FILE node.dat
expect-enabled IDC_NODE_FILE 0
expect-enabled IDC_BROWSE_NODE_FILE 0
click IDC_GRID_FROM_FILE
expect-enabled IDC_COLUMNS 0
expect-enabled IDC_THIN_ROADS 0
expect-enabled IDC_NODE_FILE 1
click IDC_GRID_BY_SIZE
expect-enabled IDC_COLUMNS 1
click IDC_THIN_ROADS
click IDOK
box-expect ノード間の道を間引きます\n\n左ｸﾘｯｸ：道の指定\n右ｸﾘｯｸ：終了
expect-box-title Korvane
box-answer IDOK
expect-capture 1
expect-file node.dat full.dat
END
view_geometry 10 10
read -r r1x r1y < <(road_at 2 3)
read -r r2x r2y < <(road_at 12 13)
read -r r3x r3y < <(road_at 11 21)
read -r dx dy < <(road_at 1 2)
read -r sx sy < <(road_at 12 22)
drive <<END
timeout 20
wait-window Korvane
lclick $r1x $r1y
lclick $r2x $((r2y + 2))
lclick $((r3x - 2)) $r3y
expect-no-dialog 1000
lclick $dx $dy
box-expect 行き止まりになります
expect-box-title Korvane
box-answer IDOK
expect-capture 1
lclick $sx $sy
box-expect 完全に分かれます
box-answer IDOK
expect-capture 1
# three pixels off a road hits nothing
lclick $((sx + 3)) $sy
expect-no-dialog 1000
screenshot thinned-strokes
rclick 5 5
box-expect 間引きを終了してもよろしいですか？
box-answer IDNO
expect-capture 1
expect-file node.dat full.dat
step end_thinning
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
expect-file node.dat thinned.dat
click IDCANCEL
wait-dialog-closed
expect-capture 0
sleep 1000
screenshot thinned-grid
END
close_program

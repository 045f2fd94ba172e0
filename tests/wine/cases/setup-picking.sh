# A new 10 × 10 grid without thinning goes straight to the start/goal dialog; five cars are given by
# clicks on nodes (one of them within 6 pixels of its node), a right click after a start alone is
# refused, and the confirmed end writes goal.dat; the marks show after the repaint.
source "$KV_ROOT/tests/wine/setup-lib.sh"
grid_file 10 10 >full.dat
goal_file 1-100 10-91 45-56 56-45 23-23 >goals.dat
start Korvane.exe
drive <<'END'
timeout 20
step open_grid_dialog
click IDOK
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
expect-checked IDC_PICK_BY_MOUSE 1
expect-checked IDC_PICK_FROM_FILE 0
dialog-expect IDC_GOAL_FILE goal.dat
expect-enabled IDC_GOAL_FILE 0
expect-enabled IDC_BROWSE_GOAL_FILE 0
step start_picking
expect-capture 1
expect-file node.dat full.dat
expect-no-file goal.dat
END
view_geometry 10 10
clicks=""
for n in 1 100 10 91 45; do
  read -r x y < <(node_at $n)
  clicks+="lclick $x $y"$'\n'
done
read -r x56 y56 < <(node_at 56)
read -r x23 y23 < <(node_at 23)
read -r x45 y45 < <(node_at 45)
drive <<END
timeout 20
wait-window Korvane
$clicks
rclick 5 5
box-expect ｺﾞｰﾙ地点を設定してください
expect-box-title Korvane
box-answer IDOK
expect-capture 1
lclick $((x56 + 6)) $((y56 - 6))
lclick $x56 $y56
# seven pixels off every node: nothing
lclick $((x56 - 7)) $((y56 - 7))
lclick $x45 $y45
lclick $((x23 - 6)) $y23
lclick $x23 $((y23 + 6))
sleep 500
screenshot picked-circles
step end_picking
expect-capture 0
expect-file goal.dat goals.dat
sleep 1000
screenshot picked-marks
END
close_program

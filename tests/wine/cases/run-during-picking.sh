# A run started from the keyboard while cars are being picked, with goal.dat of an earlier problem in the
# folder: with a car that has its start only, Alt+S, A says that its goal is missing and picking goes on;
# once it has its goal, Alt+S, A ends picking (the mouse is free, goal.dat holds the two cars picked) and
# the run starts on them, its title showing a generation; the stop ends it as always.
source "$KV_ROOT/tests/wine/setup-lib.sh"
source "$KV_ROOT/tests/wine/tour/checks.sh"
grid_file 10 10 >full.dat
goal_file 1-100 10-91 45-56 >goal.dat
cp goal.dat earlier-goal.dat
goal_file 12-89 34-67 >picked.dat
start Korvane.exe
drive <<'END'
timeout 20
step open_grid_dialog
click IDOK
wait-dialog ｽﾀｰﾄｺﾞｰﾙ地点設定
step start_picking
expect-capture 1
expect-file node.dat full.dat
END
view_geometry 10 10
read -r x12 y12 < <(node_at 12)
read -r x89 y89 < <(node_at 89)
read -r x34 y34 < <(node_at 34)
read -r x67 y67 < <(node_at 67)
drive <<END
timeout 20
wait-window Korvane
lclick $x12 $y12
lclick $x89 $y89
lclick $x34 $y34
send-keys alt+s
send-keys a
box-expect ｺﾞｰﾙ地点を設定してください
box-answer IDOK
expect-capture 1
sleep 500
expect-title Korvane
lclick $x67 $y67
sleep 500
screenshot picked-two
send-keys alt+s
send-keys a
expect-title-containing 人工生命
timeout 0
expect-capture 0
timeout 30
expect-file goal.dat picked.dat
expect-title-containing 世代目
screenshot running-on-the-picked-cars
END
check "the earlier goal.dat was replaced by the cars picked" [ "$(cat goal.dat)" = "$(cat picked.dat)" ]
KV_SOLVER=Evarin KV_KIND=$(kind_of_program Evarin) KV_WORD=$(kind_field "$(kind_of_program Evarin)" WORD)
touch "$KV_OUT/run-started"
run_halt
check_best_file
note "Alt+S, A during picking: refused while a car lacked its goal, then picking ended and the run ran on the two cars picked"
close_after_runs

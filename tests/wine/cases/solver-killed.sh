# A solver killed in the middle of a run: the run goes on waiting for sets that no longer come, without a
# message; the stop then ends at once (the title "Korvane", the mouse free within a second) and the program
# takes commands again; a new run afterwards gets its sets as the first one did.
source "$KV_ROOT/tests/wine/setup-lib.sh"
source "$KV_ROOT/tests/wine/tour/road.sh"
start_with_road_problem
drive <<'END'
wait-window Korvane
command ID_VIEW_SHOWINFO
END
run_start Evarin
run_sets 1
first=${KV_SETS[0]}

pids=$(case_processes Evarin.exe)
# shellcheck disable=SC2086
kill -9 $pids
check "the killed Evarin.exe (process $pids) is gone" solver_gone Evarin.exe 5
note "Evarin.exe killed during \"$first\""

# The replay of the set on display ends with a double-click; a set published just before the kill may
# still come, the next one asked for never does.
drive_keep <<END
timeout 10
wait-window-containing 人工生命
dblclick $KV_SPARE
sleep 1000
dblclick $KV_SPARE
sleep 500
print-title
sleep 2000
expect-no-dialog 500
print-title
screenshot killed-waiting
command ID_RUN_STOP
expect-title Korvane
sleep 1000
timeout 0
expect-capture 0
timeout 10
step open_grid_dialog
click IDCANCEL
wait-dialog-closed
screenshot stopped
END
waiting=$(title_at 1)
check "\"$waiting\" is still a generation title" is_generation_title "$waiting"
check "no set arrives while the run waits: \"$waiting\", then \"$(title_at 2)\"" [ "$(title_at 2)" = "$waiting" ]
note "the run waited without a message; the stop ended within a second and the grid settings dialog opened after it"

run_start Evarin
run_sets 2
run_stop
note "a new run got its sets: \"${KV_SETS[0]}\", \"${KV_SETS[1]}\"; stopped"
close_after_runs

# A solver that hangs (stopped with SIGSTOP in the middle of a run), for each product kind: the stop
# command sets the title back at once and waits for it with the mouse held, as for any solver; within a
# few seconds the program ends the solver's process itself and says so, naming the program; the mouse is
# free at once, the process is gone, and a new run of the same kind gets its sets.
source "$KV_ROOT/tests/wine/setup-lib.sh"
source "$KV_ROOT/tests/wine/tour/road.sh"
start_with_road_problem
for program in $KV_PRODUCT_PROGRAMS; do
  program=${program%.exe}
  run_start "$program"
  run_sets 1
  pids=$(case_processes "$program.exe")
  # shellcheck disable=SC2086
  kill -STOP $pids
  note "$program.exe (process $pids) stopped with SIGSTOP during \"${KV_SETS[0]}\""

  drive_keep <<END
timeout 20
wait-window-containing $KV_WORD
command ID_RUN_STOP
expect-title Korvane
expect-capture 1
screenshot hung-waiting-$program
box-expect $program.exe が停止の指示から 5 秒たっても終了しないため、強制終了しました。
expect-box-title Korvane
timeout 0
expect-capture 0
timeout 20
screenshot hung-told-$program
box-answer IDOK
expect-title Korvane
timeout 0
expect-capture 0
timeout 10
step open_grid_dialog
click IDCANCEL
wait-dialog-closed
END
  check "the hung $program.exe is gone" solver_gone "$program.exe" 10
  note "the stop waited with the mouse held, then $program.exe was ended and the user told; the mouse was free with the message"

  run_again "$program"
done
close_after_runs

# A solver killed in the middle of a run, for each product kind: the set on display is replayed to its
# end, then the program says that the solver's program ended (naming it) instead of waiting for sets that
# no longer come; after the message the title is "Korvane", the mouse is free, no stop wait follows, and
# a new run of the same kind gets its sets as the first one did.
source "$KV_ROOT/tests/wine/setup-lib.sh"
source "$KV_ROOT/tests/wine/tour/road.sh"
start_with_road_problem
drive <<'END'
wait-window Korvane
command ID_VIEW_SHOWINFO
END
for program in $KV_PRODUCT_PROGRAMS; do
  program=${program%.exe}
  run_start "$program"
  run_sets 1
  first=${KV_SETS[0]}

  pids=$(case_processes "$program.exe")
  # shellcheck disable=SC2086
  kill -9 $pids
  check "the killed $program.exe (process $pids) is gone" solver_gone "$program.exe" 5
  note "$program.exe killed during \"$first\""

  # The double-click ends the replay of the set on display; a set published just before the kill may
  # still come, and is replayed first.
  drive_keep <<END
timeout 20
wait-window-containing $KV_WORD
dblclick $KV_SPARE
sleep 500
dblclick $KV_SPARE
box-expect $program.exe が途中で終了しました。経路は届いていません。もう一度実行してください。
expect-box-title Korvane
screenshot killed-told-$program
box-answer IDOK
expect-title Korvane
sleep 500
timeout 0
expect-capture 0
expect-no-dialog 500
timeout 10
step open_grid_dialog
click IDCANCEL
wait-dialog-closed
END
  note "the end of $program.exe was told by name; the title went back to Korvane and the grid settings opened after it"

  run_again "$program"
done
close_after_runs

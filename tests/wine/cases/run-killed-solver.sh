# A solver that dies in the middle of a run does not hang the stop wait. The replay solver stands in for
# Evarin.exe; it ignores the finish request, so after the stop command the view waits for it with the
# wait cursor; then, well before the program would end it itself (solver-hung), the solver's process is
# killed, the wait ends without a word and the program takes commands again.
source "$KV_ROOT/tests/wine/setup-lib.sh"
source "$KV_ROOT/tests/wine/tour/checks.sh"
cp replay_solver.exe Evarin.exe
goal_file 1-4 11-41 >cars.dat
cat >replay.txt <<'END'
ignorefinish
pace 20
set 8 9
car 0 1 2 3 4
car 1 11 21 31 41
END
start Korvane.exe
drive <<'END'
step default_problem cars.dat
command ID_RUN_ARTIFICIAL_LIFE
expect-title 人工生命 5 世代目
command ID_RUN_STOP
expect-title Korvane
expect-capture 1
END

# The solver's Wine process: the one started from this case's folder.
solver=$(case_processes Evarin.exe | tail -n 1)
[ -n "$solver" ] || { echo "no Evarin.exe runs from $KV_WORK"; exit 1; }
kill -9 "$solver"
echo "killed the solver (process $solver)"

drive <<'END'
timeout 20
wait-window Korvane
expect-capture 0
screenshot after-the-kill
expect-no-dialog 500
step open_grid_dialog
click IDCANCEL
wait-dialog-closed
END
close_program

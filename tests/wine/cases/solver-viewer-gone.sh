# Korvane.exe gone in the middle of a run, once closed from its window (the view's end stops the run) and
# once killed without a word: the solver ends by itself within a few seconds, leaves its best set, and no
# solver process is left. Closing with Evarin.exe running, killing with Dorvik.exe.
source "$KV_ROOT/tests/wine/setup-lib.sh"
source "$KV_ROOT/tests/wine/tour/road.sh"
for row in "closed Evarin" "killed Dorvik"; do
  read -r how solver <<<"$row"
  start_with_road_problem
  run_start "$solver"
  run_sets 1
  if [ "$how" = closed ]; then
    drive <<'END'
timeout 20
wait-window-containing 世代目
close
wait-exit 0
END
    ended "$KV_PID"
  else
    kill -9 "$KV_PID"
    ended "$KV_PID"
  fi
  check "$solver.exe ends by itself within five seconds once Korvane.exe is $how" solver_gone "$solver.exe" 5
  check_best_file
  note "Korvane.exe $how during \"${KV_SETS[0]}\": $solver.exe ended by itself"
done
check "no solver is left" solver_gone "Evarin.exe|Dorvik.exe" 1

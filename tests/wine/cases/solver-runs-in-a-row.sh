# Runs one after another in one program: two artificial-life runs, then a tabu-search run, then an
# artificial-life run again. Each gets sets of its own solver from its first generations on (no set of the
# run before), shows its algorithm in the status dialog and ends with its solver. The interval chosen in
# the first run (50, Ctrl+2) stays for the second; the tabu-search run goes back to 5 and keeps it.
source "$KV_ROOT/tests/wine/setup-lib.sh"
source "$KV_ROOT/tests/wine/tour/road.sh"
start_with_road_problem
previous=
# solver, the interval its sets show, and keys pressed at the end of the run
for row in "Evarin 5 ctrl+2" "Evarin 50 -" "Dorvik 5 -" "Evarin 5 -"; do
  read -r solver interval keys <<<"$row"
  run_start "$solver"
  run_sets 2
  if [ -n "$previous" ]; then
    check "the first set, \"${KV_SETS[0]}\", is the new run's own, not one of the run before (\"$previous\")" \
      [ "$(generation_of "${KV_SETS[0]}")" -lt "$(generation_of "$previous")" ]
  fi
  run_samples 2
  check_samples "$interval"
  check_status 1
  note "$solver.exe: \"${KV_SETS[0]}\", \"${KV_SETS[1]}\", then $(samples_line) (interval $interval)"
  previous=${KV_SAMPLES[-1]%|*}
  if [ "$keys" != - ]; then
    drive <<END
wait-window-containing $KV_WORD
send-keys $keys
END
  fi
  run_stop
done
close_after_runs

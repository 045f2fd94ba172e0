# A second start during a run ends silently and leaves the first program's run alone: with the real
# Evarin.exe, the first program's titles still move on from set to set, its stop ends the run cleanly,
# and no solver is left.
source "$KV_ROOT/tests/wine/setup-lib.sh"
source "$KV_ROOT/tests/wine/tour/road.sh"
start_with_road_problem
first=$KV_PID
run_start Evarin
run_sets 2

start Korvane.exe
ended "$KV_PID" 60
expect_status 0
KV_PID=$first
check "the first program still runs" running "$first"

# The sets go on: each one asked for with a double-click, each a new title, the interval still 5.
run_sets 3
run_samples 2
check_samples 5
note "after the second start: \"${KV_SETS[0]}\", \"${KV_SETS[1]}\", \"${KV_SETS[2]}\", then $(samples_line)"
drive <<'END'
timeout 10
wait-window-containing 人工生命
expect-no-dialog 500
END
run_stop
close_after_runs

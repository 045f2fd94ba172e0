# The interval means what the menu says, with the real Evarin.exe: at 5 generations the titles of 20
# seconds never pass generation 200 and two sets in a row lie exactly 5 comparisons apart; after Ctrl+2,
# the same at 50 (generation 2000 at most). Between sets the solver waits for Korvane to take the last
# one: its processor time over 10 seconds of the run goes to the summary.
source "$KV_ROOT/tests/wine/setup-lib.sh"
source "$KV_ROOT/tests/wine/tour/road.sh"
start_with_road_problem
run_start Evarin

# Twenty seconds of titles, one a second: in that time a solver that runs freely would be thousands of
# generations on, whatever the interval.
check_titles() {
  local interval=$1 script="" k g highest=0
  for ((k = 0; k < 20; k++)); do script+="print-title"$'\n'"sleep 1000"$'\n'; done
  drive_keep <<END
timeout 30
wait-window-containing 人工生命
expect-title-containing 世代目
$script
END
  for ((k = 1; k <= 20; k++)); do
    g=$(generation_of "$(title_at "$k")")
    if [ -n "$g" ] && [ "$g" -gt "$highest" ]; then highest=$g; fi
  done
  check "at $interval generations the titles of 20 seconds stay at or below generation $((40 * interval)) (highest $highest)" \
    [ "$highest" -le $((40 * interval)) ]
  note "interval $interval: the highest generation in 20 seconds of titles was $highest"
}

check_titles 5
run_samples 3
check_samples 5
note "interval 5: $(samples_line)"

# The solver's processor time (user and system, in clock ticks) over 10 seconds of the run.
pid=$(case_processes Evarin.exe | head -n1)
ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
before=$(ticks "$pid")
drive_keep <<'END'
wait-window-containing 人工生命
print-title
END
first=$(title_at 1)
sleep 10
drive_keep <<'END'
wait-window-containing 人工生命
print-title
END
after=$(ticks "$pid")
hz=$(getconf CLK_TCK)
note "Evarin.exe used $(((after - before) * 1000 / hz)) ms of processor time in 10 s of the run (titles \"$first\", then \"$(title_at 1)\")"

drive <<'END'
timeout 30
wait-window-containing 人工生命
send-keys ctrl+2
dblclick 5 5
wait-title-change
END
check_titles 50
run_samples 3
check_samples 50
note "interval 50: $(samples_line)"
run_stop
close_after_runs

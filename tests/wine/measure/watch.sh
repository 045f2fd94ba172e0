# Not a test case: a measurement of what a user sees. One sample under one solver for five minutes (or
# KV_WATCH_SECONDS) at the interval Korvane starts with, 5, or at KV_WATCH_INTERVAL (50, 100 or 500, chosen
# from the menu before the run), watched without a click (the sample from samples/, or from
# KV_WATCH_FOLDER); then the title, the status dialog's texts, and after the stop the first set's total
# (the trace's first line), the best set's generation and total (best-<solver>.txt) and the processor
# time that the solver used (the trace's last line) go to the summary. Run it through run.sh by its path:
#   KV_WATCH_SAMPLE=thinned-crossing KV_WATCH_SOLVER=Evarin KORVANE_CASE_TIMEOUT=480 \
#     tests/wine/run.sh build/win32/bin out/watch/thinned-crossing-Evarin ../measure/watch
# tests/wine/measure/watch-all.sh runs every new sample under both solvers side by side.
source "$KV_ROOT/tests/wine/setup-lib.sh"
source "$KV_ROOT/tests/wine/tour/checks.sh"
sample=$KV_WATCH_SAMPLE
solver=$KV_WATCH_SOLVER
folder=${KV_WATCH_FOLDER:-$KV_ROOT/samples}
cp "$folder/$sample-nodes.dat" "$folder/$sample-cars.dat" .
start Korvane.exe
problem_from_files "$sample-nodes.dat" "$sample-cars.dat"
interval=${KV_WATCH_INTERVAL:-5}
if [ "$interval" != 5 ]; then
  drive <<END
timeout 20
wait-window Korvane
command ID_INTERVAL_$interval
END
fi
run_start "$solver"
sleep "${KV_WATCH_SECONDS:-300}"
drive_keep <<END
timeout 30
wait-window-containing $KV_WORD
print-title
screenshot watch-end
step list_status
END
title=$(title_at 1)
status=$(grep -o '"[^"]*"' "$KV_OUT/last.txt" | tr '\n' ' ')
run_stop
close_after_runs
name=${solver,,}
first=$(sed -n 2p "trace-$name.csv" | cut -d, -f3)
generations=$(($(wc -l <"trace-$name.csv") - 1))
note "watch $sample $solver at interval $interval: first set $first; $(head -n1 "best-$name.txt" | tr -d '\r' | cut -d';' -f1); $(tail -n1 "best-$name.txt" | tr -d '\r'); $generations generations; last title \"$title\""
note "   status texts: $status"
note "   the first generation took $(sed -n 2p "trace-$name.csv" | cut -d, -f2) ms of the solver's processor time, all $generations took $(tail -n1 "trace-$name.csv" | tr -d '\r' | cut -d, -f2) ms"

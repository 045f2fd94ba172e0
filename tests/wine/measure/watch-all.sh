#!/usr/bin/env bash
# Watches every sample named on the command line under every product kind's solver at once
# (tests/wine/measure/watch.sh), each in a Wine prefix and display of its own, and prints the summary
# lines. The solvers are the kinds that the build wrote beside the bin folder (kinds.sh).
#   tests/wine/measure/watch-all.sh <bin folder> <output folder> <sample>...
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$1
out=$2
shift 2
mkdir -p "$out"
# shellcheck source=/dev/null
. "$bin/../kinds.sh"
solvers=${KV_PRODUCT_PROGRAMS//.exe/}
for sample in "$@"; do
  for solver in $solvers; do
    KV_WATCH_SAMPLE=$sample KV_WATCH_SOLVER=$solver KORVANE_CASE_TIMEOUT=$((${KV_WATCH_SECONDS:-300} + 180)) \
      bash "$here/../run.sh" "$bin" "$out/$sample-$solver" ../measure/watch >"$out/$sample-$solver.txt" 2>&1 &
  done
done
wait
for sample in "$@"; do
  for solver in $solvers; do
    tail -n1 "$out/$sample-$solver.txt"
    grep '^watch\|status texts\|first generation' "$out/$sample-$solver/watch/summary.txt" 2>/dev/null
  done
done

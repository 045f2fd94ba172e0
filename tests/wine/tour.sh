#!/usr/bin/env bash
# The tour of the program for a machine without a display: the road of one problem that congests (a
# 10 × 8 grid thinned to two roads between its halves, 24 crossing cars picked with clicks, a run with
# Evarin.exe and then one with Dorvik.exe, the waiting cars, the interval, the best solution, the status
# dialog, the stop and the best set kept) walked by the Wine test driver in a virtual display: the demo
# cases (cases/demo-*.sh, tour/demo.sh). Leaves a screenshot of every stage and summary.txt (what was
# done, the titles seen, the status texts and figures, the price of congestion) in the output folder;
# the cases' logs stay in <out>/cases.
#   tests/wine/tour.sh <bin folder> <output folder>
# KORVANE_TOUR_SOLVERS (default: every product kind's name, "evarin dorvik") picks the runs.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)

if [ $# -ne 2 ]; then
  echo "usage: $0 <bin folder> <output folder>" >&2
  exit 2
fi
bin=$1
out=$(realpath -m "$2")
mkdir -p "$out"
# shellcheck source=/dev/null
. "$bin/../kinds.sh"
names=""
for id in $KV_KINDS; do
  build=KV_KIND_${id}_BUILD name=KV_KIND_${id}_NAME
  [ "${!build}" = product ] && names+="${names:+ }${!name}"
done
cases=()
for solver in ${KORVANE_TOUR_SOLVERS:-$names}; do
  rm -f "$out/$solver"-*.png
  cases+=("demo-$solver")
done
rm -f "$out/summary.txt"

echo "Korvane tour: ${cases[*]} in a virtual display; screenshots and summary.txt go to $out"
bash "$here/run.sh" "$bin" "$out/cases" "${cases[@]}" | tee "$out/cases.txt"
status=${PIPESTATUS[0]}

{
  echo "Korvane under Wine, $(date '+%Y-%m-%d %H:%M')"
  echo
  echo "The road of one problem, walked through the program's windows: a new 10 × 8 grid thinned out with"
  echo "the mouse to two roads between its halves, 24 cars picked with the mouse, all crossing from the"
  echo "left half to the right, a solver run with the overlay (generation, time, total time) over the"
  echo "moving cars, three sets of routes, a set watched for its waiting (red) cars, the display interval,"
  echo "the best solution and back, the status dialog and its refresh, and the stop. The cars queue at"
  echo "the two roads: the best total stands above the sum of their shortest distances by what the"
  echo "waiting costs, the price of congestion."
  for name in "${cases[@]}"; do
    solver=${name#demo-}
    echo
    echo "== ${solver^}.exe: $(grep -E "^(PASS|FAIL) $name " "$out/cases.txt" || echo "not run")"
    if [ -f "$out/cases/$name/summary.txt" ]; then
      cat "$out/cases/$name/summary.txt"
    else
      echo "(no summary; see $out/cases/$name/log.txt)"
    fi
    shots=""
    for png in "$out/cases/$name"/*.png; do
      [ -f "$png" ] || continue
      cp "$png" "$out/$solver-$(basename "$png")"
      shots+=" $solver-$(basename "$png")"
    done
    echo "screenshots:${shots:- none}"
  done
} >"$out/summary.txt"

echo
cat "$out/summary.txt"
exit "$status"

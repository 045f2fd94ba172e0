#!/usr/bin/env bash
# Runs korvane-draw-bench.exe (the animation's cost through the real Win32 window layer) under Wine in a
# virtual display, as the Wine cases run the programs, and prints its figures.
#   tests/bench/draw-bench.sh [--shots DIR] [Windows build folder]     (default build/win32, built first)
# --shots DIR keeps the bitmaps of the view's client area that the program takes at fixed frames in DIR, to
# compare two builds' drawing byte for byte (cmp, or cmp -l to find the bytes that differ).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
shots=
if [ "${1:-}" = --shots ]; then
  [ $# -ge 2 ] || { echo "--shots needs a folder" >&2; exit 2; }
  mkdir -p "$2" || exit 1
  shots=$(realpath "$2")
  shift 2
fi
if [ $# -ge 1 ]; then
  build=$(realpath "$1")
else
  bash "$root/scripts/build.sh" win32 >/dev/null || exit 1
  build=$root/build/win32
fi
[ -f "$build/test-bin/korvane-draw-bench.exe" ] || { echo "no $build/test-bin/korvane-draw-bench.exe" >&2; exit 1; }
# shellcheck source=../../scripts/wine-env.sh
source "$root/scripts/wine-env.sh" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"; korvane_stop_display' EXIT
cp "$build"/bin/Pelcan.dll "$build"/test-bin/korvane-draw-bench.exe "$work/"
korvane_start_display || exit 1
(cd "$work" && wine korvane-draw-bench.exe >/dev/null 2>&1)
status=$?
wineserver -w
if [ ! -s "$work/draw-bench.txt" ]; then
  echo "korvane-draw-bench.exe wrote no figures (exit code $status)" >&2
  exit 1
fi
cat "$work/draw-bench.txt"
if [ -n "$shots" ]; then
  if ! ls "$work"/shots/*.bmp >/dev/null 2>&1; then
    echo "korvane-draw-bench.exe kept no bitmaps of the client area" >&2
    exit 1
  fi
  cp "$work"/shots/*.bmp "$shots/"
fi

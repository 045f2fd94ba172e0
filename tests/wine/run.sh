#!/usr/bin/env bash
# Runs the Wine test cases against the Windows programs of a bin folder, with the test programs (the
# driver, the demo, the replay solver) of the test-bin folder beside it or of KV_TEST_BIN; builds nothing.
# Each case is one file in tests/wine/cases/ (a bash snippet using the helpers of tests/wine/lib.sh) and
# runs in a folder of its own under the output folder, with a copy of the programs to work in and its
# log and screenshots.
# Prints a line per case and ends with "N passed, M failed"; the exit code is 0 only when all passed.
#   tests/wine/run.sh <bin folder> <output folder> [case ...]
# KORVANE_CASE_TIMEOUT (seconds, default 180) bounds each case.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

if [ $# -lt 2 ]; then
  echo "usage: $0 <bin folder> <output folder> [case ...]" >&2
  exit 2
fi
bin=$(realpath "$1")
test_bin=$(realpath -m "${KV_TEST_BIN:-$bin/../test-bin}")
out=$(realpath -m "$2")
shift 2
mkdir -p "$out"

if [ -n "$*" ]; then
  cases=()
  for c in "$@"; do cases+=("$here/cases/${c%.sh}.sh"); done
else
  cases=("$here"/cases/*.sh)
fi

if [ ! -f "$test_bin/korvane_driver.exe" ]; then
  echo "no korvane_driver.exe in $test_bin: build the Windows tree first"
  echo "0 passed, ${#cases[@]} failed"
  exit 1
fi

# shellcheck source=../../scripts/wine-env.sh
source "$root/scripts/wine-env.sh" || { echo "0 passed, ${#cases[@]} failed"; exit 1; }

# The cases run in a private copy of the prefix, so they have a wineserver of their own: no other Wine
# program on this machine (another Korvane holding the single-instance mutex, a desktop shown on some
# other display) meets them. The copy goes when the run ends.
run_prefix=$(mktemp -d "$WINEPREFIX.run.XXXXXX")
flock "$WINEPREFIX.lock" cp -a "$WINEPREFIX/." "$run_prefix/"
# Wine's note of where the original's server lives; the copy gets a server (and a note) of its own.
rm -f "$run_prefix/wineserver"
export WINEPREFIX=$run_prefix
export -f korvane_wine_path

finish() {
  # The server ends by itself a few seconds after its last program; it takes the desktop with it.
  timeout 60 wineserver -w 2>/dev/null
  korvane_stop_display
  local server_dir
  server_dir=$(cat "$run_prefix/wineserver" 2>/dev/null) || server_dir=
  if [[ $server_dir == wine-* && $server_dir != */* && -d /tmp/$server_dir ]]; then rm -rf "/tmp/$server_dir"; fi
  rm -rf "$run_prefix"
}
trap finish EXIT

korvane_start_display || { echo "0 passed, ${#cases[@]} failed"; exit 1; }

# Programs that a case started and left running, by their process ids.
stop_leftovers() {
  local pid
  [ -f "$1/started.pids" ] || return 0
  while read -r pid; do
    kill "$pid" 2>/dev/null && echo "  (stopped process $pid, left running)"
  done <"$1/started.pids"
  sleep 1
}

passed=0
failed=0
for case_file in "${cases[@]}"; do
  name=$(basename "$case_file" .sh)
  dir="$out/$name"
  rm -rf "$dir"
  mkdir -p "$dir/work"
  if [ ! -f "$case_file" ]; then
    echo "FAIL $name (no such case)"
    failed=$((failed + 1))
    continue
  fi
  cp "$bin"/*.exe "$bin"/*.dll "$test_bin"/*.exe "$dir/work/"
  begin=$(date +%s)
  KV_ROOT=$root KV_BIN=$bin KV_WORK="$dir/work" KV_OUT=$dir \
    timeout -k 10 "${KORVANE_CASE_TIMEOUT:-180}" \
    bash -c 'set -e; source "$1"; cd "$KV_WORK"; source "$2"' _ "$here/lib.sh" "$case_file" >"$dir/log.txt" 2>&1
  status=$?
  stop_leftovers "$dir" >>"$dir/log.txt"
  seconds=$(($(date +%s) - begin))
  if [ "$status" -eq 0 ]; then
    echo "PASS $name (${seconds}s)"
    passed=$((passed + 1))
  else
    [ "$status" -eq 124 ] && echo "case timed out" >>"$dir/log.txt"
    echo "FAIL $name (${seconds}s; log: $dir/log.txt)"
    tail -n 6 "$dir/log.txt" | sed 's/^/    /'
    failed=$((failed + 1))
  fi
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# Sets up what is missing, builds both trees and runs every test: the native suite (ctest, with the
# sanitizers) and the Wine cases against the real Windows binaries in a virtual display.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
bash scripts/setup.sh || exit 1
bash scripts/build.sh all || { echo "build failed"; exit 1; }

mkdir -p out
passed=0
failed=0

echo "== native tests"
ctest --test-dir build/native --output-on-failure -j"$(nproc 2>/dev/null || echo 2)" 2>&1 | tee out/ctest.log
summary=$(grep -E '[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' out/ctest.log | tail -1)
if [ -n "$summary" ]; then
  total=$(echo "$summary" | sed -E 's/.* out of ([0-9]+).*/\1/')
  bad=$(echo "$summary" | sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/')
  passed=$((passed + total - bad))
  failed=$((failed + bad))
else
  echo "native tests: no summary from ctest"
  failed=$((failed + 1))
fi

if [ -x tests/wine/run.sh ] || [ -f tests/wine/run.sh ]; then
  echo "== Wine tests"
  bash tests/wine/run.sh "$root/build/win32/bin" "$root/out/wine" 2>&1 | tee out/wine.log
  line=$(grep -E '^[0-9]+ passed, [0-9]+ failed' out/wine.log | tail -1)
  if [ -n "$line" ]; then
    passed=$((passed + $(echo "$line" | sed -E 's/^([0-9]+) passed.*/\1/')))
    failed=$((failed + $(echo "$line" | sed -E 's/^[0-9]+ passed, ([0-9]+) failed.*/\1/')))
  else
    echo "Wine tests: no summary"
    failed=$((failed + 1))
  fi
fi

echo
echo "Total: $passed passed, $failed failed"
[ "$failed" -eq 0 ]

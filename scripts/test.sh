#!/usr/bin/env bash
# Sets up what is missing, builds both trees and runs every test: the native suite (ctest, with the
# sanitizers), the release zip and the Wine cases against the real Windows programs in virtual displays.
# Screenshots and logs land in out/. The exit code is 0 only when every part passed.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh || exit 1
bash scripts/build.sh all || { echo "build failed"; exit 1; }
mkdir -p out

echo "== native tests"
ctest --test-dir build/native --output-on-failure -j"$(nproc 2>/dev/null || echo 2)" 2>&1 | tee out/ctest.log
native=${PIPESTATUS[0]}

echo "== release zip"
bash tests/package/check.sh build/win32/bin out
package=$?

echo "== Wine tests"
# The cases in streams side by side (KORVANE_WINE_STREAMS, default 2), each a run.sh of its own with a
# prefix, a wineserver and a display of its own: most of a case is waiting for the program's own time,
# and the cases hold beside a full load (tests/wine/README.md, soak). Each stream takes every other case.
streams=${KORVANE_WINE_STREAMS:-2}
cases=()
for f in tests/wine/cases/*.sh; do cases+=("$(basename "$f" .sh)"); done
pids=()
for ((k = 0; k < streams; k++)); do
  mine=()
  for ((i = k; i < ${#cases[@]}; i += streams)); do mine+=("${cases[i]}"); done
  bash tests/wine/run.sh build/win32/bin out/wine "${mine[@]}" >"out/wine-$k.log" 2>&1 &
  pids+=($!)
done
wine=0
for pid in "${pids[@]}"; do wait "$pid" || wine=1; done
for ((k = 0; k < streams; k++)); do cat "out/wine-$k.log"; done | tee out/wine.log

verdict() { [ "$1" -eq 0 ] && echo passed || echo FAILED; }
echo
echo "native tests $(verdict "$native"), release zip $(verdict "$package"), Wine cases $(verdict "$wine")"
[ "$native" -eq 0 ] && [ "$package" -eq 0 ] && [ "$wine" -eq 0 ]

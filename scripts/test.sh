#!/usr/bin/env bash
# Sets up what is missing, builds both trees and runs every test: the native suite (ctest, with the
# sanitizers), the release zip and the Wine cases against the real Windows programs in a virtual display.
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
bash tests/wine/run.sh build/win32/bin out/wine 2>&1 | tee out/wine.log
wine=${PIPESTATUS[0]}

verdict() { [ "$1" -eq 0 ] && echo passed || echo FAILED; }
echo
echo "native tests $(verdict "$native"), release zip $(verdict "$package"), Wine cases $(verdict "$wine")"
[ "$native" -eq 0 ] && [ "$package" -eq 0 ] && [ "$wine" -eq 0 ]

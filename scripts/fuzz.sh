#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a bounded time (FUZZ_SECONDS, default 60) on its
# corpus in tests/fuzz/corpus/, which grows with what the fuzzer finds. A crash stops with its input kept.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${FUZZ_SECONDS:-60}
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DKORVANE_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=$(grep -o "[a-z_]*:Fuzz" tests/fuzz/CMakeLists.txt | cut -d: -f1 | tr "\n" " ")
for t in $targets; do
  cmake --build build/fuzz -j"$(nproc)" --target "fuzz_$t" >/dev/null
done
mkdir -p out/fuzz
for t in $targets; do
  mkdir -p "tests/fuzz/corpus/$t"
  echo "== fuzz_$t for ${seconds}s"
  "$root/build/fuzz/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=40000 -artifact_prefix="$root/out/fuzz/$t-" \
    "$root/tests/fuzz/corpus/$t" 2>&1 | grep -E "^(Done [0-9]+ runs|==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)" || true
done
# Keep each corpus minimal: only inputs that add coverage stay.
for t in $targets; do
  tmp=$(mktemp -d)
  "$root/build/fuzz/tests/fuzz/fuzz_$t" -merge=1 "$tmp" "$root/tests/fuzz/corpus/$t" >/dev/null 2>&1 &&
    rm -rf "$root/tests/fuzz/corpus/$t" && mv "$tmp" "$root/tests/fuzz/corpus/$t"
done

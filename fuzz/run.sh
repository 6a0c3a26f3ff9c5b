#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for SECONDS (60 by default),
# side by side; prints executions and findings per target. New inputs stay in
# fuzz/corpus/, findings in fuzz/findings/. Exits 1 when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
tools/setup.sh clang cmake ninja-build libfast-float-dev
# The fuzzer runtime of the clang at hand.
tools/setup.sh "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARVIK_FUZZ=ON >/dev/null
cmake --build build-fuzz >/dev/null

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
targets=(check_fuzzer run_fuzzer generated_fuzzer)
for target in "${targets[@]}"; do
  mkdir -p "fuzz/corpus/$target" "fuzz/findings/$target"
  build-fuzz/fuzz/$target -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="fuzz/findings/$target/" "fuzz/corpus/$target" tests/programs fuzz/regressions \
    > "fuzz/findings/$target.log" 2>&1 &
done
wait || true
found=0
for target in "${targets[@]}"; do
  runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 executions in \2 s/p' "fuzz/findings/$target.log" | tail -n 1)
  count=$(find "fuzz/findings/$target" -type f | wc -l)
  found=$((found + count))
  echo "$target: ${runs:-did not finish (see fuzz/findings/$target.log)}, $count findings"
done
[ "$found" -eq 0 ]

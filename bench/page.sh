#!/usr/bin/env bash
# Builds Tarvik and the page, then measures the page in headless Chromium
# (bench/page_bench.mjs) and prints one table. RUNS=N sets the runs (7).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build >/dev/null
web/build.sh >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 bench/generate_check_program.py 20000 "$work/k20"
echo "Machine: $(lscpu | sed -n 's/^Model name: *//p' | head -n 1), $(nproc) cores; $(date -u +%Y-%m-%d); $(chromium --version 2>/dev/null)"
node bench/page_bench.mjs build/tarvik "$work/k20.cpp" "${RUNS:-7}"

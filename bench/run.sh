#!/usr/bin/env bash
# Builds Tarvik, installs the peers it is measured against when missing, checks
# every result and prints one table. RUNS=N sets the rounds of interleaved runs
# of B1-B4 (11: against the peers, graded with a step limit, and on the page in
# headless Chromium, each against `tarvik run`), CHECK_RUNS=N those of the check and output rows (5),
# CONSOLE_SECONDS=N how long the window's console prints endlessly (60),
# GRADE_RUNS=N those of the grader row (3; the loop it is measured against
# takes most of a minute).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
tools/setup.sh luajit lua5.4 tcc g++ python3 time
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build >/dev/null
web/build.sh >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp bench/programs/* "$work"/
python3 bench/generate_check_program.py 20000 "$work/k20"
python3 bench/generate_check_program.py 200000 "$work/k200"
sed 's/10000000/100000000/' bench/programs/b1.cpp > "$work/b1_100m.cpp"
sed 's/10000000/2000000000/' bench/programs/b1.cpp > "$work/b1_endless.cpp"
for b in b1 b2 b3 b4; do # one-case tasks for the grader's rows
  mkdir "$work/task_$b"
  : > "$work/task_$b/01.in"
  build/tarvik run "$work/$b.cpp" > "$work/task_$b/01.out"
done

echo "Machine: $(lscpu | sed -n 's/^Model name: *//p' | head -n 1), $(nproc) cores; $(date -u +%Y-%m-%d)"
python3 bench/compare.py build/tarvik "$work" "${RUNS:-11}" "${CHECK_RUNS:-5}"
# The page in headless Chromium against `tarvik run`, on the same processor:
# Chromium and the runs inherit the pinning.
cpu=${BENCH_CPU:-$(python3 -c 'import os; print(max(os.sched_getaffinity(0)))')}
pin=(taskset -c "$cpu")
[ "$cpu" = any ] && pin=()
"${pin[@]}" node bench/page_bench.mjs build/tarvik - "${RUNS:-11}" "$work"/b{1,2,3,4}.cpp

peak() { # peak resident size of a command, in KiB, as GNU time reads it for the command itself
  /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n 1
}
small=$(peak build/tarvik run "$work/b1.cpp")
large=$(peak build/tarvik run "$work/b1_100m.cpp")
echo "| memory     | B1 peak resident size: 10 million passes $small KiB, 100 million passes $large KiB |"
python3 bench/check_memory.py build/tarvik "$work"
echo "| memory     | T1 trace peak resident size: $(peak build/tarvik trace "$work/t1.cpp") KiB |"
build/bench/run_to_cursor_bench "$work/t1.cpp" 6
build/bench/flowchart_bench 200 | sed 's/^| /| F1 /'
QT_QPA_PLATFORM=offscreen build/bench/step_panels_bench 2>/dev/null | sed 's/^/| T3 /; s/$/ |/'
QT_QPA_PLATFORM=offscreen build/bench/timeline_bench 2>/dev/null | sed 's/^/| T4 /; s/$/ |/'
QT_QPA_PLATFORM=offscreen build/bench/console_bench "$work/o1.cpp" "$work/b1_endless.cpp" "$work/o2.cpp" "${CONSOLE_SECONDS:-60}" 2>/dev/null | sed 's/^/| /; s/$/ |/'
python3 bench/grade_bench.py build/tarvik "$work/grade" "${GRADE_RUNS:-3}"

#!/usr/bin/env bash
# Grades every submission the way one would without `tarvik grade`: one
# `tarvik run` per case, its output compared with the expected one.
# Usage: grade_loop.sh TARVIK TASK_DIR FILE...   Prints "FILE: K/N" per FILE.
tarvik=$1
task=$2
shift 2
cases=("$task"/*.out)
declare -A expected
for out in "${cases[@]}"; do
  expected[$out]=$(cat "$out")
done
for file in "$@"; do
  passed=0
  for out in "${cases[@]}"; do
    [ "$("$tarvik" run "$file" < "${out%.out}.in" 2>/dev/null)" = "${expected[$out]}" ] && passed=$((passed + 1))
  done
  echo "$file: $passed/${#cases[@]}"
done

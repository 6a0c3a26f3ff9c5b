#!/usr/bin/env bash
# Starts Tarvik under Xvfb, saves a PNG of its main window and ends what it started.
# Usage: tools/screenshot.sh OUT.png [FILE]
set -euo pipefail
out=$(realpath -m "$1")
shift
cd "$(dirname "$0")/.."
tarvik=build/tarvik
[ -x "$tarvik" ] || { echo "build first: ./run.sh or ./test.sh" >&2; exit 2; }

display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$app" "$xvfb" 2>/dev/null || true' EXIT
sleep 1
DISPLAY=$display "$tarvik" "$@" >/dev/null 2>&1 &
app=$!
window=""
for _ in $(seq 50); do
  window=$(DISPLAY=$display xdotool search --onlyvisible --name "Tarvik" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "no window appeared" >&2; exit 1; }
sleep 1
DISPLAY=$display import -window "$window" "$out"
echo "$out"

#!/usr/bin/env bash
# Installs what is missing, builds Tarvik and runs every test through CTest.
#   ./test.sh             the normal build, in build/, then the page
#                         (web/test.sh: built in build-web/, tested in Chromium and Firefox ESR)
#   ./test.sh --sanitize  the same tests built with AddressSanitizer and
#                         UndefinedBehaviorSanitizer, in build-sanitize/
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
build=build
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
case "${1:-}" in
  "") ;;
  --sanitize)
    build=build-sanitize
    options=(-DCMAKE_BUILD_TYPE=Debug -DTARVIK_SANITIZE=ON)
    export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1
    export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
    ;;
  *) echo "usage: $0 [--sanitize]" >&2; exit 2 ;;
esac
cmake -S . -B "$build" -G Ninja "${options[@]}" >/dev/null
cmake --build "$build"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
if [ "$build" = build ]; then
  web/test.sh "$build/tarvik"
fi

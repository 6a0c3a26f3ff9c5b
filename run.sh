#!/usr/bin/env bash
# Installs what is missing, builds Tarvik and starts it. Arguments go to tarvik.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
exec build/tarvik "$@"

#!/usr/bin/env bash
# Builds Tarvik in build/, as ./test.sh does, and its Debian package in
# build/package/. Prints the package's path on standard output.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh >&2
# dpkg-shlibdeps finds the dependencies; file tells it the binaries.
tools/setup.sh dpkg-dev file >&2
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build >&2
rm -f build/package/tarvik_*.deb
cpack --config build/CPackConfig.cmake -G DEB -B build/package >&2
ls "$PWD"/build/package/tarvik_*.deb

#!/usr/bin/env bash
# Builds the page and tests it in headless Chromium against the command line
# (web/tests/page_test.mjs); leaves screenshots in build-web/: page.png,
# page-stepping.png and page-help.png.
# Usage: web/test.sh [TARVIK]   the command line to compare with, build/tarvik
#                               by default
set -euo pipefail
web=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$web")
tarvik=${1:-$root/build/tarvik}
"$web/build.sh"
node "$web/tests/page_test.mjs" "$tarvik" "$root/build-web/page.png"

#!/usr/bin/env bash
# Builds the page and tests it in headless Chromium and Firefox ESR: against
# the command line (web/tests/page_test.mjs), on every screen and keyboard and
# with axe-core (page_access_test.mjs), offline and from a file
# (page_offline_test.mjs); checks the size a static host sends. Leaves
# screenshots in build-web/screenshots/BROWSER/: page.png, page-stepping.png,
# page-help.png, page-runtime-error.png, page-about.png, page-console-menu.png,
# page-tests.png (Testy of a task), page-comparison.png (a failed case side by
# side), page-phone.png, page-tablet.png and page-projector.png.
# Usage: web/test.sh [TARVIK]   the command line to compare with, build/tarvik
#                               by default
set -euo pipefail
web=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$web")
tarvik=${1:-$root/build/tarvik}
screenshots=$root/build-web/screenshots
"$web/build.sh"
node "$web/tests/page_size_test.mjs" "$web/dist"
status=0
for browser in chromium firefox; do
  mkdir -p "$screenshots/$browser"
  node "$web/tests/page_test.mjs" "$tarvik" "$screenshots/$browser/page.png" "$browser" || status=1
  node "$web/tests/page_access_test.mjs" "$screenshots/$browser" "$browser" || status=1
  node "$web/tests/page_offline_test.mjs" "$browser" || status=1
done
exit $status

#!/usr/bin/env bash
# Checks how the binaries link: the executable needs no Qt library, the
# subcommands load none but Qt Core (through the locale module, outside the C
# locale), and each module exports its entry and no other symbol of Tarvik's.
# Usage: linkage_test.sh TARVIK WINDOW_MODULE LOCALE_MODULE PROGRAM WORKSHEET_MODULE
set -u
tarvik=$1
window_module=$2
locale_module=$3
program=$4
worksheet_module=$5
failures=0
passes=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { passes=$((passes + 1)); }

needed_qt=$(ldd "$tarvik" | grep -o 'libQt[^ ]*' | sort -u | tr '\n' ' ')
[ -z "$needed_qt" ] && pass || fail "the executable needs $needed_qt"

loaded_qt() { # locale
  LC_ALL=$1 LD_DEBUG=files "$tarvik" check "$program" 2>&1 >/dev/null | grep -o 'file=[^ ]*libQt[^ ]*' | sort -u | tr '\n' ' '
}
out=$(loaded_qt C)
[ -z "$out" ] && pass || fail "check in the C locale loads $out"
out=$(loaded_qt pl_PL.UTF-8)
[ "$out" = "file=libQt6Core.so.6 " ] && pass || fail "check in a Polish locale loads $out"

# Symbols of Qt's and the C++ library's inline code may stay visible, as their
# headers ask; none of Tarvik's own may, but the entry.
own_exports() { # module
  nm -D --defined-only -C "$1" | cut -d ' ' -f 3- | grep tarvik | tr '\n' ' '
}
out=$(own_exports "$window_module")
[ "$out" = "tarvik_window_main " ] && pass || fail "the window module exports $out"
out=$(own_exports "$locale_module")
[ "$out" = "tarvik_locale_separator " ] && pass || fail "the locale module exports $out"
out=$(own_exports "$worksheet_module")
[ "$out" = "tarvik_worksheet_pdf " ] && pass || fail "the worksheet module exports $out"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]

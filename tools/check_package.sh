#!/usr/bin/env bash
# Checks a Debian package of Tarvik: its menu entry, metadata and manual page
# validate; this system has every package it depends on; and, unpacked into a
# throw-away root, it passes the command-line tests and opens its window.
# Usage: tools/check_package.sh DEB
set -euo pipefail
deb=$(realpath "$1")
cd "$(dirname "$0")/.."
tools/setup.sh desktop-file-utils appstream groff-base
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root/unpacked"
usr=$root/unpacked/usr

desktop-file-validate "$usr/share/applications/tarvik.desktop"
appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml
groff -man -ww -z "$usr/share/man/man1/tarvik.1"

# Installing the package would install nothing else.
if ! plan=$(apt-get install --simulate --no-install-recommends -o Debug::NoLocking=1 "$deb" 2>&1); then
  printf '%s\n' "$plan" >&2
  echo "dependencies cannot be met: $(dpkg-deb -f "$deb" Depends)" >&2
  exit 1
fi
others=$(printf '%s\n' "$plan" | grep '^Inst ' | grep -v '^Inst tarvik ' || true)
if [ -n "$others" ]; then
  printf '%s\n' "$others" >&2
  echo "dependencies not installed: $(dpkg-deb -f "$deb" Depends)" >&2
  exit 1
fi

# The command line runs the test programs, and finds the locale module in the
# package's private folder (the tests include a Polish locale).
tests/cli_test.sh "$usr/bin/tarvik" tests/programs "$(dpkg-deb -f "$deb" Version)"

# The bundled tasks, as learners get them: every one passes the check
# without its model solution, which ships only among the documents, and the
# model solutions pass their tasks.
tasks=$usr/share/tarvik/zadania
models=$usr/share/doc/tarvik/wzorce
if [ -n "$(find "$usr" -path "$usr/share/doc" -prune -o -name wzorzec.cpp -print)" ]; then
  echo "a model solution is shipped beside the tasks" >&2
  exit 1
fi
shipped=0
for task in "$tasks"/*/; do
  name=$(basename "$task")
  out=$("$usr/bin/tarvik" task check "$task") || { printf '%s\n' "$out" >&2; exit 1; }
  case $out in *"bez wzorca."*) ;; *) echo "task $name: $out" >&2; exit 1 ;; esac
  "$usr/bin/tarvik" grade "$task" "$models/$name.cpp" >/dev/null || { echo "task $name: its model solution fails" >&2; exit 1; }
  shipped=$((shipped + 1))
done
[ "$shipped" -eq "$(ls -d examples/zadania/*/ | wc -l)" ] || { echo "the package ships $shipped of the bundled tasks" >&2; exit 1; }

# The window module loads from there too, and the window runs until stopped.
status=0
QT_QPA_PLATFORM=offscreen LD_DEBUG=files timeout 2 "$usr/bin/tarvik" >/dev/null 2>"$root/window.log" || status=$?
if [ "$status" -ne 124 ] || ! grep -q "file=$usr/lib/tarvik/libtarvik_window.so" "$root/window.log"; then
  echo "the window did not start from the package (exit status $status)" >&2
  grep -v -E '^ *[0-9]+:' "$root/window.log" >&2 # without the loader's lines
  exit 1
fi
echo "package $(basename "$deb"): checked"

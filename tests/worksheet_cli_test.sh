#!/usr/bin/env bash
# Makes worksheets with `tarvik worksheet` and reads them back with poppler's
# tools: the page size, the pages, the embedded fonts, the program's lines,
# the table's headers and, on the key, the values `tarvik trace` gives.
# Usage: worksheet_cli_test.sh TARVIK PROGRAMS_DIR
set -u
tarvik=$1
programs=$2
failures=0
passes=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { passes=$((passes + 1)); }
check() { # name, then a command that succeeds
  local name=$1
  shift
  if "$@"; then pass; else fail "$name"; fi
}
expect_status() { # name expected actual
  if [ "$2" = "$3" ]; then pass; else fail "$1: exit status $3, expected $2"; fi
}

export LC_ALL=C LANG=C
unset LC_NUMERIC
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The text of a PDF on one line per line, runs of blanks squeezed.
text_of() { pdftotext -layout "$1" - | tr -s ' '; }
has_line() { grep -qF -- "$2" <<<"$1"; }
a4_pages() { pdfinfo "$1" | grep -q 'Page size: *595 x 842 pts (A4)' && pdfinfo "$1" | grep -q "^Pages: *$2\$"; }
# Every font of the PDF is embedded.
fonts_embedded() { pdffonts "$1" | awk 'NR > 2 { if ($(NF-4) != "yes") bad = 1; n++ } END { exit bad || n == 0 }'; }
program_lines_present() { # source text
  local line
  while IFS= read -r line; do
    line=$(tr -s ' ' <<<"$line")
    has_line "$2" "${line# }" || { echo "missing program line: $line"; return 1; }
  done <"$1"
}

# The key of a run with input: every header and every value of the trace.
"$tarvik" worksheet "$programs/average.cpp" --input "$programs/average.in" --filled --questions 4 -o "$work/key.pdf"
expect_status "key" 0 $?
key=$(text_of "$work/key.pdf")
check "key: A4, two pages" a4_pages "$work/key.pdf" 2
check "key: fonts embedded" fonts_embedded "$work/key.pdf"
check "key: title line" has_line "$key" "Imię i nazwisko:"
check "key: class" has_line "$key" "Klasa:"
check "key: program" program_lines_present "$programs/average.cpp" "$key"
header=$("$tarvik" trace "$programs/average.cpp" <"$programs/average.in" | head -1 | tr ',' ' ')
check "key: the trace's headers" has_line "$key" "$header"
values_present() { # the trace's variable, input and output cells are on the key
  local field
  while IFS= read -r field; do
    [ -z "$field" ] && continue
    has_line "$key" "$field" || { echo "missing value: $field"; return 1; }
  done < <("$tarvik" trace "$programs/average.cpp" <"$programs/average.in" | tail -n +2 | cut -d , -f 5- | tr ',' '\n' | tr -d '"')
}
check "key: the trace's values" values_present
check "key: the output question" has_line "$key" "Co wypisze program dla danych 1.5, 2, 4.25?"
check "key: its answer" has_line "$key" "Odpowiedź: Liczba: / Liczba: / Liczba: / Srednia: 2.58333325386047"
check "key: a value question" grep -qE "Jaka będzie wartość [a-z]+ po kroku [0-9]+\?" <<<"$key"

# The learner's sheet: a numbered row per step, no values, no answers.
"$tarvik" worksheet "$programs/average.cpp" --input "$programs/average.in" --questions 2 -o "$work/sheet.pdf"
expect_status "sheet" 0 $?
sheet=$(text_of "$work/sheet.pdf")
check "sheet: headers" has_line "$sheet" "$header"
check "sheet: the last step's row" grep -qx ' *24 *' <<<"$sheet"
check "sheet: no row past the run" bash -c '! grep -qx " *25 *" <<<"$1"' _ "$sheet"
check "sheet: no values" bash -c '! grep -qF "2.58333325386047" <<<"$1"' _ "$sheet"
check "sheet: questions without answers" has_line "$sheet" "Odpowiedź: ……"

# A run longer than the table: its first 40 rows and "…".
printf 'main ( ) {\n  int s = 0 ;\n  for ( int i = 0 ; i < 1000 ; i ++ ) {\n    s += i ;\n  }\n}\n' >"$work/long_run.cpp"
"$tarvik" worksheet "$work/long_run.cpp" --filled -o "$work/long_run.pdf"
expect_status "long run" 0 $?
long_run=$(text_of "$work/long_run.pdf")
check "long run: row 40" grep -qE '^ ?40 ' <<<"$long_run"
check "long run: no row 41" bash -c '! grep -qE "^ ?41 " <<<"$1"' _ "$long_run"
check "long run: the cut mark" grep -qx ' *… *' <<<"$long_run"

# A long program goes on over pages, no line cut, the longest wrapped whole.
{
  echo 'main ( ) {'
  echo '  cout << "Bardzo dlugi wiersz programu, ktory nie miesci sie na szerokosc strony A4 i musi isc dalej w nastepnym wierszu karty." ;'
  for k in $(seq 1 150); do echo "  cout << \"$k\" ;"; done
  echo '}'
} >"$work/long_program.cpp"
"$tarvik" worksheet "$work/long_program.cpp" -o "$work/long_program.pdf"
expect_status "long program" 0 $?
long_program=$(pdftotext "$work/long_program.pdf" - | tr -d ' \n')
check "long program: more than two pages" bash -c '[ "$(pdfinfo "$1" | sed -n "s/^Pages: *//p")" -gt 2 ]' _ "$work/long_program.pdf"
check "long program: the wrapped line whole" has_line "$long_program" "$(sed -n 2p "$work/long_program.cpp" | tr -d ' ')"
check "long program: the last lines" has_line "$long_program" "152cout<<\"150\";153}"

# A program that fails the check: the program and the report, no table.
printf 'main ( ) {\n  int x = 1\n  cout << x ;\n}\n' >"$work/failing.cpp"
"$tarvik" worksheet "$work/failing.cpp" --filled --questions 3 -o "$work/failing.pdf" 2>"$work/failing.err"
expect_status "failing" 1 $?
failing=$(text_of "$work/failing.pdf")
report=$("$tarvik" check "$work/failing.cpp" | head -1)
check "failing: program" program_lines_present "$work/failing.cpp" "$failing"
check "failing: the report" has_line "$failing" "$(tr -s ' ' <<<"$report")"
check "failing: the report on stderr" grep -qF -- "$report" "$work/failing.err"
check "failing: no table" bash -c '! grep -qE "Tabela|Pytania" <<<"$1"' _ "$failing"
check "failing: fonts embedded" fonts_embedded "$work/failing.pdf"

# Bad arguments and files: the usage or a message, exit 2, nothing written.
for arguments in "" "$programs/sum.cpp" "$programs/sum.cpp --questions 0 -o $work/bad.pdf" \
  "$programs/sum.cpp --questions 51 -o $work/bad.pdf" "$programs/sum.cpp --colour -o $work/bad.pdf" \
  "$programs/sum.cpp -o" "$work/missing.cpp -o $work/bad.pdf" \
  "$programs/sum.cpp --input $work/missing.in -o $work/bad.pdf" "$programs/sum.cpp -o $work/no/such/folder.pdf"; do
  # shellcheck disable=SC2086
  "$tarvik" worksheet $arguments >/dev/null 2>"$work/bad.err"
  expect_status "worksheet $arguments" 2 $?
  check "worksheet $arguments: a message" test -s "$work/bad.err"
  check "worksheet $arguments: nothing written" test ! -e "$work/bad.pdf"
done

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]

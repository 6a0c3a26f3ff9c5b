#!/usr/bin/env bash
# Runs the command line on the whole-program cases and on its error paths.
# Usage: cli_test.sh TARVIK PROGRAMS_DIR VERSION
set -u
tarvik=$1
programs=$2
version=$3
failures=0
passes=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { passes=$((passes + 1)); }

expect_status() { # name expected actual
  if [ "$2" = "$3" ]; then pass; else fail "$1: exit status $3, expected $2"; fi
}

export LC_ALL=C LANG=C
unset LC_NUMERIC

for source in "$programs"/*.cpp; do
  name=${source%.cpp}
  input=/dev/null
  [ -f "$name.in" ] && input=$name.in
  expected_status=0
  [ -f "$name.status" ] && expected_status=$(cat "$name.status")
  actual=$("$tarvik" run "$source" < "$input" 2>/dev/null; echo "status:$?")
  status=${actual##*status:}
  output=${actual%status:*}
  if [ "$output" = "$(cat "$name.out")"$'\n' ] || { [ ! -s "$name.out" ] && [ -z "$output" ]; }; then
    pass
    rm -f "$name.out.new"
  else
    printf '%s' "$output" > "$name.out.new"
    fail "$(basename "$source"): output differs (see $name.out.new)"
  fi
  expect_status "$(basename "$source")" "$expected_status" "$status"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'main ( ) {\n int x$ ;\n}\n' > "$work/lexer_error.cpp"
out=$("$tarvik" check "$work/lexer_error.cpp"); expect_status check-lexer-error 1 $?
[ "$out" = $'Rozpoczęto podział na leksemy.\nNapotkano na niedozwolony znak w wierszu: 2 kolumna: 7' ] && pass || fail "check lexer error: $out"

out=$("$tarvik" tokens "$work/lexer_error.cpp" 2>"$work/err"); expect_status tokens-lexer-error 1 $?
[ "$out" = $'0\tmain\n0\t(\n0\t)\n0\t{\n1\tint' ] && pass || fail "tokens before error: $out"
[ "$(cat "$work/err")" = "Napotkano na niedozwolony znak w wierszu: 2 kolumna: 7" ] && pass || fail "tokens error line"

printf 'main(){\nfloat x=1.5;\n}' > "$work/ok.cpp"
out=$("$tarvik" tokens "$work/ok.cpp"); expect_status tokens-ok 0 $?
[ "$out" = $'0\tmain\n0\t(\n0\t)\n0\t{\n1\tfloat\n1\tx\n1\t=\n1\t1.5\n1\t;\n2\t}' ] && pass || fail "tokens: $out"
out=$(LC_ALL=pl_PL.UTF-8 "$tarvik" tokens "$work/ok.cpp" | sed -n 8p)
[ "$out" = $'1\t1,5' ] && pass || fail "tokens with Polish separator: $out"

out=$("$tarvik" check "$work/ok.cpp"); expect_status check-ok 0 $?
[ "$out" = $'Rozpoczęto podział na leksemy.\nZakończono podział na leksemy.\n\nRozpoczęto sprawdzanie skłdani\nSprawdzanie składni zakończone powodzeniem.' ] && pass || fail "check ok: $out"

printf 'main ( ) { int a ; a = f ; }\n' > "$work/undeclared.cpp"
out=$("$tarvik" run "$work/undeclared.cpp" 2>&1 >/dev/null); expect_status run-failed-check 1 $?
[ "$(printf '%s' "$out" | tail -n 1)" = "Nie zadeklarowana zmienna : 'f' w linni : 1" ] && pass || fail "run failed check: $out"

# --explain: the report and the exit status as without it; after a failed
# check, an empty line and the explanation.
printf 'main ( ) {\n int a = 5\n a = a + 1 ;\n}\n' > "$work/semicolon.cpp"
report=$("$tarvik" check "$work/semicolon.cpp")
out=$("$tarvik" check --explain "$work/semicolon.cpp"); expect_status check-explain 1 $?
[ "$out" = "$report"$'\n\nWiersz 2, kolumna 11:\n     int a = 5\n              ^\nNa końcu wiersza 2 brakuje średnika ;.\nKażda instrukcja kończy się średnikiem, także wtedy, gdy następna zaczyna się w nowym wierszu.\nPrzykład:\n    int a = 5 ;' ] \
  && pass || fail "check --explain: $out"
out=$("$tarvik" check --explain "$work/ok.cpp"); expect_status check-explain-passed 0 $?
[ "$out" = "$("$tarvik" check "$work/ok.cpp")" ] && pass || fail "check --explain of a passing program: $out"
out=$("$tarvik" run --explain "$work/semicolon.cpp" 2>&1 >/dev/null); expect_status run-explain-failed-check 1 $?
[ "$out" = "$report"$'\n\nWiersz 2, kolumna 11:\n     int a = 5\n              ^\nNa końcu wiersza 2 brakuje średnika ;.\nKażda instrukcja kończy się średnikiem, także wtedy, gdy następna zaczyna się w nowym wierszu.\nPrzykład:\n    int a = 5 ;' ] \
  && pass || fail "run --explain of a failed check: $out"
for source in "$programs"/*.cpp; do
  name=${source%.cpp}
  input=/dev/null
  [ -f "$name.in" ] && input=$name.in
  plain=$("$tarvik" run "$source" < "$input" 2>"$work/plain_err"; echo "status:$?")
  explained=$("$tarvik" run --explain "$source" < "$input" 2>"$work/explained_err"; echo "status:$?")
  [ "$explained" = "$plain" ] && pass || fail "$(basename "$source"): run --explain changes the output or the status"
  head -c "$(wc -c < "$work/plain_err")" "$work/explained_err" | cmp -s - "$work/plain_err" \
    && pass || fail "$(basename "$source"): run --explain changes what precedes the explanation"
  if [ "${plain##*status:}" = 3 ] || [ "${plain##*status:}" = 4 ]; then
    grep -q '^Wiersz [0-9]*, kolumna [0-9]*:$' "$work/explained_err" && pass || fail "$(basename "$source"): no explanation"
  else
    cmp -s "$work/plain_err" "$work/explained_err" && pass || fail "$(basename "$source"): an explanation without an error"
  fi
done
out=$("$tarvik" run --explain "$programs/divide_variable.cpp" 2>&1 >/dev/null)
[ "$out" = $'Dzielenie przez zero.\n\nWiersz 4, kolumna 3:\n      a /= zero ;\n      ^\nPodczas wykonywania „a /= zero ;” liczba całkowita została podzielona przez zero,\nwięc wykonywanie przerwano.\nPrawdopodobnie \'zero\' było równe 0, a przez zero dzielić nie można.\nSprawdź dzielnik, zanim podzielisz: if ( zero != 0 ) ...\nPrzykład:\n    if ( zero != 0 ) a /= zero ;' ] \
  && pass || fail "run --explain of a run-time error: $out"
"$tarvik" tokens --explain "$work/ok.cpp" >/dev/null 2>&1; expect_status tokens-explain 2 $?
"$tarvik" check "$work/ok.cpp" --explain >/dev/null 2>&1; expect_status explain-after-file 2 $?
"$tarvik" check --explain >/dev/null 2>&1; expect_status explain-without-file 2 $?

"$tarvik" check "$work/missing.cpp" 2>/dev/null; expect_status missing-file 2 $?
"$tarvik" check "$work" 2>/dev/null; expect_status directory 2 $?
"$tarvik" check 2>/dev/null; expect_status no-file 2 $?
"$tarvik" run "$work/ok.cpp" extra 2>/dev/null; expect_status extra-argument 2 $?
"$tarvik" --bogus 2>/dev/null; expect_status unknown-option 2 $?

out=$("$tarvik" --help 2>"$work/err"); expect_status help 0 $?
[ "${out%%$'\n'*}" = "Użycie: tarvik [PLIK]       otwiera okno programu, a w nim PLIK" ] && [ ! -s "$work/err" ] \
  && pass || fail "help: $out"
[ "$("$tarvik" --bogus 2>&1)" = "$out" ] && pass || fail "usage after a wrong argument differs from the help"
out=$("$tarvik" --version 2>"$work/err"); expect_status version 0 $?
[ "$out" = "tarvik $version" ] && [ ! -s "$work/err" ] && pass || fail "version: $out"
"$tarvik" --version extra 2>/dev/null; expect_status version-extra-argument 2 $?

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]

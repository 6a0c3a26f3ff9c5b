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

# trace: the same input and exit status as run, the trace table as CSV.
for source in "$programs"/*.cpp; do
  name=${source%.cpp}
  input=/dev/null
  [ -f "$name.in" ] && input=$name.in
  expected_status=0
  [ -f "$name.status" ] && expected_status=$(cat "$name.status")
  "$tarvik" trace "$source" < "$input" > /dev/null 2>&1
  status=$?
  expect_status "trace $(basename "$source")" "$expected_status" "$status"
done

printf 'main ( ) {\nint n ;\ncin >> n ;\nif ( n > 1 ) { cout << "n, " << n ; }\nfloat x = 0.5 ;\n}\n' > "$work/trace.cpp"
out=$(printf '7\r\n' | "$tarvik" trace "$work/trace.cpp" 2>"$work/err"); expect_status trace 0 $?
[ "$out" = 'krok,wiersz,instrukcja,warunek,n,x,wejście,wyjście
1,2,int n ;,,0,,,
2,3,cin >> n ;,,7,,7,
3,4,if ( n > 1 ),prawda,,,,
4,4,"cout << ""n, "" << n ;",,,,,"n, 7"
5,5,float x = 0.5 ;,,,0.5,,' ] && [ ! -s "$work/err" ] && pass || fail "trace: $out"
out=$(echo 7 | LC_ALL=pl_PL.UTF-8 "$tarvik" trace "$work/trace.cpp" | tail -n 1)
[ "$out" = '5,5,"float x = 0,5 ;",,,"0,5",,' ] && pass || fail "trace with Polish separator: $out"
out=$("$tarvik" trace "$work/trace.cpp" < /dev/null 2>"$work/err"); expect_status trace-input-ends 5 $?
[ "$(cat "$work/err")" = "Koniec danych wejściowych." ] && [ "$(printf '%s\n' "$out" | wc -l)" = 2 ] \
  && pass || fail "trace input ends: $out"
out=$(echo 7 | "$tarvik" trace --max-steps 3 "$work/trace.cpp" 2>"$work/err"); expect_status trace-step-limit 6 $?
[ "$(cat "$work/err")" = "Przekroczono limit kroków: 3." ] && [ "$(printf '%s\n' "$out" | tail -n 1)" = '3,4,if ( n > 1 ),prawda,,,,' ] \
  && pass || fail "trace step limit: $out"
printf 'main ( ) {\nint s = 0 ;\nfor ( int i = 0 ; i < 400000 ; i ++ ) s += i ;\n}\n' > "$work/long.cpp"
"$tarvik" trace "$work/long.cpp" > "$work/out" 2>"$work/err"; expect_status trace-default-step-limit 6 $?
rows=$(wc -l < "$work/out")
[ "$rows" = 1000001 ] && [ "$(cat "$work/err")" = "Przekroczono limit kroków: 1000000." ] && pass || fail "trace default limit: $rows rows"
printf 'main ( ) {\nint a = 0 , b = 1 ;\nb /= a ;\n}\n' > "$work/abandoned.cpp"
out=$("$tarvik" trace "$work/abandoned.cpp" 2>"$work/err"); expect_status trace-abandoned 4 $?
[ "$(printf '%s\n' "$out" | tail -n 1)" = '2,3,b /= a ;,,,,,' ] && [ "$(cat "$work/err")" = "Dzielenie przez zero." ] \
  && pass || fail "trace abandoned: $out"
out=$("$tarvik" trace "$work/undeclared.cpp" 2>"$work/err"); expect_status trace-failed-check 1 $?
[ -z "$out" ] && [ "$(tail -n 1 "$work/err")" = "Nie zadeklarowana zmienna : 'f' w linni : 1" ] && pass || fail "trace failed check: $out"
for arguments in "" "--max-steps" "--max-steps 0 $work/ok.cpp" "--max-steps x $work/ok.cpp" "--bogus $work/ok.cpp" \
  "$work/ok.cpp $work/ok.cpp" "$work/missing.cpp"; do
  # shellcheck disable=SC2086
  "$tarvik" trace $arguments > "$work/out" 2>/dev/null; expect_status "trace arguments '$arguments'" 2 $?
  [ ! -s "$work/out" ] && pass || fail "trace arguments '$arguments' wrote to standard output"
done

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

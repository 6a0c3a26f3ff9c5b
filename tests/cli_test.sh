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
printf 'main ( ) {\nint n ;\nfloat h = 0.5 ;\ncin >> n ;\nh = h * n - 1 ;\nif ( h > n / 4 ) n ++ ;\n}\n' > "$work/calculation.cpp"
out=$(echo 3 | LC_ALL=pl_PL.UTF-8 "$tarvik" trace --max-steps 9 --calculation "$work/calculation.cpp" 2>"$work/err")
expect_status trace-calculation 0 $?
[ "$out" = 'krok,wiersz,instrukcja,warunek,obliczenie,n,h,wejście,wyjście
1,2,int n ;,,,0,,,
2,3,"float h = 0,5 ;",,,,"0,5",,
3,4,cin >> n ;,,,3,,3,
4,5,h = h * n - 1 ;,,"0,5 * 3 - 1 → 1,5 - 1 → 0,5",,"0,5",,
5,6,if ( h > n / 4 ),fałsz,"0,5 > 3 / 4 → 0,5 > 0,75 → fałsz",,,,' ] && [ ! -s "$work/err" ] \
  && pass || fail "trace --calculation: $out"
# The options of trace, as its usage lists them, in the help, the manual page and the guide.
root=$programs/../..
for option in $("$tarvik" trace 2>&1 | grep -o -- '--[a-z-]*' | sort -u); do
  "$tarvik" --help | grep -q -- "tarvik trace.*$option" && pass || fail "--help lacks trace $option"
  grep -qF -- "$(printf '%s' "$option" | sed 's/-/\\-/g')" "$root/data/tarvik.1" && pass || fail "the manual page lacks trace $option"
  grep -q -- "tarvik trace.*$option" "$root/docs/wiersz-polecen.md" && pass || fail "docs/wiersz-polecen.md lacks trace $option"
done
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

# The flowchart and the pseudocode: written after a passed check, nothing but
# the report on standard error after a failed one; the pseudocode is the one
# beside the program.
out=$("$tarvik" flowchart "$programs/sum.cpp" 2>"$work/err"); expect_status flowchart 0 $?
[ "${out%%$'\n'*}" = '<?xml version="1.0" encoding="UTF-8"?>' ] && [ "${out: -6}" = '</svg>' ] && [ ! -s "$work/err" ] \
  && pass || fail "flowchart: ${out:0:60}"
[ "$(grep -o 'class="blok"' <<< "$out" | wc -l)" = 10 ] && pass || fail "flowchart of sum.cpp: not 10 blocks"
out=$("$tarvik" pseudocode "$programs/sum.cpp" 2>"$work/err"); expect_status pseudocode 0 $?
[ "$out"$'\n' = "$(cat "$programs/sum.pseudocode")"$'\n' ] && [ ! -s "$work/err" ] && pass || fail "pseudocode: $out"
for command in flowchart pseudocode; do
  "$tarvik" $command "$work/undeclared.cpp" > "$work/out" 2>"$work/err"; expect_status "$command failed check" 1 $?
  [ ! -s "$work/out" ] && pass || fail "$command of a failed check wrote to standard output"
  [ "$(tail -n 1 "$work/err")" = "$("$tarvik" check "$work/undeclared.cpp" | tail -n 1)" ] && pass || fail "$command failed check: $(cat "$work/err")"
  "$tarvik" $command "$work/missing.cpp" 2>/dev/null; expect_status "$command missing file" 2 $?
  "$tarvik" $command --explain "$work/ok.cpp" 2>/dev/null; expect_status "$command --explain" 2 $?
  "$tarvik" $command 2>/dev/null; expect_status "$command without a file" 2 $?
done
{ printf 'main ( ) {\n'; for k in $(seq 51); do printf 'if ( true ) {\n'; done; printf '%.0s}' $(seq 51); printf '\n}\n'; } > "$work/deep.cpp"
"$tarvik" flowchart "$work/deep.cpp" > "$work/out" 2>"$work/err"; expect_status flowchart-too-deep 1 $?
[ ! -s "$work/out" ] && [ "$(cat "$work/err")" = "Program jest zbyt głęboko zagnieżdżony, by narysować jego schemat (najwyżej 50 poziomów)." ] \
  && pass || fail "flowchart too deep: $(cat "$work/err")"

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
# Only regular files of at most 64 MiB are read: nothing blocks or fills the memory.
mkfifo "$work/fifo"
truncate -s 67108865 "$work/huge.cpp"
truncate -s 67108864 "$work/largest.cpp"
for case in "/dev/zero:to nie jest zwykły plik" "$work/fifo:to nie jest zwykły plik" \
            "$work:to jest katalog" "$work/huge.cpp:plik jest większy niż 64 MiB"; do
  path=${case%%:*}
  err=$(timeout 10 "$tarvik" check "$path" 2>&1 >/dev/null); expect_status "refused $path" 2 $?
  [ "$err" = "Nie można otworzyć pliku: $path: ${case#*:}" ] && pass || fail "refused $path: $err"
done
timeout 10 "$tarvik" tokens "$work/largest.cpp" >/dev/null 2>&1; expect_status "largest file read" 1 $?

# One input line is read up to 4096 bytes; a longer one is cut and marked, and
# reads as no number. Memory stays bounded on an endless line.
printf 'main ( ) {\n int a ;\n cout << "a? " ;\n cin >> a ;\n cout << a ;\n}\n' > "$work/read_int.cpp"
long_blanks=$(printf '%5000s' '')
out=$(printf '%s7\n' "$long_blanks" | "$tarvik" run "$work/read_int.cpp" 2>/dev/null); expect_status long-input-line 3 $?
[ "$out" = "a? $(printf '%4096s' '')…"$'\nNie mogłem zamienić na liczbę.' ] && pass || fail "long input line: ${out:0:40}..."
out=$(printf '%4095s7\r\n' '' | "$tarvik" run "$work/read_int.cpp" 2>/dev/null | tail -n 1); expect_status longest-input-line 0 $?
[ "$out" = 7 ] && pass || fail "longest input line: $out"
out=$(printf '41\r' | "$tarvik" run "$work/read_int.cpp" 2>/dev/null); expect_status "last input line with a CR" 0 $?
[ "$out" = $'a? 41\n41' ] && pass || fail "last input line with a CR: $out"
# b's declaration never runs, so the first line is read and kept nowhere.
printf 'main ( ) {\n int a , n = 0 ;\n if ( n > 1 ) { float b ; }\n cin >> b ;\n cin >> a ;\n cout << a ;\n}\n' > "$work/skip_line.cpp"
out=$( { printf '%9000s' '' | tr ' ' x; printf '\n8\n'; } | "$tarvik" run "$work/skip_line.cpp" 2>/dev/null)
[ "$out" = "$(printf '%4096s' '' | tr ' ' x)…8"$'\n8' ] && pass || fail "line after a long line: ${out:0:40}..."
memory_limit=400000 # KiB; AddressSanitizer reserves far more address space than that
[ -n "${ASAN_OPTIONS:-}" ] && memory_limit=unlimited
(ulimit -v $memory_limit; timeout 20 "$tarvik" run "$work/read_int.cpp" < /dev/zero >/dev/null 2>&1); expect_status endless-input-line 3 $?

# A failed write to standard output ends the command with exit status 7.
printf 'main ( ) { for ( int i = 0 ; i < 1 ; i = 0 ) { cout << "y" ; } }\n' > "$work/endless.cpp"
printf 'main ( ) { cout << "x" ; }\n' > "$work/print.cpp"
for command in "tokens $work/ok.cpp" "check $work/ok.cpp" "check $work/lexer_error.cpp" "run $work/print.cpp" "trace $work/print.cpp" \
               "flowchart $work/print.cpp" "pseudocode $work/print.cpp"; do
  err=$("$tarvik" $command 2>&1 >/dev/full); expect_status "$command to /dev/full" 7 $?
  [ "$err" = "Nie można pisać na standardowe wyjście: No space left on device" ] && pass || fail "$command to /dev/full: $err"
  "$tarvik" $command >&- 2>/dev/null; expect_status "$command to a closed output" 7 $?
done
timeout 10 "$tarvik" run "$work/endless.cpp" 2>/dev/null >/dev/full; expect_status "endless run to /dev/full" 7 $?
timeout 10 "$tarvik" trace --max-steps 1000000000 "$work/endless.cpp" 2>/dev/null >/dev/full; expect_status "endless trace to /dev/full" 7 $?
out=$(trap '' PIPE; timeout 10 "$tarvik" run "$work/endless.cpp" 2>"$work/err" | head -n 1; echo "${PIPESTATUS[0]}")
[ "$out" = $'y\n7' ] && pass || fail "endless run into head: $out"
[ "$(cat "$work/err")" = "Nie można pisać na standardowe wyjście: Broken pipe" ] && pass || fail "endless run into head: $(cat "$work/err")"

# On a terminal each line shows at once, and a prompt before input waits.
printf 'main ( ) {\n cout << "before the loop" ;\n for ( int i = 0 ; i < 1 ; i = 0 ) { }\n}\n' > "$work/loop.cpp"
python3 "$(dirname "$0")/terminal_run.py" "$tarvik" "$work/loop.cpp" "before the loop" && pass || fail "terminal: line before a loop"
python3 "$(dirname "$0")/terminal_run.py" "$tarvik" "$programs/sum.cpp" "Ile liczb zsumowac? " 100 "Suma 1..100 = 5050" && pass || fail "terminal: prompt"

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]

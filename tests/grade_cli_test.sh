#!/usr/bin/env bash
# Runs `tarvik grade` on the task in grade/ and on task folders made here.
# Usage: grade_cli_test.sh TARVIK TESTS_DIR
set -u
tarvik=$1
tests=$2
task=$tests/grade/task
submissions=$tests/grade/submissions
failures=0
passes=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { passes=$((passes + 1)); }
expect_status() { # name expected actual
  if [ "$2" = "$3" ]; then pass; else fail "$1: exit status $3, expected $2"; fi
}
expect_equal() { # name expected actual
  if [ "$2" = "$3" ]; then pass; else fail "$1: got"$'\n'"$3"$'\n'"expected"$'\n'"$2"; fi
}

export LC_ALL=C LANG=C
unset LC_NUMERIC
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
limits=(--timeout 0.3 --max-output 10000 --max-steps 1000000000)

# Every kind of submission against the task, with files that cannot be read.
out=$("$tarvik" grade "${limits[@]}" --csv "$work/r.csv" --html "$work/r.html" "$task" \
  "$submissions"/{correct,wrong,syntax_error,runtime_error,endless,endless_print,input_starved}.cpp \
  "$submissions" "$work/missing.cpp" /dev/zero 2>"$work/err")
expect_status grade-all 1 $?
s=$submissions
expect_equal grade-all-output "$s/correct.cpp: 3/3
$s/wrong.cpp: 0/3
  01: ŹLE, wiersz 2: oczekiwano \"Suma 1..3 = 6\", otrzymano \"Suma 1..3 = 3\"
  02: ŹLE, wiersz 2: oczekiwano \"Suma 1..100 = 5050\", otrzymano \"Suma 1..100 = 4950\"
  ukryte/03: ŹLE
$s/syntax_error.cpp: 0/3
  01: BŁĄD SKŁADNI, Nie zadeklarowana zmienna : 'j' w linni : 6
  02: BŁĄD SKŁADNI, Nie zadeklarowana zmienna : 'j' w linni : 6
  ukryte/03: BŁĄD SKŁADNI, Nie zadeklarowana zmienna : 'j' w linni : 6
$s/runtime_error.cpp: 0/3
  01: BŁĄD WYKONANIA
  02: BŁĄD WYKONANIA
  ukryte/03: BŁĄD WYKONANIA
$s/endless.cpp: 0/3
  01: LIMIT CZASU
  02: LIMIT CZASU
  ukryte/03: LIMIT CZASU
$s/endless_print.cpp: 0/3
  01: LIMIT WYJŚCIA
  02: LIMIT WYJŚCIA
  ukryte/03: LIMIT WYJŚCIA
$s/input_starved.cpp: 0/3
  01: KONIEC DANYCH
  02: KONIEC DANYCH
  ukryte/03: KONIEC DANYCH
$s: 0/3
  Nie można otworzyć pliku: to jest katalog
$work/missing.cpp: 0/3
  Nie można otworzyć pliku: No such file or directory
/dev/zero: 0/3
  Nie można otworzyć pliku: to nie jest zwykły plik" "$out"
expect_equal grade-all-stderr "" "$(cat "$work/err")"
expect_equal csv-rows "25" "$(wc -l < "$work/r.csv")"
expect_equal csv-wrong "$s/wrong.cpp,02,ŹLE,2,Suma 1..100 = 5050,Suma 1..100 = 4950"$'\r' \
  "$(grep -a "wrong.cpp,02" "$work/r.csv")"
expect_equal csv-hidden "$s/wrong.cpp,ukryte/03,ŹLE,,,"$'\r' "$(grep -a "wrong.cpp,ukryte" "$work/r.csv")"
expect_equal html-rows "10" "$(grep -c '^<tr><th>' "$work/r.html")"
grep -q 'oczekiwano: <code>Suma 1..100 = 5050</code>' "$work/r.html" && pass || fail "html: visible difference missing"

# The hidden case's input (4242), expected sum and the wrong submission's sum never show.
for report in "$out" "$(cat "$work/r.csv")" "$(cat "$work/r.html")"; do
  if printf '%s' "$report" | grep -q -e 4242 -e 8999403 -e 8995161; then fail "hidden case leaked: $report"; else pass; fi
done

out=$("$tarvik" grade "$task" "$submissions/correct.cpp"); expect_status grade-passed 0 $?
expect_equal grade-passed-output "$submissions/correct.cpp: 3/3" "$out"
out=$("$tarvik" grade "$task" "$submissions/correct.cpp" --max-steps 50000000 --timeout 2,5); expect_status options-after-files 0 $?

# The transcript of a case is what `tarvik run` prints: byte for byte, and the
# exit status of `run` decides the result.
for source in "$tests"/programs/*.cpp; do
  name=$(basename "$source" .cpp)
  mkdir -p "$work/run/$name"
  input=/dev/null
  [ -f "${source%.cpp}.in" ] && input=${source%.cpp}.in && cp "$input" "$work/run/$name/1.in"
  "$tarvik" run "$source" < "$input" > "$work/run/$name/1.out" 2>/dev/null
  case $? in
    0) expected="$source: 1/1" ;;
    3|4) expected="$source: 0/1"$'\n'"  1: BŁĄD WYKONANIA" ;;
    5) expected="$source: 0/1"$'\n'"  1: KONIEC DANYCH" ;;
    *) expected="unexpected run status" ;;
  esac
  expect_equal "transcript-$name" "$expected" "$("$tarvik" grade --compare exact "$work/run/$name" "$source")"
done

# The three comparisons.
mkdir -p "$work/modes"
printf 'main ( ) {\n  cout << "Suma = 6" ;\n}\n' > "$work/modes/program.cpp"
while IFS='|' read -r expected_out trailing exact whitespace; do
  printf "$expected_out" > "$work/modes/1.out"
  for mode in trailing exact whitespace; do
    result=$("$tarvik" grade --compare $mode "$work/modes" "$work/modes/program.cpp" | sed -n 2p)
    expect_equal "compare-$mode-$expected_out" "$(printf '%b' "${!mode}")" "$result"
  done
done <<'TABLE'
Suma = 6\n|||
Suma = 6 \t\r\n\n||  1: ŹLE, wiersz 1: oczekiwano "Suma = 6 \t\r", otrzymano "Suma = 6"|
Suma=6\n|  1: ŹLE, wiersz 1: oczekiwano "Suma=6", otrzymano "Suma = 6"|  1: ŹLE, wiersz 1: oczekiwano "Suma=6", otrzymano "Suma = 6"|
\nSuma = 6\n|  1: ŹLE, wiersz 1: oczekiwano "", otrzymano "Suma = 6"|  1: ŹLE, wiersz 1: oczekiwano "", otrzymano "Suma = 6"|
Suma = 7\n|  1: ŹLE, wiersz 1: oczekiwano "Suma = 7", otrzymano "Suma = 6"|  1: ŹLE, wiersz 1: oczekiwano "Suma = 7", otrzymano "Suma = 6"|  1: ŹLE, wiersz 1: oczekiwano "Suma = 7", otrzymano "Suma = 6"
TABLE

# A case without NAME.in runs without input.
mkdir -p "$work/no_input"
printf 'Ile liczb zsumowac? \n' > "$work/no_input/1.out"
out=$("$tarvik" grade "$work/no_input" "$submissions/input_starved.cpp" "$work/modes/program.cpp")
expect_equal no-input "$submissions/input_starved.cpp: 0/1
  1: KONIEC DANYCH
$work/modes/program.cpp: 0/1
  1: ŹLE, wiersz 1: oczekiwano \"Ile liczb zsumowac? \", otrzymano \"Suma = 6\"" "$out"

# The decimal separator of the locale.
mkdir -p "$work/float"
printf 'main ( ) {\n  float x = 2.5 ;\n  cout << x ;\n}\n' > "$work/float/program.cpp"
printf '2,5\n' > "$work/float/1.out"
LC_ALL=pl_PL.UTF-8 "$tarvik" grade "$work/float" "$work/float/program.cpp" >/dev/null; expect_status polish-separator 0 $?
"$tarvik" grade "$work/float" "$work/float/program.cpp" >/dev/null; expect_status c-separator 1 $?

# Task folders that cannot be graded: a message, exit status 2, nothing on standard output.
bad() { # name message-start setup...
  local name=$1 message=$2
  shift 2
  rm -rf "$work/bad" && mkdir -p "$work/bad"
  (cd "$work/bad" && eval "$*")
  out=$("$tarvik" grade --max-output 100 "$work/bad/task" "$submissions/correct.cpp" 2>"$work/err")
  expect_status "bad-$name" 2 $?
  expect_equal "bad-$name-output" "" "$out"
  case $(cat "$work/err") in "$message"*) pass ;; *) fail "bad-$name: message $(cat "$work/err")" ;; esac
}
bad missing "Nie można otworzyć katalogu zadania: " true
bad file "Nie można otworzyć katalogu zadania: " "echo x > task"
bad no-cases "W katalogu zadania " "mkdir -p task/ukryte && echo x > task/opis.txt"
bad input-without-output "Brak pliku " "mkdir task && echo 1 > task/1.in"
bad binary-output "Plik " "mkdir task && printf 'a\0b' > task/1.out"
bad huge-output "Plik " "mkdir task && head -c 101 /dev/zero | tr '\0' x > task/1.out"
bad output-folder "Nie można otworzyć pliku: " "mkdir -p task/1.out"

# Wrong arguments.
while read -r arguments; do
  eval "set -- $arguments"
  out=$("$tarvik" grade "$@" 2>"$work/err")
  expect_status "usage: $arguments" 2 $?
  expect_equal "usage-output: $arguments" "" "$out"
  grep -q "^Użycie: tarvik grade" "$work/err" && pass || fail "usage: $arguments: no usage"
done <<TABLE
$task
--compare fuzzy $task $submissions/correct.cpp
--compare
--timeout 0 $task $submissions/correct.cpp
--timeout -1 $task $submissions/correct.cpp
--timeout abc $task $submissions/correct.cpp
--timeout inf $task $submissions/correct.cpp
--max-output 0 $task $submissions/correct.cpp
--max-output 1.5 $task $submissions/correct.cpp
--max-steps -3 $task $submissions/correct.cpp
--csv '' $task $submissions/correct.cpp
--bogus $task $submissions/correct.cpp
TABLE
"$tarvik" grade 2>/dev/null; expect_status usage-no-arguments 2 $?

out=$("$tarvik" grade --csv "$work/no/such/folder.csv" "$task" "$submissions/correct.cpp" 2>"$work/err")
expect_status unwritable-csv 2 $?
expect_equal unwritable-csv-output "" "$out"
case $(cat "$work/err") in "Nie można zapisać pliku: $work/no/such/folder.csv: "*) pass ;; *) fail "unwritable csv: $(cat "$work/err")" ;; esac


# A report never replaces what it reports on, nor the other report: refused
# before anything is written, whatever the spelling of the path.
mkdir -p "$work/clash/task"
printf 'main ( ) {\n  cout << "x" ;\n}\n' > "$work/clash/prog.cpp"
printf 'x\n' > "$work/clash/task/a.out"
ln -sf prog.cpp "$work/clash/link.cpp"
ln -f "$work/clash/task/a.out" "$work/clash/hard.out"
while IFS='|' read -r name message arguments; do
  before=$(cat "$work/clash/prog.cpp" "$work/clash/task/a.out" | md5sum)
  (cd "$work/clash" && eval "\"$tarvik\" grade $arguments" >"$work/out" 2>"$work/err")
  expect_status "clash-$name" 2 $?
  expect_equal "clash-$name-output" "" "$(cat "$work/out")"
  case $(cat "$work/err") in "$message"*) pass ;; *) fail "clash-$name: message $(cat "$work/err")" ;; esac
  expect_equal "clash-$name-kept" "$before" "$(cat "$work/clash/prog.cpp" "$work/clash/task/a.out" | md5sum)"
done <<'TABLE'
program|Raport --csv nie może zastąpić programu: prog.cpp to ten sam plik co prog.cpp.|--csv prog.cpp task prog.cpp
dot-slash|Raport --html nie może zastąpić programu: ./prog.cpp to ten sam plik co prog.cpp.|--html ./prog.cpp task prog.cpp
symlink|Raport --csv nie może zastąpić programu: link.cpp to ten sam plik co prog.cpp.|--csv link.cpp task prog.cpp
task-file|Raport --html nie może zastąpić pliku zadania: task/a.out|--html task/a.out task prog.cpp
hard-link|Raport --csv nie może zastąpić pliku zadania: hard.out|--csv hard.out task prog.cpp
both-reports|Raporty --csv i --html nie mogą trafić do jednego pliku: ./r.|--csv r --html ./r task prog.cpp
TABLE
[ -e "$work/clash/r" ] && fail "clash: a report was written" || pass

# Reports replace the old ones only when whole: the old report survives a
# signal and a full standard output, and no temporary file is left.
printf 'old\n' > "$work/clash/old.csv"
(cd "$work/clash" && "$tarvik" grade --csv old.csv --html old.html task prog.cpp >/dev/null); expect_status report-written 0 $?
expect_equal report-replaced "plik,test,wynik,wiersz,oczekiwano,otrzymano"$'\r' "$(head -n 1 "$work/clash/old.csv")"
printf 'old\n' > "$work/clash/old.csv"
printf 'main ( ) {\n  for ( int i = 1 ; i > 0 ; i += 0 ) { }\n}\n' > "$work/clash/endless.cpp"
"$tarvik" grade --timeout 100 --max-steps 100000000000 --csv "$work/clash/old.csv" "$work/clash/task" "$work/clash/endless.cpp" >/dev/null &
grader=$!
sleep 0.5
kill -TERM $grader
wait $grader
status=$?
[ "$status" -ne 0 ] && pass || fail "signal: exit status $status"
expect_equal signal-old-report "old" "$(cat "$work/clash/old.csv")"
expect_equal signal-no-temporary "" "$(ls "$work/clash" | grep '^old\.csv\.')"

# Standard output that cannot be written: the message and exit status 7; the reports are still written.
if [ -w /dev/full ]; then
  "$tarvik" grade --csv "$work/clash/full.csv" "$work/clash/task" "$work/clash/prog.cpp" >/dev/full 2>"$work/err"
  expect_status stdout-full 7 $?
  case $(cat "$work/err") in "Nie można pisać na standardowe wyjście: "*) pass ;; *) fail "stdout full: $(cat "$work/err")" ;; esac
  [ -s "$work/clash/full.csv" ] && pass || fail "stdout full: no CSV report"
fi
"$tarvik" grade "$work/clash/task" "$work/clash/prog.cpp" >&- 2>"$work/err"
expect_status stdout-closed 7 $?

# A FIFO as a case's file is refused at once, as a program file is.
for name in a.in a.out; do
  rm -rf "$work/fifo" && mkdir -p "$work/fifo" && printf 'x\n' > "$work/fifo/a.out"
  rm -f "$work/fifo/$name" && mkfifo "$work/fifo/$name"
  out=$(timeout 10 "$tarvik" grade "$work/fifo" "$work/clash/prog.cpp" 2>"$work/err")
  expect_status "fifo-$name" 2 $?
  expect_equal "fifo-$name-message" "Nie można otworzyć pliku: $work/fifo/$name: to nie jest zwykły plik" "$(cat "$work/err")"
done

# Names and printed texts cannot forge a report: control characters in the
# text report are escaped, a CSV cell that looks like a formula is not one.
mkdir -p "$work/forge/task"
printf '=HYPERLINK(0)\n' > "$work/forge/task/a.out"
printf -- '-4\n' > "$work/forge/task/b.out"
printf 'main ( ) {\n  cout << "=HYPERLINK(1)" ;\n}\n' > "$work/forge/=1+2.cpp"
forged="x.cpp"$'\n'"ok.cpp: 1"
cp "$work/forge/=1+2.cpp" "$work/forge/$forged"
out=$(cd "$work/forge" && "$tarvik" grade --csv r.csv task =1+2.cpp "$forged")
expect_equal forged-names "=1+2.cpp: 0/2
  a: ŹLE, wiersz 1: oczekiwano \"=HYPERLINK(0)\", otrzymano \"=HYPERLINK(1)\"
  b: ŹLE, wiersz 1: oczekiwano \"-4\", otrzymano \"=HYPERLINK(1)\"
x.cpp\\nok.cpp: 1: 0/2
  a: ŹLE, wiersz 1: oczekiwano \"=HYPERLINK(0)\", otrzymano \"=HYPERLINK(1)\"
  b: ŹLE, wiersz 1: oczekiwano \"-4\", otrzymano \"=HYPERLINK(1)\"" "$out"
expect_equal csv-formula "'=1+2.cpp,a,ŹLE,1,'=HYPERLINK(0),'=HYPERLINK(1)"$'\r'"
'=1+2.cpp,b,ŹLE,1,-4,'=HYPERLINK(1)"$'\r' "$(sed -n 2,3p "$work/forge/r.csv")"

# A full disk (a small tmpfs, where it may be mounted): the old report stays.
mkdir -p "$work/disk"
if mount -t tmpfs -o size=64k tmpfs "$work/disk" 2>/dev/null; then
  printf 'old\n' > "$work/disk/r.csv"
  head -c 1M /dev/zero > "$work/disk/filler" 2>/dev/null
  "$tarvik" grade --csv "$work/disk/r.csv" "$work/clash/task" "$work/clash/prog.cpp" >/dev/null 2>"$work/err"
  expect_status full-disk 2 $?
  case $(cat "$work/err") in "Nie można zapisać pliku: $work/disk/r.csv: "*) pass ;; *) fail "full disk: $(cat "$work/err")" ;; esac
  expect_equal full-disk-old-report "old" "$(cat "$work/disk/r.csv")"
  expect_equal full-disk-no-temporary "filler r.csv" "$(ls "$work/disk" | tr '\n' ' ' | sed 's/ $//')"
  umount "$work/disk"
fi

# Memory follows what runs: eight hard links of a 16 MiB input of empty lines
# are graded within a 2 GiB address space (where the address space can be
# limited: not under AddressSanitizer).
if (ulimit -v 2097152 && "$tarvik" --version) >/dev/null 2>&1; then
  mkdir -p "$work/memory"
  head -c $((16 * 1024 * 1024)) /dev/zero | tr '\0' '\n' > "$work/memory/1.in"
  printf '\n' > "$work/memory/1.out"
  for k in 2 3 4 5 6 7 8; do ln "$work/memory/1.in" "$work/memory/$k.in"; ln "$work/memory/1.out" "$work/memory/$k.out"; done
  out=$(ulimit -v 2097152 && "$tarvik" grade "$work/memory" "$work/clash/prog.cpp" 2>&1)
  expect_status memory-bounded 1 $?
  expect_equal memory-bounded-output "$work/clash/prog.cpp: 0/8" "$(printf '%s\n' "$out" | head -n 1)"
  rm -rf "$work/memory"
fi

# A task pack: the task folder zipped, with its files in one top folder, is
# graded as the folder is; the pack itself is never replaced by a report.
(cd "$tests/grade" && python3 -c 'import sys, zipfile, pathlib
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as pack:
    for path in sorted(pathlib.Path("task").rglob("*")): pack.write(path)' "$work/zadanie.zip")
from_folder=$("$tarvik" grade "${limits[@]}" "$task" "$submissions"/{correct,wrong}.cpp 2>&1)
from_pack=$("$tarvik" grade "${limits[@]}" "$work/zadanie.zip" "$submissions"/{correct,wrong}.cpp 2>&1)
expect_status grade-pack 1 $?
expect_equal grade-pack-as-folder "$from_folder" "$from_pack"
"$tarvik" grade --csv "$work/zadanie.zip" "$work/zadanie.zip" "$submissions/correct.cpp" >/dev/null 2>"$work/err"
expect_status grade-pack-clash 2 $?
printf 'PK\003\004 nie ZIP' > "$work/zly.zip"
"$tarvik" grade "$work/zly.zip" "$submissions/correct.cpp" >/dev/null 2>"$work/err"
expect_status grade-bad-pack 2 $?
expect_equal grade-bad-pack-message "Nie można otworzyć paczki zadania $work/zly.zip: to nie jest poprawny plik ZIP." "$(cat "$work/err")"

# tarvik task check: every bundled task passes, in its folder and as a pack;
# each broken task is told what is wrong, with exit status 1.
for bundled in "$tests"/../examples/zadania/*/; do
  out=$("$tarvik" task check "$bundled" 2>&1)
  expect_status "task-check $(basename "$bundled")" 0 $?
  case $out in "Zadanie $bundled jest poprawne: testów "*", wzorzec zalicza każdy test.") pass ;; *) fail "task check $bundled: $out" ;; esac
done
(cd "$tests/../examples/zadania" && python3 -c 'import sys, zipfile, pathlib
with zipfile.ZipFile(sys.argv[1], "w") as pack:
    for path in sorted(pathlib.Path("5-nwd").rglob("*")): pack.write(path)' "$work/nwd.zip")
out=$("$tarvik" task check "$work/nwd.zip" 2>&1)
expect_status task-check-pack 0 $?
expect_equal task-check-pack-output "Zadanie $work/nwd.zip jest poprawne: testów 5 (ukrytych 3), wzorzec zalicza każdy test." "$out"
broken=$work/broken
cp -r "$tests/../examples/zadania/1-suma" "$broken"
sed -i 's/i <= n/i < n/' "$broken/wzorzec.cpp"
printf '' > "$broken/"$'9\001'".out"
out=$("$tarvik" task check "$broken" 2>&1)
expect_status task-check-broken 1 $?
expect_equal task-check-broken-output "Nazwa testu ze znakiem sterującym: 9\\x01
Wzorzec nie zalicza testu 01: ŹLE
Wzorzec nie zalicza testu 02: ŹLE
Wzorzec nie zalicza testu 9\\x01: KONIEC DANYCH
Wzorzec nie zalicza testu ukryte/04: ŹLE
Wzorzec nie zalicza testu ukryte/05: ŹLE" "$out"
rm "$broken/"$'9\001'".out" "$broken/zadanie.md"
printf 'main ( ) { x = 1 ; }\n' > "$broken/wzorzec.cpp"
out=$("$tarvik" task check "$broken" 2>&1)
expect_status task-check-no-statement 1 $?
case $out in "Brak treści zadania (zadanie.md)."$'\n'"Wzorzec (wzorzec.cpp) nie przechodzi sprawdzenia: "*) pass ;; *) fail "task check, no statement: $out" ;; esac
head -c $((1024 * 1024 + 1)) /dev/zero | tr '\0' 'x' > "$broken/zadanie.md"
out=$("$tarvik" task check "$broken" 2>&1)
expect_status task-check-long-statement 1 $?
expect_equal task-check-long-statement-output "Plik $broken/zadanie.md jest dłuższy niż 1048576 bajtów." "$out"
"$tarvik" task sprawdz "$broken" >/dev/null 2>&1
expect_status task-usage 2 $?

echo "$passes passed, $failures failed"
[ "$failures" -eq 0 ]

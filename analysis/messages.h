/*
 * Holds the program's message texts in two lists, one for the language tools and the run, the
 * other for the hosts around them. Each entry pairs an identifier with a template, and a list is
 * expanded by passing it a macro that picks the part wanted: here the enumerators and the counts,
 * in analysis/messages.cpp the text tables. Because those expansions follow the same order, an
 * enumerator's value is also its index in the tables. Callers name a message by its enumerator and
 * get either the raw template or a formatted string; adding an entry to a list is enough to extend
 * the enum, the count and the tables.
 */
#pragma once

#include "text/result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvik {

// Every text the lexer, the checker and the run write, once. In a template,
// %T stands for a token, %L for a 1-based line number and %C for a 1-based
// column.
#define TARVIK_MESSAGES(X)                                                                                   \
    X(blank, "")                                                                                             \
    /* lexer */                                                                                              \
    X(lexing_started, "Rozpoczęto podział na leksemy.")                                                      \
    X(lexing_done, "Zakończono podział na leksemy.")                                                         \
    X(illegal_character, "Napotkano na niedozwolony znak w wierszu: %L kolumna: %C")                         \
    /* checker: the frame and the end of the text */                                                         \
    X(check_started, "Rozpoczęto sprawdzanie skłdani")                                                       \
    X(check_passed, "Sprawdzanie składni zakończone powodzeniem.")                                           \
    X(expected_main, "Oczekiwano 'main' w linii %L a otrzymano %T")                                          \
    X(expected_main_open, "Oczekiwano '(' w linii %L a otrzymano %T")                                        \
    X(expected_main_close, "Oczekiwano ')' w linii %L a otrzymano %T")                                       \
    X(expected_main_brace, "Oczekiwano '{' w linii %L a otrzymano %T")                                       \
    X(expected_final_brace, "Oczekiwano } w linni : %L")                                                     \
    X(missing_close_brace, "Oczekiwano '}' w linii %L")                                                      \
    X(extra_close_brace, "Nie oczekiwano '}' w linii %L")                                                    \
    /* checker: statements */                                                                                \
    X(undeclared, "Nie zadeklarowana zmienna : '%T' w linni : %L")                                           \
    X(expected_declared_name, "Oczekiwano nazwy zmiennej gdy otrzymano: '%T' w linni : %L")                  \
    X(name_exists, "Linia : %L. Zmienna o nazwie : '%T' już istnieje ")                                      \
    X(too_many_ints, "Za dużo zmiennych typu int (najwyżej 100): '%T' w linni : %L")                          \
    X(too_many_floats, "Za dużo zmiennych typu float (najwyżej 100): '%T' w linni : %L")                      \
    X(too_many_bools, "Za dużo zmiennych typu bool (najwyżej 100): '%T' w linni : %L")                        \
    X(expected_declaration_continuation, "Oczekiwano ';' lub ',' lub '=' gdy otrzymano: '%T' w linni : %L")  \
    X(expected_int_literal, "Oczekiwano liczbę typu całkowitego gdy otrzymano: '%T' w linni : %L")           \
    X(expected_float_literal, "Oczekiwano liczbę typu rzeczywistego gdy otrzymano: '%T' w linni : %L")       \
    X(expected_bool_literal, "Oczekiwano typu logicznego(true, false) gdy otrzymano: '%T' w linni : %L")     \
    X(expected_declaration_end, "Oczekiwano ';' lub ',' gdy otrzymano: '%T' w linni : %L")                   \
    X(expected_assignment_operator, "Oczekiwano -=,+=,*=,/=,=,++,-- a otrzymano: '%T' w linni : %L")         \
    X(expected_value_of_type, "Niezgodnosc typow lub to nie jest liczba: '%T' w linni : %L")                 \
    X(type_mismatch, "Niezgodność typów w linni : %L")                                                       \
    X(expected_semicolon, "Oczekiwano ; a otrzymano: '%T' w linni : %L")                                     \
    X(expected_chain_operator, "Oczekiwano +,-,*,/ lub niezgodność typów, otrzymano: '%T' w linni : %L")     \
    X(expected_open_paren, "Oczekiwano '(' gdy otrzymano: '%T' w linni : %L")                                \
    X(expected_value, "Oczekiwano wartości lub zmiennej gdy otrzymano: '%T' w linni : %L")                   \
    X(expected_close_paren, "Oczekiwano ')' gdy otrzymano: '%T' w linni : %L")                               \
    X(expected_condition_operator, "Oczekiwano operatora warunku gdy otrzymano: '%T' w linni : %L")          \
    X(undeclared_or_mismatch, "Nie zadeklarowana zmienna lub niezgodność typów : '%T' w linni : %L")         \
    X(expected_condition_continuation, "Oczekiwano +,-,*,/,) gdy otrzymano: '%T' w linni : %L")              \
    X(expected_loop_variable, "Spodziewano się nazwy zmiennej a otrzymano : '%T' w linni : %L")              \
    X(loop_variable_exists, "Zmienna o nazwie : '%T' już istnieje w linni : %L")                             \
    X(expected_loop_assignment, "Spodziewano się operacji przypisania w linni : %L")                         \
    X(expected_start_value, "Spodziewano się liczby a otrzymano : '%T' w linni : %L")                        \
    X(expected_int_start_value, "Spodziewano się liczby całkowitej a otrzymano : '%T' w linni : %L")         \
    X(expected_float_start_value, "Spodziewano się liczby rzeczywistej a otrzymano : '%T' w linni : %L")     \
    X(expected_loop_semicolon, "Spodziewano się średnika a otrzymano : '%T' w linni : %L")                   \
    X(expected_comparison, "Oczekiwano >,<,<=,>=,!=,== a otrzymano: '%T' w linni : %L")                      \
    X(expected_bound, "Oczekiwano nazwy zmiennej lub liczby a otrzymano: '%T' w linni : %L")                 \
    X(expected_variable, "Oczekiwano nazwy zmiennej a otrzymano: '%T' w linni : %L")                         \
    X(expected_update_value,                                                                                 \
      "Oczekiwano nazwy zmiennej lub liczby lub niezgodność typów, otrzymano: '%T' w linni : %L")            \
    X(expected_loop_close, "Oczekiwano ) a otrzymano: '%T' w linni : %L")                                    \
    X(expected_input_operator, "Oczekiwano >> a otrzymano: '%T' w linni : %L")                               \
    X(expected_output_operator, "Oczekiwano << a otrzymano: '%T' w linni : %L")                              \
    X(expected_output_item, "Oczekiwano nazwy zmiennej lub ciagu do wypisania a otrzymano: '%T' w linni : %L") \
    X(unclosed_string, "Niezamknięty ciąg znaków: '%T' w linni : %L")                                        \
    X(expected_output_continuation, "Oczekiwano ; lub << a otrzymano: '%T' w linni : %L")                    \
    X(expected_body, "Oczekiwano { lub operacji przypisania a otrzymano: '%T' w linni : %L")                 \
    /* the run: lines in the console */                                                                     \
    X(runtime_error, "Wystąpił nieoczekiwany błąd.")                                                         \
    X(input_not_a_number, "Nie mogłem zamienić na liczbę.")                                                  \
    X(run_stopped, "Wykonywanie programu przerwane.")                                                        \
    /* the run: why it was abandoned */                                                                      \
    X(division_by_zero, "Dzielenie przez zero.")                                                             \
    X(int_out_of_range, "Wynik nie mieści się w zakresie typu int.")                                         \
    X(not_a_number, "'%T' nie jest poprawną liczbą.")                                                        \
    X(unmatched_brace, "Niesparowany nawias klamrowy.")                                                      \
    X(nesting_too_deep, "Zbyt głębokie zagnieżdżenie instrukcji.")                                           \
    X(input_ended, "Koniec danych wejściowych.")

// Every text a host shows of its own, in the window, on the command line and
// on the page alike: about files, task folders, arguments and the state of a
// run. In a template, %1, %2 and %3 stand for the texts given (a name, a
// reason, a number).
#define TARVIK_HOST_MESSAGES(X)                                                                              \
    /* files */                                                                                             \
    X(cannot_open_file, "Nie można otworzyć pliku: %1")                                                      \
    X(cannot_save_file, "Nie można zapisać pliku: %1")                                                       \
    X(cannot_save_worksheet, "Nie można zapisać karty pracy: %1")                                            \
    X(file_too_large, "plik jest większy niż %1 MiB")                                                        \
    X(not_a_regular_file, "to nie jest zwykły plik")                                                         \
    X(file_is_a_folder, "to jest katalog")                                                                   \
    X(source_too_long, "Tekst programu jest za długi: najwyżej %1 MiB.")                                     \
    X(save_changes, "Zapisać zmiany w programie?")                                                           \
    /* task folders */                                                                                      \
    X(cannot_open_task_folder, "Nie można otworzyć katalogu zadania: %1")                                    \
    X(cannot_read_task_folder, "Nie można odczytać katalogu zadania: %1")                                    \
    X(not_a_folder_or_pack, "to nie jest katalog ani paczka zadania (.zip)")                                 \
    X(task_without_cases, "W katalogu zadania %1 nie ma testów (plików NAZWA.out).")                         \
    X(input_without_expected, "Brak pliku %1 do pliku %2.")                                                  \
    X(expected_output_too_long, "Plik %1 jest dłuższy niż limit wyjścia (%2 bajtów, opcja --max-output).")   \
    X(expected_output_not_text, "Plik %1 nie jest plikiem tekstowym (zawiera bajt zerowy).")                 \
    X(input_file_too_long, "Plik %1 jest dłuższy niż %2 bajtów.")                                            \
    X(task_too_large, "Pliki testów zadania %1 mają razem więcej niż %2 MiB.")                              \
    X(cannot_load_task, "Nie można wczytać zadania: %1.")                                                    \
    /* task packs */                                                                                        \
    X(cannot_open_task_pack, "Nie można otworzyć paczki zadania %1: %2")                                     \
    X(pack_too_large, "paczka jest większa niż %1 MiB.")                                                     \
    X(pack_not_zip, "to nie jest poprawny plik ZIP.")                                                        \
    X(pack_too_many_members, "paczka ma więcej niż %1 plików.")                                              \
    X(pack_unsafe_name, "niedozwolona nazwa pliku w paczce (ścieżka bezwzględna, „..” lub znak sterujący).") \
    X(pack_encrypted, "paczka jest zaszyfrowana; Tarvik otwiera tylko paczki bez hasła.")                    \
    X(pack_member_missing, "nie ma takiego pliku w paczce")                                                  \
    X(pack_member_unreadable, "nie można rozpakować (nieobsługiwana metoda kompresji lub uszkodzona paczka)")  \
    X(pack_member_corrupt, "uszkodzona paczka (błąd rozpakowania)")                                          \
    /* the teacher's check of a task */                                                                     \
    X(case_name_control_character, "Nazwa testu ze znakiem sterującym: %1")                                  \
    X(task_without_statement, "Brak treści zadania (%1).")                                                   \
    X(model_solution_too_large, "Plik %1 jest za duży.")                                                     \
    X(model_solution_fails_check, "Wzorzec (%1) nie przechodzi sprawdzenia: %2")                             \
    X(model_solution_fails_case, "Wzorzec nie zalicza testu %1: %2")                                         \
    X(task_good_with_model, "Zadanie %1 jest poprawne: testów %2 (ukrytych %3), wzorzec zalicza każdy test.")  \
    X(task_good_without_model, "Zadanie %1 jest poprawne: testów %2 (ukrytych %3), bez wzorca.")             \
    /* the task editor */                                                                                   \
    X(statement_too_long, "Treść zadania jest dłuższa niż %1 MiB.")                                           \
    X(draft_without_cases, "Zadanie nie ma testów: dodaj co najmniej jeden.")                                 \
    X(learners_copy_without_cases, "Kopia dla uczniów bez wyników testów ukrytych nie miałaby żadnego testu.") \
    X(case_without_name, "Test nr %1 nie ma nazwy.")                                                          \
    X(case_name_unsafe, "Niedozwolona nazwa testu %1: nie może zawierać „/” ani „\\” ani być „.” lub „..”.")    \
    X(case_name_repeated, "Dwa testy mają tę samą nazwę: %1.")                                                \
    X(case_without_expected, "Test %1 nie ma oczekiwanego wyniku: wpisz go albo wypełnij go z wzorca.")        \
    X(model_solution_run_failed, "Wzorzec nie kończy się poprawnie na teście %1: %2")                         \
    X(cannot_save_task_pack, "Nie można zapisać paczki zadania %1: %2")                                       \
    X(task_draft_malformed, "Nie można zapisać paczki zadania %1: zadanie przekazane niepełne.")              \
    X(task_pack_saved, "Zapisano paczkę zadania %1: testów %2 (ukrytych %3).")                                \
    X(learners_copy_saved, "Zapisano kopię dla uczniów %1, bez wzorca: testów %2 (ukrytych %3).")              \
    /* the command line */                                                                                  \
    X(unknown_option, "Nieznana opcja: %1")                                                                  \
    X(missing_option_value, "Brak wartości opcji %1")                                                        \
    X(invalid_option_value, "Niepoprawna wartość opcji %1: %2")                                              \
    X(grade_needs_files, "Podaj katalog zadania i co najmniej jeden plik.")                                  \
    X(report_over_program, "Raport %1 nie może zastąpić programu: %2 to ten sam plik co %3.")                \
    X(report_over_task_file, "Raport %1 nie może zastąpić pliku zadania: %2 to ten sam plik co %3.")         \
    X(reports_in_one_file, "Raporty --csv i --html nie mogą trafić do jednego pliku: %1.")                   \
    X(step_limit_reached, "Przekroczono limit kroków: %1.")                                                  \
    X(cannot_write_output, "Nie można pisać na standardowe wyjście: %1")                                     \
    X(cannot_start_window, "Nie można uruchomić okna programu: %1")                                          \
    /* a run in a window or on the page */                                                                  \
    X(check_first, "Musisz najpierw wykonać sprawdzanie kodu.")                                              \
    X(program_running, "Program działa…")                                                                    \
    X(program_waiting, "Program czeka na dane.")                                                             \
    X(program_finished, "Program zakończony.")                                                               \
    X(program_stopped, "Program przerwany.")                                                                 \
    X(window_lines_dropped, "… (pominięto wcześniejszych wierszy: %1)")                                      \
    X(page_lines_dropped, "Pominięto wcześniejsze wiersze: %1")                                              \
    X(history_reach, "Wcześniejsze kroki nie są pamiętane: można cofnąć się najwyżej do kroku %1.")         \
    X(timeline_step, "Krok %1 z %2")                                                                         \
    /* Przewiduj: the verdict of an answered step */                                                        \
    X(prediction_right, "Dobrze: %1.")                                                                       \
    X(prediction_wrong, "Źle: prawidłowa odpowiedź to %1.")                                                  \
    X(prediction_calculation, "Obliczenie: %1.")                                                             \
    X(internal_error, "Wystąpił błąd wewnętrzny: %1")                                                        \
    /* the status line, the editor and the about window of the window and the page */                       \
    X(caret_place, "Wiersz %1, kolumna %2")                                                                  \
    X(encoding_utf8, "UTF-8")                                                                                \
    X(encoding_windows1250, "Windows-1250")                                                                  \
    X(new_program, "main ( ) {\n  cout << \"Witaj.\" ;\n}\n")                                                 \
    X(empty_editor_hint, "Wpisz tu program albo otwórz przykład z menu Przykłady.")                          \
    X(about_authors, "Zespół projektu Tarvik")                                                               \
    X(about_description,                                                                                    \
      "Program sprawdza składnię języka C++ i poprawnie wykrywa błędy składniowe. "                          \
      "Rozpoznaje instrukcje przypisania, deklaracje zmiennych typów int, float i bool, "                     \
      "instrukcję warunkową if oraz pętlę for. Pozwala także na używanie operatorów "                         \
      "znanych z języka C: ++, --, +=, -=, *= i /=. "                                                        \
      "Wykonuje dodawanie, odejmowanie, mnożenie i dzielenie; takie wyrażenia mogą tworzyć "                  \
      "jedną długą instrukcję, niedozwolone są w nich jedynie nawiasy.")                                     \
    X(about_licence,                                                                                        \
      "Tarvik jest wolnym oprogramowaniem: możesz go rozpowszechniać i modyfikować "                         \
      "na warunkach Powszechnej Licencji Publicznej GNU (GNU General Public License) "                       \
      "w wersji 3 lub (według twojego wyboru) dowolnej późniejszej, opublikowanej przez "                     \
      "Free Software Foundation.\n\n"                                                                       \
      "Tarvik jest rozpowszechniany w nadziei, że będzie użyteczny, ale BEZ ŻADNEJ "                         \
      "GWARANCJI, nawet domyślnej gwarancji PRZYDATNOŚCI HANDLOWEJ albo PRZYDATNOŚCI "                       \
      "DO OKREŚLONYCH ZASTOSOWAŃ. Szczegóły zawiera Powszechna Licencja Publiczna GNU, "                      \
      "której kopię dołączono do programu (plik LICENSE); jeśli nie, zobacz "                                \
      "https://www.gnu.org/licenses/.")

#define TARVIK_MESSAGE_ENUMERATOR(name, text) name,
// Values run from 0 in list order: `blank` is 0, `lexing_started` is 1 and `illegal_character` is
// 3. A value-initialised Message is thus `blank`. Inserting an entry in the middle shifts the
// numbers after it, so code should rely on the names and not on stored numbers. With std::uint8_t
// beneath, the highest value is 255; a list of more than 256 entries would not compile.
enum class Message : std::uint8_t { TARVIK_MESSAGES(TARVIK_MESSAGE_ENUMERATOR) };
// A separate type, numbered from 0 again, so the same number means different messages in the two
// enums. As scoped enums do not convert to each other, the type of the first argument alone
// selects between the overloads of `message_template` and `format_message`, and a value of one
// list cannot index the other's table by accident. Unlike `Message`, zero here is an ordinary
// text: a value-initialised HostMessage is `cannot_open_file`, so it cannot serve as a mark for
// "no message".
enum class HostMessage : std::uint8_t { TARVIK_HOST_MESSAGES(TARVIK_MESSAGE_ENUMERATOR) };
#undef TARVIK_MESSAGE_ENUMERATOR

// Ignores both arguments and leaves one "+1" for each entry. The macro is removed again below, as
// are the other helper macros, while the two lists stay defined so that a source including this
// header can expand them with a macro of its own.
#define TARVIK_MESSAGE_COUNT(name, text) +1
// The leading 0 starts the sum: a list of three entries would become 0 +1 +1 +1, which is 3. The
// count is one more than the last enumerator's value, so a loop over all messages runs k from 0
// while k < message_count and casts k to `Message`. Being computed from the list, it needs no
// upkeep when entries come or go, and it adds no extra enumerator that a switch over `Message`
// would have to handle.
inline constexpr int message_count = 0 TARVIK_MESSAGES(TARVIK_MESSAGE_COUNT);
// Counts the host list on its own; the two counts are not interchangeable, since each bounds only
// its own enum and tables. `inline` lets the header be included in many sources and still define
// one constant, and `constexpr` makes it usable as an array size or in a static_assert.
inline constexpr int host_message_count = 0 TARVIK_HOST_MESSAGES(TARVIK_MESSAGE_COUNT);
#undef TARVIK_MESSAGE_COUNT

// The template of a message, with its placeholders.
std::string_view message_template(Message message);

// A message with its placeholders filled in.
std::string format_message(Message message, std::string_view token = {}, std::int64_t line = 0, std::int64_t column = 0);

// Returns the text with %1, %2 and %3 still in it, which suits a text without placeholders, such
// as `file_is_a_folder`, or a caller that does the filling itself. The view refers to static
// storage, so it may be kept without copying. Some of these texts are whole sentences, others are
// fragments in lower case without a full stop, such as `not_a_regular_file`, which read properly
// only after the colon of another message; `failure_reason` returns fragments of this sort for its
// refusals.
std::string_view message_template(HostMessage message);
// The name of a host message, as the page looks its text up.
std::string_view message_name(HostMessage message);
// A host message with %1, %2 and %3 replaced by `first`, `second` and `third`.
std::string format_message(HostMessage message, std::string_view first = {}, std::string_view second = {},
                           std::string_view third = {});

// Why a file could not be read or written, in the system's words or, for a
// reader's refusal, in the host's.
std::string failure_reason(const Failure& failure);

} // namespace tarvik

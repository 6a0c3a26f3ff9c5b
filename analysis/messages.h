#pragma once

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

#define TARVIK_MESSAGE_ENUMERATOR(name, text) name,
enum class Message : std::uint8_t { TARVIK_MESSAGES(TARVIK_MESSAGE_ENUMERATOR) };
#undef TARVIK_MESSAGE_ENUMERATOR

#define TARVIK_MESSAGE_COUNT(name, text) +1
inline constexpr int message_count = 0 TARVIK_MESSAGES(TARVIK_MESSAGE_COUNT);
#undef TARVIK_MESSAGE_COUNT

// The template of a message, with its placeholders.
std::string_view message_template(Message message);

// A message with its placeholders filled in.
std::string format_message(Message message, std::string_view token = {}, std::int64_t line = 0, std::int64_t column = 0);

} // namespace tarvik

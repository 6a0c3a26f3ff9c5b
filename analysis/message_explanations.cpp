/*
 * Holds the Polish text shown to learners for each check and run-time message, with an example and
 * a section. explanation_of picks the entry by Message; with_token then fills the token into the
 * entry's text in place of "%T". explain_check uses the whole entry when no recogniser finds a
 * mistake, and just its example when a finding leaves none. Lines inside a string are parted by
 * "\n", which split_lines cuts apart. Examples are not passed through with_token, so "%T" belongs
 * in the texts only.
 */
#include "analysis/message_explanations.h"

#include "analysis/source_text.h"

namespace tarvik {

// Each case returns text, example and section, in that order. An example that starts with "main"
// is a whole program; the others are the body of `main ( ) { }` and so have to declare the
// variables they use.
MessageExplanation explanation_of(Message message)
{
    switch (message) {
    case Message::blank:
        return { "Pusty wiersz oddziela w raporcie podział na leksemy od sprawdzania składni.", "", "sprawdzanie" };
    case Message::lexing_started:
        return { "Tarvik zaczął dzielić program na leksemy: słowa, liczby, napisy i znaki.", "", "sprawdzanie" };
    case Message::lexing_done:
        return { "Tarvik podzielił cały program na leksemy; w tekście nie ma zabronionych znaków.", "", "sprawdzanie" };
    case Message::illegal_character:
        return { "W tym miejscu stoi znak, którego nie może być w programie.\n"
                 "Dozwolone są litery bez polskich znaków, cyfry, spacje, znaki ( ) { } ; , + - * / = < > !\n"
                 "i napisy w cudzysłowie \"...\".",
                 "int a = 5 ;", "znaki" };
    case Message::check_started:
        return { "Tarvik zaczął sprawdzać, czy program jest zbudowany według reguł języka.", "", "sprawdzanie" };
    case Message::check_passed:
        return { "Program jest poprawny: można go wykonać.", "", "sprawdzanie" };
    // Four messages share one entry because each concerns a part of the same opening, `main ( )
    // {`.
    case Message::expected_main:
    case Message::expected_main_open:
    case Message::expected_main_close:
    case Message::expected_main_brace:
        return { "Program zaczyna się zawsze tak samo: słowo main, nawiasy ( ) i nawias klamrowy {.\n"
                 "Przed main nie ma niczego.",
                 "main ( ) {\n}", "program" };
    case Message::expected_final_brace:
        return { "Na samym końcu programu musi stać nawias klamrowy }, który zamyka main ( ) {.", "main ( ) {\n}",
                 "program" };
    case Message::missing_close_brace:
        return { "Każdy nawias klamrowy { musi mieć swój nawias }. Tu brakuje co najmniej jednego }.",
                 "if ( true ) {\n}", "bloki" };
    case Message::extra_close_brace:
        return { "Jest o jeden nawias klamrowy } za dużo: nie ma do niego pasującego {.", "main ( ) {\n}", "bloki" };
    // "%T" stands twice, in the complaint and in the suggested declaration, and with_token fills
    // both.
    case Message::undeclared:
        return { "Tarvik nie zna nazwy '%T': nie jest to zmienna zadeklarowana wcześniej ani słowo języka.\n"
                 "Zmienną trzeba zadeklarować, zanim się jej użyje, np. int %T ;",
                 "int suma = 0 ;\nsuma = suma + 1 ;", "zmienne" };
    // The rule agrees with the lexer: within a word digits and "_" are accepted, but after a blank
    // a digit starts a number and "_" is rejected.
    case Message::expected_declared_name:
        return { "Tu musi stać nazwa zmiennej: litery bez polskich znaków, cyfry i _, na początku litera.",
                 "int a , b = 2 ;", "zmienne" };
    case Message::name_exists:
        return { "Zmienna '%T' jest już zadeklarowana. Drugi raz nie można jej zadeklarować:\n"
                 "używaj jej bez typu albo nazwij nową zmienną inaczej.",
                 "int a = 1 ;\na = 2 ;", "zmienne" };
    // One entry serves three types, as the limit of 100 counts for each type apart. The example
    // adds up 1 to 200, giving 20100, with just two variables.
    case Message::too_many_ints:
    case Message::too_many_floats:
    case Message::too_many_bools:
        return { "W programie może być najwyżej 100 zmiennych jednego typu; '%T' byłaby kolejną ponad tę liczbę.\n"
                 "Zamiast wielu zmiennych użyj jednej kilka razy, np. w pętli for.",
                 "int suma = 0 ;\nfor ( int i = 1 ; i <= 200 ; i ++ ) suma += i ;", "zmienne" };
    case Message::expected_declaration_continuation:
        return { "Po nazwie zmiennej w deklaracji może stać tylko ; (koniec), przecinek (następna zmienna)\n"
                 "albo = (wartość początkowa).",
                 "int a , b = 5 ;", "zmienne" };
    // "-3" is one token when the minus touches the digit, so it can count as a number here; "- 3"
    // would be two tokens. The example's calculation, moved to an assignment, gives b = 6.
    case Message::expected_int_literal:
        return { "Zmienna typu int może dostać na początku tylko liczbę całkowitą, np. 5 albo -3.\n"
                 "Obliczenia zapisz osobno, w przypisaniu.",
                 "int a = 5 , b ;\nb = a + 1 ;", "zmienne" };
    // The "." is what the learner types; the lexer puts the separator in its place afterwards. The
    // example ends with y = 5.
    case Message::expected_float_literal:
        return { "Zmienna typu float może dostać na początku tylko liczbę, np. 2.5 (z kropką).\n"
                 "Obliczenia zapisz osobno, w przypisaniu.",
                 "float x = 2.5 , y ;\ny = x * 2 ;", "zmienne" };
    case Message::expected_bool_literal:
        return { "Zmienna typu bool może dostać na początku tylko true (prawda) albo false (fałsz).",
                 "bool gotowe = false ;", "zmienne" };
    // Differs from expected_declaration_continuation in coming after a value, so "=" is no longer
    // among the choices.
    case Message::expected_declaration_end:
        return { "Po wartości początkowej może stać tylko ; (koniec deklaracji) albo przecinek i następna zmienna.",
                 "int a = 5 , b = 6 ;", "zmienne" };
    // The two-character operators have to be typed without a blank inside: "+ =" reaches the check
    // as the tokens "+" and "=", not as "+=".
    case Message::expected_assignment_operator:
        return { "Po nazwie zmiennej musi stać przypisanie: =, +=, -=, *=, /=, ++ albo --.\n"
                 "Zmiennej typu bool można tylko przypisać true albo false znakiem =.",
                 "int a = 1 ;\na += 2 ;", "przypisanie" };
    // Multiplication goes first, so the example gives b = 1 * 2 + 1 = 3.
    case Message::expected_value_of_type:
        return { "Tu musi stać wartość pasująca do typu zmiennej: liczba albo zmienna (dla bool: true albo false).\n"
                 "Nawiasów ( ) w obliczeniach nie ma; działania * i / wykonują się przed + i -.",
                 "int a = 1 , b ;\nb = a * 2 + 1 ;", "przypisanie" };
    case Message::type_mismatch:
        return { "Typy się nie zgadzają: zmienna int może dostać tylko liczby całkowite i wartości zmiennych int.\n"
                 "Wynik z ułamkiem zapisz w zmiennej typu float.",
                 "float x = 2.5 , y ;\ny = x * 2 ;", "przypisanie" };
    case Message::expected_semicolon:
        return { "Tu instrukcja się kończy, więc musi stać średnik ;.", "int a = 1 ;\na ++ ;", "program" };
    case Message::expected_chain_operator:
        return { "Po wartości musi stać znak działania (+ - * /) albo średnik ; kończący przypisanie.",
                 "int a = 1 , b ;\nb = a + 2 ;", "przypisanie" };
    case Message::expected_open_paren:
        return { "Po if i po for musi stać nawias (.", "int a = 1 ;\nif ( a > 0 ) a = 0 ;", "if" };
    case Message::expected_value:
        return { "W warunku musi stać liczba, zmienna, true albo false.", "int a = 1 ;\nif ( a > 0 ) a = 0 ;", "if" };
    case Message::expected_close_paren:
        return { "Po true albo false warunek się kończy: musi stać nawias ).",
                 "bool t = true ;\nif ( true ) t = false ;", "if" };
    case Message::expected_condition_operator:
        return { "Po pierwszej wartości warunku musi stać porównanie: ==, !=, <, >, <= albo >=.\n"
                 "Zmienną bool porównuje się tylko przez == i != albo stawia samą: if ( t ).",
                 "int a = 1 ;\nif ( a >= 0 ) a = 0 ;", "if" };
    case Message::undeclared_or_mismatch:
        return { "Za porównaniem musi stać zmienna tego samego rodzaju co przed nim:\n"
                 "liczba (int, float) z liczbą, bool z bool. '%T' tu nie pasuje albo nie jest zadeklarowana.",
                 "int a = 1 , b = 2 ;\nif ( a < b ) a = b ;", "if" };
    // Arithmetic may follow the comparison but a second comparison may not: 1 < 2 + 1 holds, so
    // the example sets a to 0.
    case Message::expected_condition_continuation:
        return { "Po wartości w warunku może stać znak działania (+ - * /) albo nawias ) kończący warunek.\n"
                 "Warunek ma tylko jedno porównanie.",
                 "int a = 1 , b = 2 ;\nif ( a < b + 1 ) a = 0 ;", "if" };
    // Both header forms are given, as the counter may be new or already declared. The example adds
    // 0 to 4, so s ends as 10.
    case Message::expected_loop_variable:
        return { "Pętla for zaczyna się od licznika: for ( int i = 0 ; ... ) albo, dla zmiennej już\n"
                 "zadeklarowanej, for ( i = 0 ; ... ).",
                 "int s = 0 ;\nfor ( int i = 0 ; i < 5 ; i ++ ) s += i ;", "for" };
    case Message::loop_variable_exists:
        return { "Zmienna '%T' jest już zadeklarowana. W pętli for napisz ją bez typu: for ( %T = 0 ; ... ).",
                 "int s = 0 , i ;\nfor ( i = 0 ; i < 5 ; i ++ ) s += i ;", "for" };
    case Message::expected_loop_assignment:
        return { "Po liczniku pętli musi stać = i liczba, od której liczenie się zaczyna.",
                 "int s = 0 ;\nfor ( int i = 0 ; i < 5 ; i ++ ) s += i ;", "for" };
    // Three messages share this text, whose last remark concerns int alone. The example counts
    // from 10 down to 1 and leaves s = 55.
    case Message::expected_start_value:
    case Message::expected_int_start_value:
    case Message::expected_float_start_value:
        return { "Licznik pętli zaczyna się od liczby zapisanej cyframi, np. 0 albo 10\n"
                 "(bez zmiennych, działań i znaku minus; dla int liczby całkowitej).",
                 "int s = 0 ;\nfor ( int i = 10 ; i > 0 ; i -- ) s += i ;", "for" };
    case Message::expected_loop_semicolon:
    case Message::expected_comparison:
    case Message::expected_bound:
        return { "Nagłówek pętli for ma trzy części oddzielone średnikami: licznik z wartością początkową,\n"
                 "porównanie licznika z jedną liczbą albo zmienną, i zmianę licznika.",
                 "int s = 0 ;\nfor ( int i = 0 ; i < 5 ; i ++ ) s += i ;", "for" };
    // The message covers two spots, after `cin >>` and in the last part of `for`, yet the example
    // and section are those of `cin`.
    case Message::expected_variable:
        return { "Tu musi stać nazwa zmiennej: za cin >> i na początku ostatniej części pętli for.",
                 "int a ;\ncin >> a ;", "cin" };
    case Message::expected_update_value:
        return { "W ostatniej części pętli for za znakiem przypisania musi stać jedna liczba albo zmienna.",
                 "int s = 0 ;\nfor ( int i = 0 ; i < 10 ; i += 2 ) s += i ;", "for" };
    // The update takes one operator and one value, so `i = i + 2` breaks off at the "+", where ")"
    // is expected.
    case Message::expected_loop_close:
        return { "Nagłówek pętli for kończy się nawiasem ) zaraz po zmianie licznika, np. i ++ ).\n"
                 "Zmiana ma jedno działanie z jedną wartością: zamiast i = i + 2 napisz i += 2.",
                 "int s = 0 ;\nfor ( int i = 0 ; i < 5 ; i ++ ) s += i ;", "for" };
    case Message::expected_input_operator:
        return { "Po cin musi stać >>, a potem nazwa zmiennej.", "int a ;\ncin >> a ;", "cin" };
    case Message::expected_output_operator:
        return { "Po cout musi stać <<, a potem to, co ma być wypisane.", "int a = 5 ;\ncout << a ;", "cout" };
    case Message::expected_output_item:
        return { "Po << musi stać napis w cudzysłowie albo zmienna typu int lub float.",
                 "int a = 5 ;\ncout << \"a = \" << a ;", "cout" };
    // Matches the lexer, which ends a pending string at the end of its line.
    case Message::unclosed_string:
        return { "Napis musi się kończyć cudzysłowem \" w tym samym wierszu, w którym się zaczął.",
                 "cout << \"Witaj\" ;", "cout" };
    case Message::expected_output_continuation:
        return { "Po napisie albo zmiennej w cout może stać << i następna rzecz do wypisania albo średnik ;.",
                 "int a = 5 ;\ncout << \"a = \" << a ;", "cout" };
    // A `cout` after `if` needs braces even when it is the only statement, as the example shows.
    case Message::expected_body:
        return { "Po if ( ... ) i po for ( ... ) musi stać nawias { albo jedno przypisanie, np. a = 1 ;.\n"
                 "Każdą inną instrukcję umieść w nawiasach { }.",
                 "int a = 1 ;\nif ( a > 0 ) { cout << a ; }", "bloki" };
    // The second cause is overflow: -2147483648 / -1 would be 2147483648, one more than the
    // largest int. In the example b is 0, so the division is skipped and c stays 0.
    case Message::runtime_error:
        return { "Program podzielił liczbę całkowitą przez zero (albo -2147483648 przez -1, czego wynik\n"
                 "nie mieści się w int). Sprawdź dzielnik przed dzieleniem.",
                 "int a = 6 , b = 0 , c = 0 ;\nif ( b != 0 ) c = a / b ;", "wykonanie" };
    case Message::input_not_a_number:
        return { "Wpisany tekst nie jest liczbą, jakiej oczekuje zmienna: dla int liczbą całkowitą,\n"
                 "dla float liczbą z separatorem dziesiętnym ustawień systemu (po polsku przecinkiem).",
                 "", "cin" };
    case Message::run_stopped:
        return { "Wykonywanie przerwano na polecenie (Zatrzymaj albo Ctrl+C).", "", "wykonanie" };
    case Message::division_by_zero:
        return { "Program podzielił liczbę całkowitą przez zmienną równą zero, więc wykonywanie przerwano.\n"
                 "Sprawdź dzielnik przed dzieleniem.",
                 "int a = 6 , b = 0 ;\nif ( b != 0 ) a /= b ;", "wykonanie" };
    // 3000000000 is above 2147483647, so the example has to start with a float.
    case Message::int_out_of_range:
        return { "Wynik nie mieści się w typie int (od -2147483648 do 2147483647).\n"
                 "Dla tak dużych liczb użyj zmiennej typu float.",
                 "float d = 3000000000 ;\nd = d * 2 ;", "liczby" };
    // "%T" is the value in the loop's update, `k` in the example. Declared before the loop, it
    // gives i the values 0, 2, 4, 6 and 8, so s ends as 20.
    case Message::not_a_number:
        return { "Wartość '%T' w ostatniej części pętli for nie jest liczbą w chwili, gdy pętla się zaczyna:\n"
                 "taka zmienna musi być zadeklarowana przed pętlą.",
                 "int k = 2 , s = 0 ;\nfor ( int i = 0 ; i < 10 ; i += k ) s += i ;", "for" };
    case Message::unmatched_brace:
        return { "Wykonywanie doszło do nawiasu {, który nie ma swojego nawiasu }.", "if ( true ) {\n}", "bloki" };
    case Message::nesting_too_deep:
        return { "Instrukcje są zagnieżdżone jedna w drugiej zbyt głęboko (ponad 2000 poziomów).",
                 "int a = 0 ;\nif ( a == 0 ) { a = 1 ; }", "bloki" };
    case Message::input_ended:
        return { "Program czekał na dane dla cin, ale dane wejściowe się skończyły.", "", "cin" };
    }
    // Reached only for a value that is none of the enumerators above, as each case returns. There
    // is no default, so a compiler that warns about unhandled enumerators can name a missing case.
    return {};
}

// `token` may be empty, since explain_check passes an empty view when the diagnosis has no token.
// The inserted text is not scanned again, so a "%T" inside the token itself is not expanded.
std::string with_token(std::string_view text, std::string_view token)
{
    std::string result;
    for (std::size_t k = 0; k < text.size(); ++k) {
        // compare stops at the end of the text, so a "%" as the last character is compared alone
        // and copied as it is.
        if (text.compare(k, 2, "%T") == 0) {
            result += quote_token(token);
            // The loop's own ++k passes the "%" and this one the "T".
            ++k;
        } else {
            result += text[k];
        }
    }
    return result;
}

} // namespace tarvik

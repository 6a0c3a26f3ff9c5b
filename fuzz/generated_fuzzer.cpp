// Programs that must pass the check, made from the fuzzer's bytes by a
// generator of the language, then run in full. Loops have small fixed trip
// counts and their counters are never assigned, so every run ends.
#include "analysis/check_source.h"
#include "fuzz_host.h"
#include "interp/run.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Hands out the fuzzer's input a byte at a time, as the source of every choice. Past the end
// next() gives 0, so each pick then takes its first option and a program begun can still be
// completed.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) { }
    unsigned next() { return at_ < size_ ? data_[at_++] : 0; }
    // The count must not be 0. A pick uses one byte, so no option past the 256th could ever be
    // chosen.
    unsigned pick(unsigned count) { return next() % count; }
    bool empty() const { return at_ >= size_; }

private:
    // Borrowed: the buffer must outlive this object.
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ { 0 };
};

// Writes a program as text while keeping lists of the names declared so far, from which each use
// of a variable is picked. The lists know no blocks: a name declared in an inner block can be
// picked after it too. They are not cleared, so an object makes one program.
class Generator {
public:
    explicit Generator(Bytes& bytes) : in_(bytes) { }

    std::string program()
    {
        out_ = "main ( ) {\n";
        // A name of each type must come first, as any() divides by the size of its list.
        declare("int");
        declare("float");
        declare("bool");
        // Empty input leaves the three declarations alone, without a statement.
        for (int k = 0; k < 12 && !in_.empty(); ++k)
            statement(1);
        out_ += "}\n";
        return out_;
    }

private:
    // The calls pick(10) and pick(8) repeat the lengths of these two arrays and must change with
    // them.
    static constexpr const char* int_literals[] = { "0", "1", "2", "7", "-3", "10", "100", "-2147483648", "2147483647", "65536" };
    static constexpr const char* float_literals[] = { "0", "0.5", "2.5", "-0.25", "3", "1.0", "100.125", "-7" };

    // One number serves all the prefixes, so no name repeats: i1, f2, b3.
    std::string fresh(const char* prefix) { return prefix + std::to_string(++names_); }

    // The store holds 100 names of each type.
    static constexpr std::size_t most_names = 90;

    std::vector<std::string>& names_of(const std::string& type)
    {
        return type == "int" ? ints_ : type == "float" ? floats_ : bools_;
    }

    void declare(const std::string& type)
    {
        // Tested before up to three names are added: 89 can grow to 92, which still fits the
        // store.
        if (names_of(type).size() >= most_names)
            return;
        out_ += type + " ";
        const unsigned count = 1 + in_.pick(3);
        for (unsigned k = 0; k < count; ++k) {
            const std::string name = fresh(type == "int" ? "i" : type == "float" ? "f" : "b");
            out_ += (k ? " , " : "") + name;
            if (in_.pick(2)) {
                out_ += " = ";
                out_ += type == "int" ? int_literals[in_.pick(10)] : type == "float" ? float_literals[in_.pick(8)]
                                                                                    : (in_.pick(2) ? "true" : "false");
            }
            names_of(type).push_back(name);
        }
        out_ += " ;\n";
    }

    const std::string& any(const std::vector<std::string>& names) { return names[in_.pick(static_cast<unsigned>(names.size()))]; }

    // An assignable int or float variable: never a loop counter.
    bool target(bool& is_float, std::string& name)
    {
        is_float = in_.pick(2);
        const auto& names = is_float ? floats_ : ints_;
        std::vector<std::string> free;
        for (const auto& n : names)
            if (std::find(counters_.begin(), counters_.end(), n) == counters_.end())
                free.push_back(n);
        // program() declares an int and a float that are not counters, so a name is left here.
        // This matters to body(), where an assignment may be the whole body of an if or a for.
        if (free.empty())
            return false;
        name = free[in_.pick(static_cast<unsigned>(free.size()))];
        return true;
    }

    // An int variable may stand where a float is wanted, but a float variable is not offered for
    // an int.
    std::string value(bool is_float)
    {
        switch (in_.pick(3)) {
        case 0: return any(ints_);
        case 1: return is_float ? any(floats_) : any(ints_);
        default: return is_float ? float_literals[in_.pick(8)] : int_literals[in_.pick(10)];
        }
    }

    // A value and up to four more operands without parentheses, such as i1 * 7 -4.
    std::string chain(bool is_float)
    {
        std::string text = value(is_float);
        const unsigned operands = in_.pick(5);
        for (unsigned k = 0; k < operands; ++k) {
            static constexpr const char* operators[] = { " + ", " - ", " * ", " / " };
            if (in_.pick(6) == 0)
                text += is_float ? " -1.5" : " -4"; // a subtraction joined to its number
            else
                text += operators[in_.pick(4)] + value(is_float);
        }
        return text;
    }

    void assignment()
    {
        bool is_float = false;
        std::string name;
        if (in_.pick(6) == 0) {
            out_ += any(bools_) + (in_.pick(2) ? " = true ;\n" : " = false ;\n");
            return;
        }
        if (!target(is_float, name))
            return;
        static constexpr const char* compound[] = { " += ", " -= ", " *= ", " /= " };
        // Two of the four picks reach the default, so plain assignments of a chain are the most
        // frequent.
        switch (in_.pick(4)) {
        case 0: out_ += name + (in_.pick(2) ? " ++ ;\n" : " -- ;\n"); break;
        case 1: out_ += name + compound[in_.pick(4)] + value(is_float) + " ;\n"; break;
        default: out_ += name + " = " + chain(is_float) + " ;\n"; break;
        }
    }

    std::string condition()
    {
        static constexpr const char* comparisons[] = { " == ", " != ", " < ", " > ", " <= ", " >= " };
        switch (in_.pick(4)) {
        case 0: return in_.pick(2) ? "true" : "false";
        case 1: return any(bools_);
        case 2: return any(bools_) + (in_.pick(2) ? " == " : " != ") + (in_.pick(2) ? any(bools_) : "true");
        // The right side is a float chain even beside an int, which gives conditions such as i1 >
        // i1 + i1 -1.5 -1.5.
        default: return (in_.pick(2) ? any(ints_) : any(floats_)) + comparisons[in_.pick(6)] + chain(true);
        }
    }

    // Either a lone assignment or a braced block of none to three statements. A declaration
    // therefore appears only inside braces, not as the bare body of an if or a for.
    void body(int depth)
    {
        if (in_.pick(3) == 0) {
            assignment();
            return;
        }
        out_ += "{\n";
        const unsigned count = in_.pick(4);
        for (unsigned k = 0; k < count; ++k)
            statement(depth + 1);
        out_ += "}\n";
    }

    // From depth 4 only the first four cases are open, and none of them nests, which bounds the
    // recursion. program() starts at depth 1, so at most three loops stand inside one another.
    void statement(int depth)
    {
        switch (in_.pick(depth < 4 ? 7 : 4)) {
        case 0: declare(in_.pick(2) ? "int" : "float"); break;
        case 1: {
            out_ += "cout << ";
            const unsigned items = 1 + in_.pick(3);
            for (unsigned k = 0; k < items; ++k)
                out_ += std::string(k ? " << " : "") + (in_.pick(2) ? "\"x = \"" : in_.pick(2) ? any(ints_) : any(floats_));
            out_ += " ;\n";
            break;
        }
        case 2: out_ += "cin >> " + (in_.pick(2) ? any(ints_) : any(floats_)) + " ;\n"; break;
        case 3: assignment(); break;
        case 4: out_ += "if ( " + condition() + " ) "; body(depth); break;
        case 5: {
            // With the int names used up, the body is written without a loop around it.
            if (ints_.size() >= most_names) {
                body(depth);
                break;
            }
            const std::string counter = fresh("n");
            out_ += "for ( int " + counter + " = 0 ; " + counter + " < " + std::to_string(in_.pick(5)) + " ; " + counter + " ++ ) ";
            // Listed before the body is made, so that the body can read the counter; the second
            // list is what makes target() pass it over.
            ints_.push_back(counter);
            counters_.push_back(counter);
            body(depth);
            break;
        }
        default: out_ += "{\n"; statement(depth + 1); out_ += "}\n"; break;
        }
    }

    // Shared with the caller, which draws the input lines from the bytes that the program left.
    Bytes& in_;
    std::string out_;
    int names_ { 0 };
    std::vector<std::string> ints_, floats_, bools_, counters_;
};

} // namespace

// The bytes are spent in a fixed order: the separator, the program, then eight input lines. When
// the program has used them up, all the lines are "5". Changing the order or number of picks
// changes what a saved input generates.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes bytes(data, size);
    const char separator = bytes.pick(2) ? ',' : '.';
    const std::string text = Generator(bytes).program();
    std::vector<std::string> input;
    // Numbers in both decimal notations, an empty line, a word, a number between blanks, and
    // 2147483648, one more than the largest 32-bit int.
    static constexpr const char* answers[] = { "5", "-12", "2.5", "2,5", "", "abc", "2147483648", " 7 " };
    for (int k = 0; k < 8; ++k)
        input.emplace_back(answers[bytes.pick(8)]);

    const tarvik::CheckReport report = tarvik::check_source(text, separator);
    if (!report.passed) {
        std::fprintf(stderr, "generated program refused: %s\n%s", report.lines.back().text.c_str(), text.c_str());
        std::abort();
    }
    // The host lets 1 << 20 = 1048576 keep-alive calls pass and asks to stop on the next one.
    tarvik::FuzzHost host(std::move(input), 1 << 20);
    const tarvik::RunOutcome outcome = tarvik::run_program(tarvik::resolve(report), host);
    // Only a stopped run is a failure here; one that reports an error or runs out of input has
    // ended too.
    if (outcome.status == tarvik::RunOutcome::Status::stopped) {
        std::fprintf(stderr, "generated program did not end:\n%s", text.c_str());
        std::abort();
    }
    return 0;
}

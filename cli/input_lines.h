#pragma once

#include <istream>
#include <string>

namespace tarvik {

// Lines of input for a run's cin, each without its line break (and without a
// CR before it) and of at most max_input_line bytes: a longer line ends in the
// cut mark, and its rest is skipped.
class InputLines {
public:
    explicit InputLines(std::istream& in) : in_(in) { }

    // False when the input ended before a line.
    bool read(std::string& text);

private:
    std::istream& in_;
    bool skip_rest_ { false }; // the last line read was cut; its rest is still to come
};

} // namespace tarvik

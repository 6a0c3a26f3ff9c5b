#pragma once

#include <iostream>
#include <string>

namespace tarvik {

// One line of standard input without its LF or CR LF; false at the end of the input.
inline bool read_input_line(std::string& text)
{
    if (!std::getline(std::cin, text))
        return false;
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return true;
}

} // namespace tarvik

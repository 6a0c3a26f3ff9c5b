#pragma once

#include <string>
#include <vector>

namespace tarvik {

// A program whose main holds `body`, a line each.
inline std::string program_with_body(const std::vector<std::string>& body)
{
    std::string source = "main ( ) {\n";
    for (const std::string& line : body)
        source += line + "\n";
    return source + "}\n";
}

} // namespace tarvik

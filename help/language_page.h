#pragma once

#include <string_view>
#include <vector>

namespace tarvik {

// The page "Język Tarvika": the whole language with examples, in Polish, as one
// HTML document (UTF-8). Each section is an <h2> whose id an explanation names
// (Explanation::section); every example is a <pre> holding a whole program.
std::string_view language_page();

struct HelpSection {
    std::string_view id;
    std::string_view title;
};

// The sections of the page, in order.
std::vector<HelpSection> language_page_sections();

} // namespace tarvik

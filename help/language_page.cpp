/*
 * Gives access to the help page's bytes and finds its sections by scanning for headings on each
 * call; ids and titles are views into those bytes, not copies.
 */
#include "help/language_page.h"

#include <cstddef>

namespace tarvik {

extern const unsigned char language_page_bytes[];
extern const std::size_t language_page_size;

std::string_view language_page()
{
    return { reinterpret_cast<const char*>(language_page_bytes), language_page_size };
}

std::vector<HelpSection> language_page_sections()
{
    constexpr std::string_view open = "<h2 id=\"";
    const std::string_view page = language_page();
    std::vector<HelpSection> sections;
    for (std::size_t at = page.find(open); at != std::string_view::npos; at = page.find(open, at)) {
        const std::size_t id = at + open.size();
        const std::size_t id_end = page.find("\">", id);
        const std::size_t title_end = page.find("</h2>", id_end);
        if (id_end == std::string_view::npos || title_end == std::string_view::npos)
            break;
        sections.push_back({ page.substr(id, id_end - id), page.substr(id_end + 2, title_end - id_end - 2) });
        // Moves past this heading; otherwise the next search would find the same one again and
        // never end.
        at = title_end;
    }
    return sections;
}

} // namespace tarvik

#include "cli/source_file.h"

#include "analysis/messages.h"
#include "text/source_file.h"
#include "text/text_codec.h"

#include <iostream>

namespace tarvik {

std::optional<std::string> load_source(const char* path)
{
    std::string bytes;
    std::string reason;
    if (!read_source_file(path, bytes, reason)) {
        std::cerr << format_message(HostMessage::cannot_open_file, std::string(path) + ": " + reason) << '\n';
        return std::nullopt;
    }
    return decode_text(std::move(bytes)).text;
}

} // namespace tarvik

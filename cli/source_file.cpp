/*
 * Reads a program file's bytes and decodes them; on failure the reason is printed here, so callers
 * only have to test for nothing.
 */
#include "cli/source_file.h"

#include "analysis/messages.h"
#include "text/source_file.h"
#include "text/text_codec.h"

#include <iostream>

namespace tarvik {

std::optional<std::string> load_source(const char* path)
{
    Result<std::string> bytes = read_source_file(path);
    if (!bytes) {
        std::cerr << format_message(HostMessage::cannot_open_file, std::string(path) + ": " + failure_reason(bytes.failure())) << '\n';
        return std::nullopt;
    }
    return decode_text(std::move(*bytes)).text;
}

} // namespace tarvik

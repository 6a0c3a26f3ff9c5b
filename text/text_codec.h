#pragma once

#include "text/result.h"

#include <string>
#include <string_view>

namespace tarvik {

// How a source file was written, so that saving writes it back the same way.
struct TextFormat {
    enum class Encoding { utf8, windows1250 };
    Encoding encoding { Encoding::utf8 };
    bool byte_order_mark { false };
    std::string line_break { "\n" }; // the first line break of the file
    bool final_line_break { true };  // whether the text ends with a line break; new texts do
};

struct DecodedText {
    std::string text; // UTF-8, with the file's own line breaks
    TextFormat format;
};

// UTF-8 when the bytes are valid UTF-8 (then the bytes become the text
// without a copy), else Windows-1250; a leading UTF-8 byte-order mark is
// skipped either way.
DecodedText decode_text(std::string bytes);

// The bytes of a UTF-8 text in the given format. Fails when a character has no
// Windows-1250 code.
Result<std::string> encode_text(std::string_view text, const TextFormat& format);

} // namespace tarvik

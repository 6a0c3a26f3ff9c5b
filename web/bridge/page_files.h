#pragma once

#include "text/text_codec.h"

#include <string>
#include <string_view>

namespace tarvik {

// The bytes of the editor's text (its lines joined by "\n") written back as
// the file was opened: its line breaks, a final line break when it had one,
// its encoding and byte-order mark. Fails as encode_text does.
Result<std::string> encode_editor_text(std::string_view text, const TextFormat& format);

} // namespace tarvik

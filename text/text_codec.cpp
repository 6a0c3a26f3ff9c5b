/*
 * Turns file bytes into UTF-8 text and back. decode_text strips a byte-order mark, tries the rest
 * as UTF-8 and falls back to Windows-1250 through the table, noting in TextFormat what it found;
 * encode_text takes such a format and reverses the steps. next_code_point is the one UTF-8 reader,
 * used both to validate and to encode, and append_utf8 is the writer. Line breaks are only
 * recorded: neither direction changes them.
 */
#include "text/text_codec.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace tarvik {
namespace {

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";

// Windows-1250 bytes 0x80..0xFF. The five bytes the code page leaves unused map
// to the C1 controls of the same value, so that every file reads back whole.
constexpr std::array<char16_t, 128> windows1250 {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// The lead byte carries the length and the top bits, each later byte six more bits: U+20AC becomes
// E2 82 AC. The value is not checked here; table entries are 16-bit, so they take three bytes at
// most.
void append_utf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Reads one UTF-8 sequence at `i`; false when it is not well formed.
bool next_code_point(std::string_view text, std::size_t& i, char32_t& c)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    // The caller keeps i below text.size(); this read does not check it.
    const unsigned char lead = byte(i);
    int length = 0;
    // The least value that needs this length. A smaller one is an overlong form, so C0 80, which
    // decodes to 0, is refused.
    char32_t min = 0;
    if (lead < 0x80) {
        c = lead;
        ++i;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, min = 0x10000;
    } else {
        return false;
    }
    // The whole sequence must fit before its later bytes are read; i moves only on success.
    if (i + static_cast<std::size_t>(length) > text.size())
        return false;
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80)
            return false;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return false;
    i += static_cast<std::size_t>(length);
    return true;
}

bool is_valid_utf8(std::string_view text)
{
    char32_t c = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Runs of ASCII, eight bytes at a time.
        std::uint64_t word = 0;
        if (i + sizeof word <= text.size()) {
            std::memcpy(&word, text.data() + i, sizeof word);
            // One test of the top bit in all eight bytes, whatever the machine's byte order. A
            // word with a non-ASCII byte falls through to decode one code point, then the loop
            // tries eight bytes again from there.
            if ((word & 0x8080808080808080ULL) == 0) {
                i += sizeof word;
                continue;
            }
        }
        if (!next_code_point(text, i, c))
            return false;
    }
    return true;
}

std::string first_line_break(std::string_view text)
{
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos)
        return "\n";
    // A CR directly before an LF counts with it as one break, so "a\r\nb" gives "\r\n"; a CR alone
    // or at the very end gives "\r".
    if (text[at] == '\r')
        return at + 1 < text.size() && text[at + 1] == '\n' ? "\r\n" : "\r";
    return "\n";
}

} // namespace

DecodedText decode_text(std::string bytes)
{
    DecodedText decoded;
    if (std::string_view(bytes).substr(0, utf8_bom.size()) == utf8_bom) {
        decoded.format.byte_order_mark = true;
        bytes.erase(0, utf8_bom.size());
    }
    // Plain ASCII and empty input count as UTF-8 too.
    if (is_valid_utf8(bytes)) {
        decoded.text = std::move(bytes);
    } else {
        decoded.format.encoding = TextFormat::Encoding::windows1250;
        decoded.text.reserve(bytes.size() * 2);
        for (const char b : bytes) {
            // Unsigned first: with a signed char, bytes from 0x80 up would be negative and u -
            // 0x80 no table index. Byte 0x80 takes entry 0, U+20AC.
            const auto u = static_cast<unsigned char>(b);
            append_utf8(decoded.text, u < 0x80 ? char32_t(u) : char32_t(windows1250[u - 0x80]));
        }
    }
    decoded.format.line_break = first_line_break(decoded.text);
    decoded.format.final_line_break = !decoded.text.empty() && (decoded.text.back() == '\n' || decoded.text.back() == '\r');
    return decoded;
}

Result<std::string> encode_text(std::string_view text, const TextFormat& format)
{
    std::string out;
    if (format.byte_order_mark)
        out += utf8_bom;
    if (format.encoding == TextFormat::Encoding::utf8) {
        out += text;
        return out;
    }
    out.reserve(out.size() + text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        if (!next_code_point(text, i, c))
            return Failure { "niepoprawny tekst UTF-8" };
        if (c < 0x80) {
            out += static_cast<char>(c);
            continue;
        }
        // Searches the table from value to position; the position plus 0x80 is the byte, so
        // U+20AC, at position 0, gives 0x80.
        std::size_t code = 0;
        while (code < windows1250.size() && windows1250[code] != c)
            ++code;
        if (code == windows1250.size()) {
            std::string reason = "tekst zawiera znak spoza kodowania Windows-1250 (U+";
            static constexpr char hex[] = "0123456789ABCDEF";
            // Four hex digits, or six above U+FFFF: U+03B1 gives 03B1, U+1F600 gives 01F600.
            for (int shift = c > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4)
                reason += hex[(c >> shift) & 0xF];
            reason += ')';
            return Failure { std::move(reason) };
        }
        out += static_cast<char>(0x80 + code);
    }
    return out;
}

} // namespace tarvik

/*
 * Checks that decoding a file's bytes and encoding the text again gives the same bytes, and that
 * the format found on the way is right. decode_text chooses between UTF-8 and Windows-1250 from
 * the bytes alone; its TextFormat then tells encode_text how to write the text back.
 */
#include "text/text_codec.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Encoding = TextFormat::Encoding;

TEST(TextCodec, RoundTripsEveryFileByteForByte)
{
    // After its byte order mark, windows1250_with_bom goes on with bytes that are not UTF-8, so
    // both facts must be kept. nul_bytes passes its length, 4, because a string built from the
    // bare literal would end at the NUL.
    const struct {
        const char* name;
        std::string bytes;
        Encoding encoding;
        bool bom;
        std::string line_break;
    } cases[] = {
        { "utf8_lf", "main ( ) {\n}\n", Encoding::utf8, false, "\n" },
        { "crlf_no_final_break", "a\r\nb", Encoding::utf8, false, "\r\n" },
        { "cr", "a\rb\r", Encoding::utf8, false, "\r" },
        { "mixed_breaks", "a\nb\r\nc\r", Encoding::utf8, false, "\n" },
        { "bom", "\xEF\xBB\xBFż\n", Encoding::utf8, true, "\n" },
        { "windows1250", "\xBF\xF3\xB3w \xA5\xEA\r\n", Encoding::windows1250, false, "\r\n" },
        { "windows1250_with_bom", "\xEF\xBB\xBF\xB9\xE6", Encoding::windows1250, true, "\n" },
        { "every_high_byte", [] {
              std::string all;
              for (int b = 0x80; b <= 0xFF; ++b)
                  all += static_cast<char>(b);
              return all;
          }(),
          Encoding::windows1250, false, "\n" },
        { "nul_bytes", std::string("a\0b\n", 4), Encoding::utf8, false, "\n" },
        { "empty", "", Encoding::utf8, false, "\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedText decoded = decode_text(c.bytes);
        EXPECT_EQ(decoded.format.encoding, c.encoding);
        EXPECT_EQ(decoded.format.byte_order_mark, c.bom);
        EXPECT_EQ(decoded.format.line_break, c.line_break);
        // The empty case is tested first, since back() on an empty string is undefined.
        EXPECT_EQ(decoded.format.final_line_break, !c.bytes.empty() && (c.bytes.back() == '\n' || c.bytes.back() == '\r'));
        const Result<std::string> bytes = encode_text(decoded.text, decoded.format);
        ASSERT_TRUE(bytes) << bytes.reason();
        EXPECT_EQ(*bytes, c.bytes);
    }
}

TEST(TextCodec, DecodesPolishLettersOfWindows1250)
{
    EXPECT_EQ(decode_text("\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF").text,
              "ĄĆĘŁŃÓŚŹŻąćęłńóśźż");
}

TEST(TextCodec, RejectsInvalidUtf8Forms)
{
    // In turn: an overlong slash, a surrogate, a value above U+10FFFF, a sequence cut short and a
    // lone continuation byte.
    for (const char* bytes : { "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82", "\x80" }) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(decode_text(bytes).format.encoding, Encoding::windows1250);
    }
}

TEST(TextCodec, RefusesCharactersWindows1250Lacks)
{
    TextFormat format;
    format.encoding = Encoding::windows1250;
    // Windows-1250 has € at 0x80 but nothing for 中, U+4E2D, so the reason must name the latter.
    const Result<std::string> bytes = encode_text("cout << \"€ ok 中\" ;", format);
    ASSERT_FALSE(bytes);
    EXPECT_NE(bytes.reason().find("U+4E2D"), std::string::npos);
}

} // namespace
} // namespace tarvik

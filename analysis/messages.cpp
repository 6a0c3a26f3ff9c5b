/*
 * Turns message enumerators into Polish text. The two X-macro lists are expanded here into
 * constant tables in enumerator order, so an enumerator's numeric value is its index.
 * `message_template` and `message_name` return views into those tables, and the two
 * `format_message` overloads copy a template into a new string while filling its placeholders.
 * `failure_reason` sits on top of them and chooses between a host template and the reason text
 * stored in the failure.
 */
#include "analysis/messages.h"

namespace tarvik {

namespace {

// Keeps the second argument of an X entry and drops its name; the trailing comma separates the
// array elements.
#define TARVIK_MESSAGE_TEXT(name, text) text,
// The order comes from the same list that builds `Message`, so a reordered list moves the table
// and the enum together. A table written by hand would lose that guarantee.
constexpr std::string_view templates[] { TARVIK_MESSAGES(TARVIK_MESSAGE_TEXT) };
constexpr std::string_view host_templates[] { TARVIK_HOST_MESSAGES(TARVIK_MESSAGE_TEXT) };
#undef TARVIK_MESSAGE_TEXT
// `#name` turns the enumerator's identifier into a string literal, so renaming a host message also
// changes the text that `message_name` returns.
#define TARVIK_MESSAGE_NAME(name, text) #name,
constexpr std::string_view host_names[] { TARVIK_HOST_MESSAGES(TARVIK_MESSAGE_NAME) };
#undef TARVIK_MESSAGE_NAME

} // namespace

// The index is not checked, so `message` must be a declared enumerator, not an integer cast from
// outside the range. The view points at a string literal and stays valid for the whole run.
std::string_view message_template(Message message) { return templates[static_cast<std::size_t>(message)]; }

std::string format_message(Message message, std::string_view token, std::int64_t line, std::int64_t column)
{
    const std::string_view text = message_template(message);
    std::string result;
    // Only an estimate that saves reallocations: the extra 16 leaves some room for digits, and the
    // string still grows if the numbers or a repeated token need more.
    result.reserve(text.size() + token.size() + 16);
    for (std::size_t k = 0; k < text.size(); ++k) {
        // A '%' as the last character has no letter after it and is copied as it is; without this
        // test the switch below would read past the end of the view.
        if (text[k] != '%' || k + 1 == text.size()) {
            result += text[k];
            continue;
        }
        // The increment steps onto the placeholder's letter, and the loop's own increment then
        // steps past it, so two characters are consumed together.
        switch (text[++k]) {
        case 'T': result += token; break;
        case 'L': result += std::to_string(line); break;
        case 'C': result += std::to_string(column); break;
        // An unknown letter keeps its '%', so "%x" comes out unchanged. There is no escape: "%%"
        // stays two signs, and in "%%T" the second sign is used up by the first, so the T is plain
        // text.
        default: result += '%'; result += text[k]; break;
        }
    }
    return result;
}

std::string_view message_template(HostMessage message) { return host_templates[static_cast<std::size_t>(message)]; }

std::string_view message_name(HostMessage message) { return host_names[static_cast<std::size_t>(message)]; }

// Works like the other overload, but with numbered texts, so a template may use them in any order
// or more than once. An argument left out is an empty view, and its placeholder vanishes from the
// result. Numbers have to be turned into text by the caller.
std::string format_message(HostMessage message, std::string_view first, std::string_view second, std::string_view third)
{
    const std::string_view text = message_template(message);
    const std::string_view given[] { first, second, third };
    std::string result;
    result.reserve(text.size() + first.size() + second.size() + third.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        // The length is tested before the next character is read. A digit is mapped to an index by
        // subtracting '1', so "%1" takes given[0] and "%3" takes given[2]. Any other '%' is copied
        // alone and the next character is looked at afresh, so "%%1" gives a '%' followed by
        // `first`, unlike the pairwise reading in the `Message` overload.
        if (text[k] == '%' && k + 1 < text.size() && text[k + 1] >= '1' && text[k + 1] <= '3')
            result += given[text[++k] - '1'];
        else
            result += text[k];
    }
    return result;
}

// Returns a string of its own, so the result does not depend on how long `failure` lives.
std::string failure_reason(const Failure& failure)
{
    // There is no default case, which lets a compiler warn when a new kind is added without a text
    // here. `system` leaves the switch to reach the stored reason below.
    switch (failure.kind) {
    case Failure::Kind::system: break;
    // The shift divides by 1048576 and rounds down: a limit of 8388608 is shown as 8 MiB, and one
    // below a full MiB as 0. The temporary string lives until the call has returned its own copy,
    // so passing it as a view is sound.
    case Failure::Kind::too_large: return format_message(HostMessage::file_too_large, std::to_string(failure.limit >> 20));
    case Failure::Kind::folder: return std::string(message_template(HostMessage::file_is_a_folder));
    case Failure::Kind::not_regular: return std::string(message_template(HostMessage::not_a_regular_file));
    }
    return failure.reason;
}

} // namespace tarvik

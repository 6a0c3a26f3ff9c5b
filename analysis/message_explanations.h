#pragma once

#include "analysis/messages.h"

#include <string>
#include <string_view>

namespace tarvik {

// What a message means, in plain Polish, for a learner. `text` and `example`
// hold their lines separated by "\n"; in `text`, %T stands for the message's
// token. The example is one or two lines that pass the check as the body of
// `main ( ) { }`, or as a whole program when it begins with "main"; a message
// that names no mistake in the program has none.
struct MessageExplanation {
    std::string_view text;
    std::string_view example;
    std::string_view section; // the anchor of its section in "Język Tarvika"
};

MessageExplanation explanation_of(Message message);

// An explanation's text with %T replaced by the token, cut as explanations
// quote tokens.
std::string with_token(std::string_view text, std::string_view token);

} // namespace tarvik

#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace tarvik {

// Why a file, or a text on its way to or from one, could not be read or
// written: the reason a user reads after the host's message, in Polish or in
// the system's words.
struct Failure {
    // Which failure: the system's, with its reason, or one of a reader's
    // refusals, which the host words.
    enum class Kind : std::uint8_t { system, too_large, folder, not_regular };

    std::string reason;      // the system's words, for Kind::system
    Kind kind { Kind::system };
    std::uint64_t limit { 0 }; // too_large: the bytes a file may hold

    bool too_large() const { return kind == Kind::too_large; }
};

// What a writer gives back when it has no value: only that it is done.
struct Done { };

// What a reader or a writer gives back: its value, or the failure that
// stopped it.
template <typename Value>
class [[nodiscard]] Result {
public:
    Result(Value value) : state_(std::in_place_index<0>, std::move(value)) { }
    Result(Failure failure) : state_(std::in_place_index<1>, std::move(failure)) { }

    explicit operator bool() const { return state_.index() == 0; }
    Value& operator*() { return std::get<0>(state_); }
    const Value& operator*() const { return std::get<0>(state_); }
    Value* operator->() { return &std::get<0>(state_); }
    const Value* operator->() const { return &std::get<0>(state_); }
    const Failure& failure() const { return std::get<1>(state_); }
    // The system's reason; a reader's refusal is worded by failure_reason.
    const std::string& reason() const { return failure().reason; }

private:
    std::variant<Value, Failure> state_;
};

} // namespace tarvik

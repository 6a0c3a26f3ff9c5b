#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tarvik {

// Type codes of the language's variables; type_none for a name that is no variable.
enum TypeCode : int { type_int = 1, type_float = 2, type_bool = 3, type_none = 4 };

// A declared name and its slot: the index among the names of its type.
struct Symbol {
    TypeCode type { type_none };
    std::int16_t slot { -1 };
};

// The names a check declared. A name has one type, and each type holds at most
// `capacity` names, numbered by slot in the order they were declared.
class SymbolTable {
public:
    static constexpr int capacity = 100;

    enum class Declared { added, exists, full };
    Declared declare(TypeCode type, std::string_view name);

    // The symbol of a declared name; type_none when there is none.
    Symbol find(std::string_view name) const;
    TypeCode type_of(std::string_view name) const { return find(name).type; }

    int count(TypeCode type) const { return static_cast<int>(names_[index(type)].size()); }
    const std::string& name(Symbol symbol) const { return names_[index(symbol.type)][static_cast<std::size_t>(symbol.slot)]; }
    // Every symbol in the order of its declaration in the text.
    const std::vector<Symbol>& in_order() const { return order_; }

private:
    static std::size_t index(TypeCode type) { return static_cast<std::size_t>(type) - 1; }

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view> {}(name); }
    };

    std::array<std::vector<std::string>, 3> names_;
    std::unordered_map<std::string, Symbol, NameHash, std::equal_to<>> symbols_;
    std::vector<Symbol> order_;
};

} // namespace tarvik

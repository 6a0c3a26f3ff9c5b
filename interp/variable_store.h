#pragma once

#include "analysis/symbol_table.h"

#include <array>
#include <cstdint>

namespace tarvik {

// The values of a run: three tables of slots, one per type, numbered as the
// check's symbol table numbers the names. A slot is in use once its
// declaration has run; a slot out of use always holds 0, 0.0 or false.
class VariableStore {
public:
    static constexpr int capacity = SymbolTable::capacity;

    // Takes every slot out of use and zeroes every value.
    void clear();
    // Puts a slot in use, as an executed declaration does.
    void declare(Symbol symbol) { in_use_[index(symbol.type)][slot(symbol)] = true; }
    bool in_use(Symbol symbol) const { return in_use_[index(symbol.type)][slot(symbol)]; }
    bool in_use(TypeCode type, int slot) const { return in_use_[index(type)][static_cast<std::size_t>(slot)]; }
    // The type a name has now: the one it was declared with, once that declaration ran.
    TypeCode type_now(Symbol symbol) const
    {
        return symbol.type != type_none && in_use(symbol) ? symbol.type : type_none;
    }

    std::array<std::int32_t, capacity> int_values {};
    std::array<float, capacity> float_values {};
    std::array<std::uint8_t, capacity> bool_values {};

private:
    static std::size_t index(TypeCode type) { return static_cast<std::size_t>(type) - 1; }
    static std::size_t slot(Symbol symbol) { return static_cast<std::size_t>(symbol.slot); }

    std::array<std::array<bool, capacity>, 3> in_use_ {};
};

} // namespace tarvik

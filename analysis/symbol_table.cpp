/*
 * Gives each new name the next slot of its type and records it by name for lookup, by slot for its
 * text, and in declaration order. The three records grow together, so a refused name changes none
 * of them.
 */
#include "analysis/symbol_table.h"

namespace tarvik {

SymbolTable::Declared SymbolTable::declare(TypeCode type, std::string_view name)
{
    if (symbols_.find(name) != symbols_.end())
        return Declared::exists;
    std::vector<std::string>& names = names_[index(type)];
    if (static_cast<int>(names.size()) >= capacity)
        return Declared::full;
    // The size before the append is the slot: a type's first name gets 0, its hundredth 99.
    const Symbol symbol { type, static_cast<std::int16_t>(names.size()) };
    names.emplace_back(name);
    symbols_.emplace(std::string(name), symbol);
    order_.push_back(symbol);
    return Declared::added;
}

Symbol SymbolTable::find(std::string_view name) const
{
    const auto found = symbols_.find(name);
    return found == symbols_.end() ? Symbol {} : found->second;
}

} // namespace tarvik

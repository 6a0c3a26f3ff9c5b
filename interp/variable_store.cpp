#include "interp/variable_store.h"

namespace tarvik {

void VariableStore::clear_names()
{
    for (auto& table : names_)
        for (auto& name : table)
            name.clear();
    for (auto& table : in_use_)
        table.fill(false);
    for (auto& slots : first_slots_)
        slots.clear();
    counts_.fill(0);
}

int VariableStore::append_name(TypeCode type, std::string_view name)
{
    int& count = counts_[index(type)];
    if (count >= capacity)
        return -1;
    const int slot = count++;
    names_[index(type)][slot] = name;
    first_slots_[index(type)].try_emplace(std::string(name), slot);
    in_use_[index(type)][slot] = true;
    return slot;
}

void VariableStore::clear_store()
{
    for (auto& table : in_use_)
        table.fill(false);
    int_values.fill(0);
    float_values.fill(0.0f);
    bool_values.fill(0);
}

int VariableStore::search(std::string_view name, TypeCode type, bool in_use_only) const
{
    const int t = index(type);
    const auto first = first_slots_[t].find(name);
    if (first == first_slots_[t].end())
        return -1;
    if (!in_use_only || in_use_[t][first->second])
        return first->second;
    for (int slot = first->second + 1; slot < counts_[t]; ++slot)
        if ((!in_use_only || in_use_[t][slot]) && names_[t][slot] == name)
            return slot;
    return -1;
}

TypeCode VariableStore::typ(std::string_view name) const
{
    for (TypeCode type : { type_int, type_float, type_bool })
        if (search(name, type, true) >= 0)
            return type;
    return type_none;
}

std::int32_t VariableStore::daj_int(std::string_view name) const
{
    const int slot = daj_poz(name, type_int);
    return slot < 0 ? 0 : int_values[slot];
}

double VariableStore::daj_float(std::string_view name) const
{
    const int slot = daj_poz(name, type_float);
    return slot < 0 ? 0.0 : float_values[slot];
}

bool VariableStore::daj_bool(std::string_view name) const
{
    const int slot = daj_poz(name, type_bool);
    return slot >= 0 && bool_values[slot] != 0;
}

int VariableStore::daj_poz(std::string_view name, TypeCode type) const
{
    if (type < type_int || type > type_bool)
        return -1;
    return search(name, type, true);
}

int VariableStore::find_name(std::string_view name, TypeCode type) const
{
    return search(name, type, false);
}

} // namespace tarvik

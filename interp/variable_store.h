#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tarvik {

// Type codes of the store.
enum TypeCode : int { type_int = 1, type_float = 2, type_bool = 3, type_none = 4 };

// Three tables of 100 slots, one per type: names, values and the slots in use.
// The checker fills the names and uses them as its symbol table. A run keeps
// those names, so every variable has the slot the check gave it; clear_store
// takes all slots out of use and zeroes the values, and a declaration puts its
// slot back in use. A slot out of use always holds 0, 0.0 or false.
class VariableStore {
public:
    static constexpr int capacity = 100;

    // Symbol table: empties all names; the counts become 0.
    void clear_names();
    // Appends a name to the table of `type` and puts its slot in use. Returns
    // the slot, or -1 when the table is full.
    int append_name(TypeCode type, std::string_view name);

    // Takes every slot out of use and zeroes every value; the names stay.
    void clear_store();
    // Puts a slot in use, as an executed declaration does.
    void declare(TypeCode type, int slot) { in_use_[index(type)][slot] = true; }
    bool in_use(TypeCode type, int slot) const { return in_use_[index(type)][slot]; }

    // Lookups over the slots in use, slot 0 upward; the first match decides.
    TypeCode typ(std::string_view name) const;
    std::int32_t daj_int(std::string_view name) const;
    double daj_float(std::string_view name) const;
    bool daj_bool(std::string_view name) const;
    // Slot of the name in the table of `type`, or -1 when it is not there.
    int daj_poz(std::string_view name, TypeCode type) const;
    // Slot of the name among all appended names of `type`, in use or not.
    int find_name(std::string_view name, TypeCode type) const;

    int count(TypeCode type) const { return counts_[index(type)]; }

    std::array<std::int32_t, capacity> int_values {};
    std::array<float, capacity> float_values {};
    std::array<std::uint8_t, capacity> bool_values {};

private:
    static int index(TypeCode type) { return static_cast<int>(type) - 1; }
    int search(std::string_view name, TypeCode type, bool in_use_only) const;

    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view> {}(name); }
    };
    // First slot of every appended name, per type, so lookups need not scan.
    using FirstSlots = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;

    std::array<std::array<std::string, capacity>, 3> names_ {};
    std::array<FirstSlots, 3> first_slots_ {};
    std::array<std::array<bool, capacity>, 3> in_use_ {};
    std::array<int, 3> counts_ {};
};

} // namespace tarvik

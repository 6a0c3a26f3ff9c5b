/*
 * Checks a store that keeps a separate table of names and values for each type and finds variables
 * by name. Names are added with append_name, which returns the slot, and values are written
 * straight into the arrays at that slot. Clearing the store puts names out of use but keeps their
 * slots, which declare brings back, whereas clear_names empties the tables.
 */
#include "interp/variable_store.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(VariableStore, LookupsAfterClearing)
{
    VariableStore store;
    store.append_name(type_int, "a");
    store.int_values[0] = 5;
    // The 5 written above must not show through: an unknown name reads as type_none and as zero or
    // false.
    store.clear_store();
    EXPECT_EQ(store.typ("a"), type_none);
    EXPECT_EQ(store.daj_int("a"), 0);
    EXPECT_EQ(store.daj_float("a"), 0.0);
    EXPECT_FALSE(store.daj_bool("a"));
}

TEST(VariableStore, NamesAreExactAndTablesSeparate)
{
    VariableStore store;
    store.append_name(type_int, "a");
    store.append_name(type_float, "ab");
    store.float_values[0] = 1.5f;
    EXPECT_EQ(store.typ("a"), type_int);
    EXPECT_EQ(store.typ("A"), type_none);
    EXPECT_EQ(store.typ("ab"), type_float);
    EXPECT_EQ(store.typ("abc"), type_none);
    // A value is looked up in the table of the type asked for and is not converted, so the int a
    // reads as 0.0 here.
    EXPECT_EQ(store.daj_float("a"), 0.0);
    EXPECT_EQ(store.daj_float("ab"), 1.5);
    EXPECT_EQ(store.daj_int("ab"), 0);
}

TEST(VariableStore, FirstSlotOfRepeatedNameDecides)
{
    VariableStore store;
    // The name d takes slots 2 and 5, which hold 7 and 9 below; lookups must settle on slot 2.
    for (const char* name : { "x", "y", "d", "z", "w", "d" })
        store.append_name(type_int, name);
    store.int_values[2] = 7;
    store.int_values[5] = 9;
    EXPECT_EQ(store.daj_poz("d", type_int), 2);
    EXPECT_EQ(store.daj_int("d"), 7);
}

TEST(VariableStore, LowerTypeCodeWinsAndBoolReads)
{
    VariableStore store;
    store.append_name(type_float, "n");
    // The float n was added first, yet the int is reported: the order of type codes decides, not
    // the order of adding.
    store.append_name(type_int, "n");
    EXPECT_EQ(store.typ("n"), type_int);
    store.append_name(type_bool, "b");
    store.bool_values[0] = 1;
    EXPECT_EQ(store.typ("b"), type_bool);
    EXPECT_TRUE(store.daj_bool("b"));
}

TEST(VariableStore, DeclarationPutsKeptNameBackInUse)
{
    VariableStore store;
    const int slot = store.append_name(type_float, "f");
    store.clear_store();
    // find_name still sees a name that is out of use, while daj_poz gives -1 until it is declared
    // again.
    EXPECT_EQ(store.find_name("f", type_float), slot);
    EXPECT_EQ(store.daj_poz("f", type_float), -1);
    store.declare(type_float, slot);
    EXPECT_EQ(store.daj_poz("f", type_float), slot);
}

TEST(VariableStore, HoldsOneHundredNamesPerType)
{
    VariableStore store;
    for (int k = 0; k < VariableStore::capacity; ++k)
        ASSERT_EQ(store.append_name(type_bool, "b" + std::to_string(k)), k);
    // A full table refuses the name with -1 and leaves no trace of it; the int table still has
    // room.
    EXPECT_EQ(store.append_name(type_bool, "extra"), -1);
    EXPECT_EQ(store.typ("extra"), type_none);
    EXPECT_EQ(store.append_name(type_int, "i"), 0);
    store.clear_names();
    EXPECT_EQ(store.count(type_bool), 0);
    EXPECT_EQ(store.typ("b0"), type_none);
}

} // namespace
} // namespace tarvik

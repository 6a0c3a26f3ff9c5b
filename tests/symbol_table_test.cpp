/*
 * Checks which names a symbol table accepts and which slots it gives them, then how a variable
 * store tracks the slots in use. A Symbol, a type with a slot number, joins the two: the table
 * hands it out for a name, and the store takes it to mark that slot as used.
 */
#include "analysis/symbol_table.h"
#include "interp/variable_store.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(SymbolTable, NamesAreExactAndSlotsCountPerType)
{
    SymbolTable symbols;
    EXPECT_EQ(symbols.declare(type_int, "a"), SymbolTable::Declared::added);
    EXPECT_EQ(symbols.declare(type_float, "ab"), SymbolTable::Declared::added);
    EXPECT_EQ(symbols.declare(type_int, "b"), SymbolTable::Declared::added);
    EXPECT_EQ(symbols.find("a").type, type_int);
    // b is the second int, so it gets slot 1; ab is the first float, so it gets 0 although it was
    // declared between a and b.
    EXPECT_EQ(symbols.find("b").slot, 1);
    EXPECT_EQ(symbols.find("ab").slot, 0);
    EXPECT_EQ(symbols.type_of("A"), type_none);
    EXPECT_EQ(symbols.type_of("abc"), type_none);
    EXPECT_EQ(symbols.name(symbols.find("ab")), "ab");
    ASSERT_EQ(symbols.in_order().size(), 3u);
    EXPECT_EQ(symbols.in_order()[1].type, type_float);
}

TEST(SymbolTable, NameHasOneTypeAndTypesHoldOneHundred)
{
    SymbolTable symbols;
    EXPECT_EQ(symbols.declare(type_float, "n"), SymbolTable::Declared::added);
    EXPECT_EQ(symbols.declare(type_int, "n"), SymbolTable::Declared::exists);
    EXPECT_EQ(symbols.type_of("n"), type_float);
    for (int k = 0; k < SymbolTable::capacity; ++k)
        ASSERT_EQ(symbols.declare(type_bool, "b" + std::to_string(k)), SymbolTable::Declared::added);
    EXPECT_EQ(symbols.declare(type_bool, "extra"), SymbolTable::Declared::full);
    // No bool fits any more, yet a known name still answers exists: being declared already counts
    // before being full.
    EXPECT_EQ(symbols.declare(type_bool, "b7"), SymbolTable::Declared::exists);
    EXPECT_EQ(symbols.type_of("extra"), type_none);
    EXPECT_EQ(symbols.declare(type_int, "i"), SymbolTable::Declared::added);
    EXPECT_EQ(symbols.count(type_bool), SymbolTable::capacity);
}

TEST(VariableStore, DeclarationPutsSlotInUseAndClearingTakesAllOut)
{
    VariableStore store;
    const Symbol f { type_float, 3 };
    EXPECT_EQ(store.type_now(f), type_none);
    store.declare(f);
    store.float_values[3] = 1.5f;
    EXPECT_EQ(store.type_now(f), type_float);
    // The same slot number under another type stays out of use.
    EXPECT_EQ(store.type_now(Symbol { type_int, 3 }), type_none);
    EXPECT_EQ(store.type_now(Symbol {}), type_none);
    store.clear();
    EXPECT_EQ(store.type_now(f), type_none);
    EXPECT_EQ(store.float_values[3], 0.0f);
}

} // namespace
} // namespace tarvik

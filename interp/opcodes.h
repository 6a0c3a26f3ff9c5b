#pragma once

#include <cstdint>

namespace tarvik {

// Every opcode of the code a run executes, in order: first the steps of
// arithmetic chains (grouped: a constant operand, then an int variable, then
// in float chains a float variable), then the statement steps. The list is
// written once so that the opcodes and the interpreter's dispatch table agree.
#define TARVIK_OPCODES(X)                                                                                   \
    X(int_load_const) X(int_load_var) X(int_mul_const) X(int_mul_var) X(int_div_const) X(int_div_var)      \
    X(int_div_positive) X(int_div_negative)                                                               \
    X(int_add_term) X(int_sub_term) X(int_add_const) X(int_add_var) X(int_sub_const) X(int_sub_var)        \
    X(float_load_const) X(float_load_int) X(float_load_float) X(float_mul_const) X(float_mul_int)          \
    X(float_mul_float) X(float_div_const) X(float_div_int) X(float_div_float) X(float_add_term)            \
    X(float_sub_term) X(float_add_const) X(float_add_int) X(float_add_float) X(float_sub_const)            \
    X(float_sub_int) X(float_sub_float)                                                                   \
    X(int_const_mul_var) X(int_var_mul_var) X(int_const_div_var) X(int_var_div_var)                       \
    X(float_const_mul_int) X(float_const_mul_float) X(float_const_div_int) X(float_const_div_float)       \
    X(float_int_mul_int) X(float_int_mul_float) X(float_int_div_int) X(float_int_div_float)               \
    X(float_float_mul_int) X(float_float_mul_float) X(float_float_div_int) X(float_float_div_float)       \
    X(declaration) X(int_chain_begin) X(int_chain_begin_const) X(int_chain_begin_var)                     \
    X(float_chain_begin) X(float_chain_begin_const) X(float_chain_begin_int) X(float_chain_begin_float)    \
    X(int_chain_begin_declared) X(int_chain_begin_const_declared) X(int_chain_begin_var_declared)         \
    X(float_chain_begin_declared) X(float_chain_begin_const_declared) X(float_chain_begin_int_declared)    \
    X(float_chain_begin_float_declared) X(int_chain_store) X(float_chain_store)                           \
    X(int_add_term_store) X(int_sub_term_store) X(float_add_term_store) X(float_sub_term_store)           \
    X(assignment) X(int_increase) X(if_chain_begin_number) X(if_chain_begin_int) X(if_chain_begin_float)   \
    X(if_chain_test) TARVIK_FAMILY(X, if_chain) TARVIK_FAMILY(X, if_chain_term)                          \
    X(if_test) X(if_compare_const) X(if_compare_int) X(if_compare_float)                                  \
    TARVIK_FAMILY(X, if_int_const) TARVIK_FAMILY(X, if_float_const)                                       \
    X(for_start) X(for_next) TARVIK_FAMILY(X, for_next_const) TARVIK_FAMILY(X, for_next_var)              \
    X(for_init) X(for_test) X(for_update) X(cout) X(cin) X(fail) X(end)

// The comparisons, in the order of Comparison, with their operators. A family
// of opcodes has one opcode per comparison, in the same order.
#define TARVIK_COMPARISONS(X) X(equal, ==) X(not_equal, !=) X(less, <) X(greater, >) X(less_equal, <=) X(greater_equal, >=)
#define TARVIK_FAMILY(X, family)                                                                            \
    X(family##_equal) X(family##_not_equal) X(family##_less) X(family##_greater) X(family##_less_equal)      \
    X(family##_greater_equal)

#define TARVIK_OPCODE_ENUMERATOR(name) name,
enum Opcode : std::uint8_t { TARVIK_OPCODES(TARVIK_OPCODE_ENUMERATOR) };
#undef TARVIK_OPCODE_ENUMERATOR

} // namespace tarvik

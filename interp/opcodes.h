#pragma once

#include "interp/program.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

namespace tarvik {

// Every opcode of the code a run executes, each with what it does. The list
// is written once: the Opcode enumeration, the interpreter's dispatch table
// and the tables below are generated from it. Operands are Instruction's
// fields; "node" is `value` as the index of the statement's node in the
// Program, "jump" leads past the body when a test fails.
// clang-format off
#define TARVIK_OPCODES(X)                                                                                   \
    /* The steps of a chain (see ChainBuilder): `term` and `sum` in registers. */                           \
    X(int_load_const)      /* term = value */                                                               \
    X(int_load_var)        /* term = the int variable `slot` */                                             \
    X(int_mul_const)       /* term *= value, wrapping */                                                    \
    X(int_mul_var)         /* term *= variable `slot`, wrapping */                                          \
    X(int_div_const)       /* term /= value, 0 or -1: a failed division is reported */                      \
    X(int_div_var)         /* term /= variable `slot`, reported when it fails */                            \
    X(int_div_positive)    /* term /= d > 0 as term * m >> k: value m, slot k (see ChainBuilder) */         \
    X(int_div_negative)    /* the same for d < -1, negated */                                               \
    X(int_add_term)        /* sum += term */                                                                \
    X(int_sub_term)        /* sum -= term */                                                                \
    X(int_add_const)       /* sum += value: a term of one number */                                         \
    X(int_add_var)         /* sum += variable `slot`: a term of one variable */                             \
    X(int_sub_const)       /* sum -= value */                                                               \
    X(int_sub_var)         /* sum -= variable `slot` */                                                     \
    /* Float chains, in single precision; an int variable is read as a float. */                          \
    X(float_load_const)    /* term = float_value */                                                         \
    X(float_load_int)      /* term = int variable `slot` */                                                 \
    X(float_load_float)    /* term = float variable `slot` */                                               \
    X(float_mul_const) X(float_mul_int) X(float_mul_float) /* term *= the operand */                        \
    X(float_div_const) X(float_div_int) X(float_div_float) /* term /= the operand */                        \
    X(float_add_term)      /* sum += term */                                                                \
    X(float_sub_term)      /* sum -= term */                                                                \
    X(float_add_const) X(float_add_int) X(float_add_float) /* sum += the operand */                         \
    X(float_sub_const) X(float_sub_int) X(float_sub_float) /* sum -= the operand */                         \
    /* A term's first two operands in one step: the first a number (value,   */                            \
    /* float_value) or a variable (left), times or over a variable (slot).   */                            \
    X(int_const_mul_var) X(int_var_mul_var) X(int_const_div_var) X(int_var_div_var)                        \
    X(int_var_mul_const)   /* term = variable `left` * value */                                             \
    X(int_var_div_positive) X(int_var_div_negative) /* term = variable `left` / d, as int_div_positive */    \
                                                    /* and int_div_negative */                               \
    /* A quotient times the next instruction's operand, which is then passed over: */                       \
    /* `x / d * d`, the remainder's idiom. A failed division goes on with that next one. In a plain */       \
    /* run's code, a form of each that also does the store after it (int_add_term_store or */                \
    /* int_sub_term_store), passed over too. */                                                             \
    TARVIK_QUOTIENT_PRODUCTS(X, ) TARVIK_QUOTIENT_PRODUCTS(X, _add_store)                                   \
    TARVIK_QUOTIENT_PRODUCTS(X, _sub_store)                                                                 \
    /* The pairs of two variables, after adding the term before to the sum, or subtracting it. */            \
    X(int_add_then_const_mul_var) X(int_add_then_var_mul_var) X(int_add_then_const_div_var)                 \
    X(int_add_then_var_div_var) X(int_sub_then_const_mul_var) X(int_sub_then_var_mul_var)                   \
    X(int_sub_then_const_div_var) X(int_sub_then_var_div_var)                                               \
    X(float_const_mul_int) X(float_const_mul_float) X(float_const_div_int) X(float_const_div_float)        \
    X(float_int_mul_int) X(float_int_mul_float) X(float_int_div_int) X(float_int_div_float)                \
    X(float_float_mul_int) X(float_float_mul_float) X(float_float_div_int) X(float_float_div_float)        \
    /* Statements. */                                                                                       \
    X(declaration)         /* node: Declaration */                                                          \
    TARVIK_CHAIN_BEGINS(X, )          /* slot: the target; jump: past the store when it is not in use; */   \
                                      /* the first operand in value, left, or left then value's slot */     \
    TARVIK_CHAIN_BEGINS(X, _declared) /* the same for a target declared for certain, not tested */          \
    X(int_chain_store)     /* variable `slot` = sum */                                                      \
    X(float_chain_store)   /* variable `slot` = sum */                                                      \
    TARVIK_SUM_STEPS(X, _store) /* a chain's last step and its store: variable `slot` = the sum it makes */  \
                                /* (an operand's variable in `left`) */                                     \
    X(assignment)          /* node: an Assignment of the other kinds */                                     \
    X(int_increase)        /* ++, --, += and -= of an int constant value to a target `slot` declared   */   \
                           /* for certain */                                                                \
    X(if_chain_begin_number) /* compared = float_value: a condition's left side, its right side's */        \
    X(if_chain_begin_int)    /* chain follows; compared = int variable `left` */                            \
    X(if_chain_begin_float)  /* compared = float variable `left` */                                         \
    X(if_chain_test)       /* node: IfStatement; compared against sum by a comparison of no family */       \
    TARVIK_FAMILY(X, if_chain)      /* compared against sum; jump */                                        \
    TARVIK_FAMILY(X, if_chain_term) /* compared against sum + term, the right side's last term; jump */     \
    /* A plain run's condition whose right side is one term, in float_term from the steps before it: */     \
    /* float_value, int variable `left` or float variable `left` against it; jump. */                        \
    TARVIK_FAMILY(X, if_number_term) TARVIK_FAMILY(X, if_int_term) TARVIK_FAMILY(X, if_float_term)           \
    /* The same, when the body adds `value` to the int variable `slot` declared for certain: the test and */ \
    /* the body in one instruction. */                                                                      \
    TARVIK_FAMILY(X, if_number_term_increase) TARVIK_FAMILY(X, if_int_term_increase)                        \
    TARVIK_FAMILY(X, if_float_term_increase)                                                                \
    X(if_test)             /* node: IfStatement of a bool form; jump */                                     \
    X(if_compare_const)    /* node: IfStatement whose right side is one number, float_value; jump */        \
    X(if_compare_int)      /* the same with an int variable `slot` on the right */                          \
    X(if_compare_float)    /* the same with a float variable `slot` on the right */                         \
    TARVIK_FAMILY(X, if_int_const)   /* int variable `left` against float_value; jump */                    \
    TARVIK_FAMILY(X, if_float_const) /* float variable `left` against float_value; jump */                  \
    /* A plain run's loop: its start, and its backward jump, budgeted. */                                   \
    X(for_start)           /* node: ForStatement; init and test; jump: past the loop */                     \
    X(for_next)            /* node: ForStatement; update and test; jump: the body */                        \
    TARVIK_FAMILY(X, for_next_const) /* the same for an int counter `slot` declared for certain, stepped */ \
                                     /* by `amount` (+1 or -1), and a test of int variable `left` */        \
                                     /* against value */                                                    \
    TARVIK_FAMILY(X, for_next_var)   /* the same against the int variable whose slot is value */            \
    /* A plain run's pass that ends with one of the steps below: the step, then at once the loop's next */ \
    /* pass after it, of one of the kinds below, which stays for the jumps that lead to it. */             \
    TARVIK_PASS_ENDS(TARVIK_JOINED_PASS_END, X)                                                           \
    /* A stepped run's loop: init; test (jump: past the loop); body; update */                              \
    /* (jump: the test, budgeted). node: ForStatement. */                                                   \
    X(for_init) X(for_test) X(for_update)                                                                   \
    X(cout)                /* node: CoutStatement */                                                        \
    X(cin)                 /* node: index into cins */                                                      \
    X(fail)                /* node: index into failures: the run is abandoned */                            \
    X(end)                 /* the run's end */

// The beginnings of a chain's store: the sum 0, or a first term of one
// operand (value, float_value: the number plus 0, or a variable `left`).
#define TARVIK_CHAIN_BEGINS(X, suffix)                                                                      \
    X(int_chain_begin##suffix) X(int_chain_begin_const##suffix) X(int_chain_begin_var##suffix)            \
    X(int_chain_begin_var_add_var##suffix) X(int_chain_begin_var_sub_var##suffix)                          \
    X(float_chain_begin##suffix) X(float_chain_begin_const##suffix) X(float_chain_begin_int##suffix)       \
    X(float_chain_begin_float##suffix)

// The quotients of a variable times an operand.
#define TARVIK_QUOTIENT_PRODUCTS(X, suffix)                                                                 \
    X(int_var_div_var_then_mul_var##suffix) X(int_var_div_positive_then_mul_const##suffix)                  \
    X(int_var_div_negative_then_mul_const##suffix)

// The steps that end a loop's pass most often, each with the kinds of the next
// pass a plain run's code joins to it: `Y(A, step, next_pass)` for each pair.
#define TARVIK_PASS_ENDS(Y, A)                                                                              \
    TARVIK_NEXT_PASSES(Y, A, int_chain_store) TARVIK_NEXT_PASSES(Y, A, float_chain_store)                  \
    TARVIK_NEXT_PASSES(Y, A, int_add_term_store) TARVIK_NEXT_PASSES(Y, A, int_sub_term_store)              \
    TARVIK_NEXT_PASSES(Y, A, float_add_term_store) TARVIK_NEXT_PASSES(Y, A, int_add_const_store)           \
    TARVIK_NEXT_PASSES(Y, A, int_add_var_store) TARVIK_NEXT_PASSES(Y, A, int_increase)                     \
    TARVIK_NEXT_PASSES(Y, A, int_var_div_var_then_mul_var_sub_store)                                        \
    TARVIK_NEXT_PASSES(Y, A, int_var_div_positive_then_mul_const_sub_store)                                 \
    TARVIK_FAMILY_PASS_ENDS(Y, A, if_number_term_increase) TARVIK_FAMILY_PASS_ENDS(Y, A, if_int_term_increase) \
    TARVIK_FAMILY_PASS_ENDS(Y, A, if_float_term_increase)
#define TARVIK_FAMILY_PASS_ENDS(Y, A, family)                                                               \
    TARVIK_NEXT_PASSES(Y, A, family##_equal) TARVIK_NEXT_PASSES(Y, A, family##_not_equal)                  \
    TARVIK_NEXT_PASSES(Y, A, family##_less) TARVIK_NEXT_PASSES(Y, A, family##_greater)                     \
    TARVIK_NEXT_PASSES(Y, A, family##_less_equal) TARVIK_NEXT_PASSES(Y, A, family##_greater_equal)
#define TARVIK_NEXT_PASSES(Y, A, step)                                                                      \
    Y(A, step, for_next_const_less) Y(A, step, for_next_const_less_equal) Y(A, step, for_next_var_less)    \
    Y(A, step, for_next_var_less_equal)
#define TARVIK_JOINED_PASS_END(X, step, next_pass) X(step##_then_##next_pass)

// The steps that add a term to the sum, or subtract it, which can end a chain.
#define TARVIK_SUM_STEPS(X, suffix)                                                                         \
    X(int_add_term##suffix) X(int_sub_term##suffix) X(float_add_term##suffix) X(float_sub_term##suffix)    \
    X(int_add_const##suffix) X(int_add_var##suffix) X(int_sub_const##suffix) X(int_sub_var##suffix)        \
    X(float_add_const##suffix) X(float_add_int##suffix) X(float_add_float##suffix)                         \
    X(float_sub_const##suffix) X(float_sub_int##suffix) X(float_sub_float##suffix)

// The comparisons, in the order of Comparison, with their operators. A family
// has one opcode per comparison, in the same order.
#define TARVIK_COMPARISONS(X) X(equal, ==) X(not_equal, !=) X(less, <) X(greater, >) X(less_equal, <=) X(greater_equal, >=)
#define TARVIK_FAMILY(X, family)                                                                            \
    X(family##_equal) X(family##_not_equal) X(family##_less) X(family##_greater) X(family##_less_equal)      \
    X(family##_greater_equal)
// clang-format on

#define TARVIK_OPCODE_ENUMERATOR(name) name,
enum Opcode : std::uint16_t { TARVIK_OPCODES(TARVIK_OPCODE_ENUMERATOR) };

// The opcode of a family for a comparison, or none for Comparison::other.
struct Family {
    Opcode by_comparison[static_cast<std::size_t>(Comparison::other)];
    std::optional<Opcode> operator()(Comparison comparison) const
    {
        if (comparison == Comparison::other)
            return std::nullopt;
        return by_comparison[static_cast<std::size_t>(comparison)];
    }
};
#define TARVIK_FAMILY_TABLE(family) Family { { TARVIK_FAMILY(TARVIK_OPCODE_ENUMERATOR, family) } }
inline constexpr Family if_chain_family = TARVIK_FAMILY_TABLE(if_chain);
inline constexpr Family if_chain_term_family = TARVIK_FAMILY_TABLE(if_chain_term);
inline constexpr Family if_number_term_family = TARVIK_FAMILY_TABLE(if_number_term);
inline constexpr Family if_int_term_family = TARVIK_FAMILY_TABLE(if_int_term);
inline constexpr Family if_float_term_family = TARVIK_FAMILY_TABLE(if_float_term);
inline constexpr Family if_number_term_increase_family = TARVIK_FAMILY_TABLE(if_number_term_increase);
inline constexpr Family if_int_term_increase_family = TARVIK_FAMILY_TABLE(if_int_term_increase);
inline constexpr Family if_float_term_increase_family = TARVIK_FAMILY_TABLE(if_float_term_increase);
inline constexpr Family if_int_const_family = TARVIK_FAMILY_TABLE(if_int_const);
inline constexpr Family if_float_const_family = TARVIK_FAMILY_TABLE(if_float_const);
inline constexpr Family for_next_const_family = TARVIK_FAMILY_TABLE(for_next_const);
inline constexpr Family for_next_var_family = TARVIK_FAMILY_TABLE(for_next_var);
#undef TARVIK_FAMILY_TABLE
#undef TARVIK_OPCODE_ENUMERATOR

// A chain begin's form for a target declared for certain.
constexpr Opcode declared_form(Opcode begin)
{
    switch (begin) {
#define TARVIK_DECLARED_FORM(name)                                                                           \
    case name: return name##_declared;
        TARVIK_CHAIN_BEGINS(TARVIK_DECLARED_FORM, )
#undef TARVIK_DECLARED_FORM
    default: return begin;
    }
}

// A chain's last step with its store, when it has one.
constexpr std::optional<Opcode> stored_form(Opcode last)
{
    switch (last) {
#define TARVIK_STORED_FORM(name)                                                                             \
    case name: return name##_store;
        TARVIK_SUM_STEPS(TARVIK_STORED_FORM, )
#undef TARVIK_STORED_FORM
    default: return std::nullopt;
    }
}

// A quotient times an operand, with the store that follows it
// (int_add_term_store or int_sub_term_store), when it has that form.
constexpr std::optional<Opcode> stored_product(Opcode product, Opcode store)
{
    if (store != int_add_term_store && store != int_sub_term_store)
        return std::nullopt;
    const bool adds = store == int_add_term_store;
    switch (product) {
#define TARVIK_STORED_PRODUCT(name)                                                                          \
    case name: return adds ? name##_add_store : name##_sub_store;
        TARVIK_QUOTIENT_PRODUCTS(TARVIK_STORED_PRODUCT, )
#undef TARVIK_STORED_PRODUCT
    default: return std::nullopt;
    }
}

// Whether a step is a quotient product with its store, which passes over the
// two steps after it.
constexpr bool passes_over_its_store(Opcode step)
{
    switch (step) {
#define TARVIK_STORED_PRODUCTS(name)                                                                         \
    case name##_add_store:                                                                                   \
    case name##_sub_store: return true;
        TARVIK_QUOTIENT_PRODUCTS(TARVIK_STORED_PRODUCTS, )
#undef TARVIK_STORED_PRODUCTS
    default: return false;
    }
}

// A pass's last step joined to the loop's next pass after it, when the two
// have that form.
constexpr std::optional<Opcode> joined_pass_end(Opcode step, Opcode next_pass)
{
#define TARVIK_JOINED_FORM(unused, end, next)                                                                \
    if (step == end && next_pass == next)                                                                    \
        return end##_then_##next;
    TARVIK_PASS_ENDS(TARVIK_JOINED_FORM, _)
#undef TARVIK_JOINED_FORM
    return std::nullopt;
}

// A test of one term's form with the increase of its body, when it has one.
constexpr std::optional<Opcode> increasing_form(Opcode test)
{
    constexpr std::pair<Family, Family> forms[] = {
        { if_number_term_family, if_number_term_increase_family },
        { if_int_term_family, if_int_term_increase_family },
        { if_float_term_family, if_float_term_increase_family },
    };
    for (const auto& [plain, increasing] : forms)
        for (std::size_t k = 0; k < std::size(plain.by_comparison); ++k)
            if (plain.by_comparison[k] == test)
                return increasing.by_comparison[k];
    return std::nullopt;
}

} // namespace tarvik

#pragma once

#include "interp/opcodes.h"
#include "interp/program.h"

#include <cstdint>
#include <vector>

namespace tarvik {

// One instruction of the flat form a run executes: the steps of chains (see
// ChainBuilder), and the statement steps below. Blocks, bodies and
// loops become jumps, so a run never recurses however deep the nesting. An if
// or for that enters a block body sets `running`, as entering a block does.
// Chain steps beside those that load or apply one operand:
//   int_const_mul_var ... float_float_div_float
//                               a term's first two steps: its first operand, a number
//                               (value, float_value) or a variable (left), times or
//                               over a variable (slot)
//   int_div_positive, _negative a division by a constant d other than 0 and -1:
//                               value: the multiplier m, slot: the shift k (see ChainBuilder)
// Statement steps: "node" is the index of the statement's node in the Program.
//   declaration                 node: Declaration
//   int_chain_begin, float_...  slot: the target; jump: past the store when the target is undeclared
//   int_chain_begin_const, _var, float_chain_begin_const, _int, _float
//                               the same with the chain's first term, one number
//                               (value, float_value: the number plus 0) or variable (left)
//   ..._declared                the same seven for a target declared for certain
//                               (see Lowering::block), which they need not test
//   int_chain_store, float_...  slot: the target
//   int_add_term_store, ...     the chain's last step, adding its term, and the store: slot: the target
//   assignment                  node: an Assignment of the other kinds
//   int_increase                ++, --, += and -= of an int constant, to a target declared
//                               for certain (see Lowering::block): slot: the target;
//                               value: the amount added
//   if_chain_begin_number, _int, _float
//                               the left side of a numeric condition: a number
//                               (float_value) or a variable (left); its right side follows
//   if_chain_<comparison>       the test of the left side against the right side's
//                               sum; jump: past the body when false
//   if_chain_term_<comparison>  the same, adding the right side's last term to its sum
//   if_chain_test, if_test      the same with a comparison of no family, and the bool
//                               forms; node: IfStatement; jump as above
//   if_int_const_<comparison>, if_float_const_<comparison>
//                               an int or float variable (left) against a number
//                               (float_value); jump as above
//   if_compare_const, _int, _float
//                               node: IfStatement of another form whose right side is
//                               one number (float_value) or variable (slot); jump as above
//   for_start                   node: ForStatement; initialises and tests; jump: past the loop
//   for_next                    node: ForStatement; updates and tests; jump: the body
//   for_next_const_<comparison>, for_next_var_<comparison>
//                               the same for an int counter declared for certain and
//                               stepped by ++ or -- (slot, amount: +1 or -1), and a test
//                               of an int variable (left) against an int constant
//                               (value) or variable (value: its slot)
//   for_init, for_test,         the same loop in steps, in the code of a stepped run:
//   for_update                  init; test (jump: past the loop); body; update (jump: the test)
//   cout, cin, fail             node: CoutStatement, index into cins, index into failures
// Opcodes are chosen here only: the run form names no opcode.
struct Instruction {
    Opcode op;
    bool enters_block { false }; // if and for: the body is a block
    std::int16_t slot { 0 };
    std::int16_t left { 0 };   // a second variable: a test's left side, a chain's first operand
    std::int16_t amount { 0 }; // a fused loop's step
    std::int16_t weight { 0 }; // for_next...: the body's length, the work of a pass; a step's beginning: its work
    std::int32_t value { 0 };  // a chain step's constant, or a statement's node index
    float float_value { 0.0f };
    std::int32_t jump { 0 };
    // For a statement that stands in a block: where the block ends, to go to
    // when `running` is found cleared before it. -1 for the one assignment of
    // an if or for body, which is run whatever `running` says.
    std::int32_t exit { -1 };
    std::int32_t site { -1 }; // in a stepped run's code: the step this instruction begins
    // The interpreter's own, set when a run starts: where its handler is, so
    // that each step jumps straight to the next one's, and where `jump` leads.
    const void* handler { nullptr };
    const Instruction* target { nullptr };
};

// Where a step of a stepped run begins: one executed statement, an if's test,
// or a for's init, test or update.
struct StepSite {
    enum Kind : std::uint8_t { statement, if_test, for_init, for_test, for_update } kind { statement };
    TokenSpan span; // the step's tokens
    // What the step weighs in a stepped run's budget: its instructions, so
    // that a chain costs its length, and a cout also its items (in the
    // budget, at most INT16_MAX).
    std::uint32_t work { 1 };
};

enum class RunMode : std::uint8_t { plain, stepped };

struct Code {
    std::vector<Instruction> instructions;
    std::vector<StepSite> sites; // a stepped run's steps
    // Per instruction: the statement it belongs to (for a loop's fused steps,
    // the init or the update), to say where a run-time error happened.
    std::vector<TokenSpan> spans;
};

// The code of a program: loops fused into two instructions for a plain run,
// or in steps, every step marked with its site, for a stepped one.
Code lower(const Program& program, RunMode mode);

} // namespace tarvik

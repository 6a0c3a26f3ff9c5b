#pragma once

#include "interp/opcodes.h"
#include "interp/program.h"

#include <cstdint>
#include <vector>

namespace tarvik {

// One instruction of the flat form a run executes: an opcode (opcodes.h
// says what each does with the fields below) and its operands. Blocks,
// bodies and loops become jumps, so a run never recurses however deep the
// nesting. An if or for that enters a block body sets `running`, as entering
// a block does. Opcodes are chosen here only: the run form names no opcode.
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

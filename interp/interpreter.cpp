#include "interp/run.h"

#include "analysis/conversions.h"
#include "analysis/messages.h"
#include "interp/code.h"
#include "interp/int_arithmetic.h"
#include "interp/opcodes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <type_traits>

namespace tarvik {
namespace {

// The way out of a run that abandons the rest of it.
struct Abandoned {
    std::string text;
};
Abandoned abandoned(Message message, std::string_view token = {}) { return { format_message(message, token) }; }

template <typename Number>
inline bool compare(Comparison comparison, Number left, Number right)
{
    switch (comparison) {
    case Comparison::equal: return left == right;
    case Comparison::not_equal: return left != right;
    case Comparison::less: return left < right;
    case Comparison::greater: return left > right;
    case Comparison::less_equal: return left <= right;
    case Comparison::greater_equal: return left >= right;
    case Comparison::other: break;
    }
    return false;
}

// A loop's test, prepared when the loop starts. Both sides read as the type
// they were declared with; integers compare as integers, anything else as
// exact values. An int against a whole-number bound compares as integers.
struct LoopTest {
    enum Kind { int_variable, int_constant, exact } kind { exact };
    Comparison comparison { Comparison::other };
    const std::int32_t* left_int { nullptr };
    const std::int32_t* bound_int { nullptr };
    std::int32_t bound_constant { 0 };
};

// The kind of update value, fixed when the loop starts.
enum class UpdateValue { int_variable, float_variable, number, invalid };

// What a loop reads once, when it starts. Its pointers point into the run's
// own store, and `bound` may point at its own test's constant.
struct Loop {
    TypeCode update_type { type_none };
    UpdateValue value_kind { UpdateValue::invalid };
    LoopTest test;
    // An int counter stepped by ++ or -- and tested as an int: the common
    // loop, updated and tested without further dispatch.
    std::int32_t* counter { nullptr };
    std::int32_t step { 0 };
    const std::int32_t* bound { nullptr };
};

// How a run is executed: plain; plain but counting its steps as a stepped run
// does, to stop exactly at a limit; or stepped, step by step, for observers.
enum class Execution : std::uint8_t { plain, counted, stepped };

// How a stepped run resumes at the instruction it paused on.
enum class Resume : std::uint8_t {
    fresh,       // ask the observer before the step there begins
    at_step,     // the host knows the step there: begin it without asking
    inside_step, // the step there began (a cin waited for input)
};

} // namespace

// Where a loop's pointers point in the store, as slots (-1: nowhere), so that
// a snapshot restores into any run of the same program.
struct LoopSlots {
    std::ptrdiff_t left { -1 };
    std::ptrdiff_t bound { -1 };
    std::ptrdiff_t counter { -1 };
};

struct Run::Snapshot {
    VariableStore store;
    std::vector<Loop> loops;
    std::vector<LoopSlots> loop_slots;
    std::size_t ip;
    bool running;
    bool error_reported;
    bool finished;
    RunOutcome outcome;
    std::optional<std::size_t> error_at;
    std::uint64_t steps;
    Resume resume;
};

class Interpreter {
public:
    Interpreter(const Program& program, RunOutput& output, RunMode mode)
        : program_(program), code_(lower(program, mode)), output_(output), loops_(program.fors.size())
    {
    }

    // `budget`: a plain or counted run's work, a stepped run's steps;
    // `max_steps`: a counted run's steps in all.
    template <Execution How>
    Pause go(std::int64_t budget, std::uint64_t max_steps, StepObserver* observer)
    {
        if (finished_)
            return Pause::finished;
        if constexpr (How == Execution::stepped) {
            steps_left_ = budget;
            observer_ = observer;
        }
        if constexpr (How == Execution::counted) {
            if (steps_ >= max_steps)
                return Pause::running;
            steps_left_ = static_cast<std::int64_t>(std::min<std::uint64_t>(max_steps - steps_, INT64_MAX));
        }
        try {
            const Pause pause = execute<How>(budget);
            if (pause == Pause::finished)
                finish_step();
            return pause;
        } catch (const Abandoned& a) {
            step_failed_ = true;
            finish_step();
            end(RunOutcome::Status::abandoned, a.text);
            return Pause::finished;
        }
    }

    void provide_input(std::string line) { input_ = std::move(line); }

    void stop()
    {
        if (finished_)
            return;
        output_.append_line(message_template(Message::run_stopped));
        end(RunOutcome::Status::stopped);
    }

    void end_input()
    {
        if (!finished_)
            end(RunOutcome::Status::input_ended);
    }

    bool finished() const { return finished_; }
    const RunOutcome& outcome() const { return outcome_; }
    const VariableStore& store() const { return store_; }
    std::uint64_t steps_done() const { return steps_; }

    std::optional<TokenSpan> error_span() const
    {
        if (!error_at_)
            return std::nullopt;
        return code_.spans[*error_at_];
    }

    const StepSite* next_site() const
    {
        if (finished_)
            return nullptr;
        // The next instruction that begins a step and will run.
        for (std::size_t ip = ip_; ip < code_.instructions.size(); ++ip) {
            const Instruction& in = code_.instructions[ip];
            if (in.site >= 0 && !stopped(in))
                return &code_.sites[static_cast<std::size_t>(in.site)];
            if (in.site >= 0 || in.op == Opcode::end || in.jump != 0 || in.exit >= 0)
                break;
        }
        return nullptr;
    }

    std::shared_ptr<const Run::Snapshot> snapshot() const
    {
        std::vector<LoopSlots> slots;
        slots.reserve(loops_.size());
        const std::int32_t* const ints = store_.int_values.data();
        const auto slot = [ints](const std::int32_t* at) { return at ? at - ints : -1; };
        for (const Loop& loop : loops_)
            slots.push_back({ slot(loop.test.left_int), slot(loop.test.bound_int), slot(loop.counter) });
        return std::make_shared<const Run::Snapshot>(Run::Snapshot { store_, loops_, std::move(slots), ip_, running_, error_reported_,
                                                                     finished_, outcome_, error_at_, steps_, resume_ });
    }

    void restore(const Run::Snapshot& s)
    {
        store_ = s.store;
        loops_ = s.loops;
        std::int32_t* const ints = store_.int_values.data();
        const auto at = [ints](std::ptrdiff_t slot) { return slot < 0 ? nullptr : ints + slot; };
        for (std::size_t k = 0; k < loops_.size(); ++k) {
            Loop& loop = loops_[k];
            loop.test.left_int = at(s.loop_slots[k].left);
            loop.test.bound_int = at(s.loop_slots[k].bound);
            loop.counter = at(s.loop_slots[k].counter);
            if (loop.counter)
                loop.bound = loop.test.kind == LoopTest::int_variable ? loop.test.bound_int : &loop.test.bound_constant;
        }
        ip_ = s.ip;
        running_ = s.running;
        error_reported_ = s.error_reported;
        finished_ = s.finished;
        outcome_ = s.outcome;
        error_at_ = s.error_at;
        steps_ = s.steps;
        resume_ = s.resume;
        current_site_ = -1;
        input_.reset();
    }

private:
    void end(RunOutcome::Status status, std::string text = {})
    {
        finished_ = true;
        outcome_.status = status;
        outcome_.error_text = std::move(text);
        outcome_.error_reported = error_reported_;
    }

    // The run: one dispatch loop over the flat code, from where it last
    // paused. A statement of a block that finds `running` cleared (a run-time
    // error was reported in that block) goes to the end of its block instead.
    // With GCC and Clang the code is threaded: when a run starts, each
    // instruction gets its handler's address and its jump's destination, and
    // each step jumps straight to the next one's handler; elsewhere a switch
    // dispatches. A stepped run's code marks where each
    // step begins (BEGIN_STEP); a plain run pays nothing for it, and a counted
    // run one subtraction: it stops before the step past its limit, and
    // counts a fused loop's init or update with its test as two steps.
    // `work`: a plain or counted run's budget, counted down.
    template <Execution How>
    Pause execute(std::int64_t work)
    {
        constexpr bool Stepped = How == Execution::stepped;
        constexpr bool Counted = How == Execution::counted;
        Instruction* const code = code_.instructions.data();
        // The store is reached through `this`, which saves a register.
        auto& ints = store_.int_values;
        auto& floats = store_.float_values;
        std::int32_t term = 0;
        std::int32_t sum = 0;
        float float_term = 0.0f;
        float float_sum = 0.0f;
        float compared = 0.0f; // the left side of a condition whose right side is a chain
        const Instruction* in = code + ip_; // the instruction being executed
        try {
#define PAUSE(how)                                                                                           \
    do {                                                                                                     \
        ip_ = static_cast<std::size_t>(in - code);                                                           \
        return how;                                                                                          \
    } while (false)
// The values of a chain live in registers only if no call keeps them: every
// call outside a chain is followed by FORGET_CHAIN, which tells the compiler
// that nothing of a chain lives on past it.
#define FORGET_CHAIN                                                                                         \
    term = sum = 0;                                                                                          \
    float_term = float_sum = compared = 0.0f
// `steps` more steps of a counted run, or a pause at its limit.
#define COUNT_STEPS(steps)                                                                                   \
    if constexpr (Counted) {                                                                                 \
        if (!counted(steps))                                                                                 \
            PAUSE(Pause::running);                                                                           \
    }
#define BEGIN_STEP                                                                                           \
    if constexpr (Stepped) {                                                                                 \
        if (!begin_step(*in))                                                                                \
            PAUSE(Pause::running);                                                                           \
        FORGET_CHAIN;                                                                                        \
    }                                                                                                        \
    COUNT_STEPS(1)
#if defined(__GNUC__)
// Keeps a rare branch a branch: a conditional move would put the test in the
// way of the value.
#define KEEP_AS_BRANCH asm volatile("")
#else
#define KEEP_AS_BRANCH
#endif
#if defined(__GNUC__) && !defined(TARVIK_SWITCH_DISPATCH)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic" // labels as values
#define TARVIK_LABEL_ADDRESS(name) &&op_##name,
        static const void* const handlers[] = { TARVIK_OPCODES(TARVIK_LABEL_ADDRESS) };
#undef TARVIK_LABEL_ADDRESS
        if (threaded_for_ != static_cast<int>(How)) {
            for (Instruction& instruction : code_.instructions) {
                instruction.handler = handlers[instruction.op];
                instruction.target = code + instruction.jump;
            }
            threaded_for_ = static_cast<int>(How);
        }
#define OP(name) op_##name:
#define GO_TO(target)                \
    do {                             \
        in = code + (target);        \
        goto* in->handler;           \
    } while (false)
#define JUMP                         \
    do {                             \
        in = in->target;             \
        goto* in->handler;           \
    } while (false)
#define NEXT                         \
    do {                             \
        ++in;                        \
        goto* in->handler;           \
    } while (false)
#define PASS_OVER(count)             \
    do {                             \
        in += (count) + 1;           \
        goto* in->handler;           \
    } while (false)
// On with `next`, the instruction after the `count` passed over, whose
// opcode is known: straight to its handler.
#define GO_ON_WITH(next, count)      \
    do {                             \
        in += (count) + 1;           \
        goto op_##next;              \
    } while (false)
        goto* in->handler;
#else
#define OP(name) case Opcode::name:
#define GO_TO(target)                \
    {                                \
        in = code + (target);        \
        break;                       \
    }
#define JUMP GO_TO(in->jump)
#define NEXT                         \
    {                                \
        ++in;                        \
        break;                       \
    }
#define PASS_OVER(count)             \
    {                                \
        in += (count) + 1;           \
        break;                       \
    }
#define GO_ON_WITH(next, count) PASS_OVER(count)
        for (;;) {
            switch (in->op) {
#endif
        // A step's handler, `passed` the instructions it passes over; with
        // END_OF_PASS, for a step that may end a loop's pass, also its forms
        // that go on with the loop's next pass of each kind (TARVIK_PASS_ENDS).
#define HANDLER(step, passed, ...) OP(step) __VA_ARGS__; PASS_OVER(passed);
#define END_OF_PASS(step, passed, ...)                                                                       \
    HANDLER(step, passed, __VA_ARGS__)                                                                       \
    TARVIK_NEXT_PASSES(JOINED_TO_NEXT_PASS, (passed, __VA_ARGS__), step)
#define JOINED_TO_NEXT_PASS(passed_and_work, step, next_pass)                                                \
    OP(step##_then_##next_pass) WITH_ARGUMENTS(THEN_NEXT_PASS, next_pass, UNPARENTHESIZED passed_and_work)
#define WITH_ARGUMENTS(macro, ...) macro(__VA_ARGS__)
#define UNPARENTHESIZED(...) __VA_ARGS__
#define THEN_NEXT_PASS(next_pass, passed, ...) __VA_ARGS__; GO_ON_WITH(next_pass, passed);
        OP(int_load_const) term = in->value; NEXT;
        OP(int_load_var) term = ints[in->slot]; NEXT;
        OP(int_mul_const) term = multiply_wrapping(term, in->value); NEXT;
        OP(int_mul_var) term = multiply_wrapping(term, ints[in->slot]); NEXT;
        OP(int_div_const)
        if (quotient_fails(term, in->value)) [[unlikely]]
            goto division_fails;
        term /= in->value;
        NEXT;
        OP(int_div_var)
        if (quotient_fails(term, ints[in->slot])) [[unlikely]]
            goto division_fails;
        term /= ints[in->slot];
        NEXT;
        // A term's first operand times or over a variable, after what the
        // term before does to the sum, if anything.
#define INT_PAIR(name, first, before)                                                                        \
    OP(name##_mul_var)                                                                                       \
    before;                                                                                                  \
    term = multiply_wrapping(first, ints[in->slot]);                                                         \
    NEXT;                                                                                                    \
    OP(name##_div_var)                                                                                       \
    before;                                                                                                  \
    term = first;                                                                                            \
    if (quotient_fails(term, ints[in->slot])) [[unlikely]]                                                   \
        goto division_fails;                                                                                 \
    term /= ints[in->slot];                                                                                  \
    NEXT;
        INT_PAIR(int_const, in->value, )
        INT_PAIR(int_var, ints[in->left], )
        // A quotient times the next instruction's operand, alone or with the
        // store after that (a plain run's code only: a stepped run tells of
        // its stores).
#define QUOTIENT_PRODUCT(name, sub_store, product)                                                           \
    HANDLER(name, 1, product)                                                                                \
    HANDLER(name##_add_store, 2, product; ints[in[2].slot] = add_wrapping(sum, term))                        \
    sub_store(name##_sub_store, 2, product; ints[in[2].slot] = subtract_wrapping(sum, term))
        QUOTIENT_PRODUCT(int_var_div_var_then_mul_var, END_OF_PASS, {
            term = ints[in->left];
            if (quotient_fails(term, ints[in->slot])) [[unlikely]]
                goto division_fails;
            term = multiply_wrapping(term / ints[in->slot], ints[in[1].slot]);
        })
        INT_PAIR(int_add_then_const, in->value, sum = add_wrapping(sum, term))
        INT_PAIR(int_add_then_var, ints[in->left], sum = add_wrapping(sum, term))
        INT_PAIR(int_sub_then_const, in->value, sum = subtract_wrapping(sum, term))
        INT_PAIR(int_sub_then_var, ints[in->left], sum = subtract_wrapping(sum, term))
#undef INT_PAIR
#define FLOAT_PAIR(kind, first)                                                                              \
    OP(float_##kind##_mul_int) float_term = (first) * static_cast<float>(ints[in->slot]); NEXT;            \
    OP(float_##kind##_mul_float) float_term = (first) * floats[in->slot]; NEXT;                            \
    OP(float_##kind##_div_int) float_term = (first) / static_cast<float>(ints[in->slot]); NEXT;            \
    OP(float_##kind##_div_float) float_term = (first) / floats[in->slot]; NEXT;
        FLOAT_PAIR(const, in->float_value)
        FLOAT_PAIR(int, static_cast<float>(ints[in->left]))
        FLOAT_PAIR(float, floats[in->left])
#undef FLOAT_PAIR
        // The quotient by a constant from the dividend's magnitude a (2^31 for
        // the least int): a * m >> k; negated when the signs differ.
#define DIVIDE_BY_MULTIPLICATION(negated)                                                                    \
    {                                                                                                        \
        const std::uint32_t negative = term < 0 ? ~0u : 0u;                                                  \
        const std::uint32_t magnitude = (static_cast<std::uint32_t>(term) ^ negative) - negative;           \
        const auto quotient = static_cast<std::uint32_t>(                                                    \
            (static_cast<std::uint64_t>(magnitude) * static_cast<std::uint32_t>(in->value)) >> in->slot);    \
        const std::uint32_t sign = (negated) ? ~negative : negative;                                         \
        term = wrap((quotient ^ sign) - sign);                                                               \
    }
#define QUOTIENTS_BY_MULTIPLICATION(name, negated, sub_store)                                                \
    OP(int_##name) DIVIDE_BY_MULTIPLICATION(negated) NEXT;                                                   \
    OP(int_var_##name) term = ints[in->left]; DIVIDE_BY_MULTIPLICATION(negated) NEXT;                        \
    QUOTIENT_PRODUCT(int_var_##name##_then_mul_const, sub_store, {                                           \
        term = ints[in->left];                                                                               \
        DIVIDE_BY_MULTIPLICATION(negated)                                                                    \
        term = multiply_wrapping(term, in[1].value);                                                         \
    })
        QUOTIENTS_BY_MULTIPLICATION(div_positive, false, END_OF_PASS)
        QUOTIENTS_BY_MULTIPLICATION(div_negative, true, HANDLER)
#undef QUOTIENTS_BY_MULTIPLICATION
#undef QUOTIENT_PRODUCT
        OP(int_var_mul_const) term = multiply_wrapping(ints[in->left], in->value); NEXT;
#undef DIVIDE_BY_MULTIPLICATION
        // A division that cannot be made is reported and leaves the term as
        // it was; the chain goes on. Out of line, so that the chain's values
        // stay in registers elsewhere.
    division_fails:
        chain_kept_ = { term, sum };
        report_error(Message::runtime_error, *in);
        FORGET_CHAIN;
        term = chain_kept_.term;
        sum = chain_kept_.sum;
        NEXT;
        OP(int_add_term) sum = add_wrapping(sum, term); NEXT;
        OP(int_sub_term) sum = subtract_wrapping(sum, term); NEXT;
        // Single precision throughout: every result is rounded to single as it
        // is stored, and each term enters the sum as its single value.
        OP(float_load_const) float_term = in->float_value; NEXT;
        OP(float_load_int) float_term = static_cast<float>(ints[in->slot]); NEXT;
        OP(float_load_float) float_term = floats[in->slot]; NEXT;
        OP(float_mul_const) float_term = float_term * in->float_value; NEXT;
        OP(float_mul_int) float_term = float_term * static_cast<float>(ints[in->slot]); NEXT;
        OP(float_mul_float) float_term = float_term * floats[in->slot]; NEXT;
        OP(float_div_const) float_term = float_term / in->float_value; NEXT;
        OP(float_div_int) float_term = float_term / static_cast<float>(ints[in->slot]); NEXT;
        OP(float_div_float) float_term = float_term / floats[in->slot]; NEXT;
        OP(float_add_term) float_sum = float_term + float_sum; NEXT;
        OP(float_sub_term) float_sum = -float_term + float_sum; NEXT;

        OP(declaration)
        if (stopped(*in))
            GO_TO(in->exit);
        BEGIN_STEP;
        declare(program_.declarations[node(*in)]);
        FORGET_CHAIN;
        NEXT;
// A chain's beginning; `tested`: the type of the target, whose slot must be
// in use, or type_none for a target declared for certain.
#define CHAIN_BEGIN(tested, first_sum)                                                                       \
    if (stopped(*in))                                                                                        \
        GO_TO(in->exit);                                                                                     \
    BEGIN_STEP;                                                                                              \
    if (tested != type_none && !store_.in_use(tested, in->slot))                                             \
        JUMP;                                                                                                \
    first_sum;                                                                                               \
    NEXT;
        // The sum starts at 0, or with a first term of one operand added to 0
        // (an int converts to no negative zero; a float variable's -0 gives +0,
        // tested aside so that the sum waits for no addition: a NaN plus 0 is
        // the same NaN, as no run holds a signalling NaN).
#define CHAIN_BEGINS(suffix, int_tested, float_tested)                                                       \
    OP(int_chain_begin##suffix) CHAIN_BEGIN(int_tested, sum = 0)                                             \
    OP(int_chain_begin_const##suffix) CHAIN_BEGIN(int_tested, sum = in->value)                               \
    OP(int_chain_begin_var##suffix) CHAIN_BEGIN(int_tested, sum = ints[in->left])                            \
    OP(int_chain_begin_var_add_var##suffix) CHAIN_BEGIN(int_tested, sum = add_wrapping(ints[in->left], ints[in->value])) \
    OP(int_chain_begin_var_sub_var##suffix)                                                                  \
    CHAIN_BEGIN(int_tested, sum = subtract_wrapping(ints[in->left], ints[in->value]))                        \
    OP(float_chain_begin##suffix) CHAIN_BEGIN(float_tested, float_sum = 0.0f)                                \
    OP(float_chain_begin_const##suffix) CHAIN_BEGIN(float_tested, float_sum = in->float_value)               \
    OP(float_chain_begin_int##suffix) CHAIN_BEGIN(float_tested, float_sum = static_cast<float>(ints[in->left])) \
    OP(float_chain_begin_float##suffix)                                                                      \
    CHAIN_BEGIN(float_tested, float_sum = floats[in->left]; if (float_sum == 0.0f) [[unlikely]] {            \
        float_sum = 0.0f;                                                                                    \
        KEEP_AS_BRANCH;                                                                                      \
    })
        CHAIN_BEGINS(, type_int, type_float)
        CHAIN_BEGINS(_declared, type_none, type_none)
#undef CHAIN_BEGINS
#undef CHAIN_BEGIN
#define STORE_INT(value)                                                                                     \
    ints[in->slot] = (value);                                                                                \
    if constexpr (Stepped) {                                                                                 \
        wrote({ type_int, in->slot });                                                                       \
        FORGET_CHAIN;                                                                                        \
    }
#define STORE_FLOAT(value)                                                                                   \
    floats[in->slot] = (value);                                                                              \
    if constexpr (Stepped) {                                                                                 \
        wrote({ type_float, in->slot });                                                                     \
        FORGET_CHAIN;                                                                                        \
    }
        END_OF_PASS(int_chain_store, 0, STORE_INT(sum))
        END_OF_PASS(float_chain_store, 0, STORE_FLOAT(float_sum))
        END_OF_PASS(int_add_term_store, 0, STORE_INT(add_wrapping(sum, term)))
        END_OF_PASS(int_sub_term_store, 0, STORE_INT(subtract_wrapping(sum, term)))
        END_OF_PASS(float_add_term_store, 0, STORE_FLOAT(float_term + float_sum))
        HANDLER(float_sub_term_store, 0, STORE_FLOAT(-float_term + float_sum))
        // A term of one operand added to the sum, or subtracted; and the same
        // as a chain's last step with its store, the operand's variable then
        // in `left`.
#define INT_SUM_STEPS(name, combine, operand, store)                                                         \
    OP(name) sum = combine(sum, operand(slot)); NEXT;                                                        \
    store(name##_store, 0, STORE_INT(combine(sum, operand(left))))
#define FLOAT_SUM_STEPS(name, sign, operand)                                                                 \
    OP(name) float_sum = sign(operand(slot)) + float_sum; NEXT;                                              \
    OP(name##_store) STORE_FLOAT(sign(operand(left)) + float_sum); NEXT;
#define INT_NUMBER(field) in->value
#define FLOAT_NUMBER(field) in->float_value
#define INT_VARIABLE(field) ints[in->field]
#define INT_AS_FLOAT(field) static_cast<float>(ints[in->field])
#define FLOAT_VARIABLE(field) floats[in->field]
        INT_SUM_STEPS(int_add_const, add_wrapping, INT_NUMBER, END_OF_PASS)
        INT_SUM_STEPS(int_add_var, add_wrapping, INT_VARIABLE, END_OF_PASS)
        INT_SUM_STEPS(int_sub_const, subtract_wrapping, INT_NUMBER, HANDLER)
        INT_SUM_STEPS(int_sub_var, subtract_wrapping, INT_VARIABLE, HANDLER)
        FLOAT_SUM_STEPS(float_add_const, +, FLOAT_NUMBER)
        FLOAT_SUM_STEPS(float_add_int, +, INT_AS_FLOAT)
        FLOAT_SUM_STEPS(float_add_float, +, FLOAT_VARIABLE)
        FLOAT_SUM_STEPS(float_sub_const, -, FLOAT_NUMBER)
        FLOAT_SUM_STEPS(float_sub_int, -, INT_AS_FLOAT)
        FLOAT_SUM_STEPS(float_sub_float, -, FLOAT_VARIABLE)
#undef INT_SUM_STEPS
#undef FLOAT_SUM_STEPS
#undef INT_NUMBER
#undef FLOAT_NUMBER
#undef INT_VARIABLE
#undef INT_AS_FLOAT
#undef FLOAT_VARIABLE
        END_OF_PASS(int_increase, 0, if (stopped(*in)) GO_TO(in->exit); BEGIN_STEP;
                    STORE_INT(add_wrapping(ints[in->slot], in->value)))
        OP(assignment)
        if (stopped(*in))
            GO_TO(in->exit);
        BEGIN_STEP;
        assign(program_.assignments[node(*in)]);
        FORGET_CHAIN;
        NEXT;
#define IF_CHAIN_BEGIN(left_side)                                                                            \
    if (block_stopped())                                                                                     \
        GO_TO(in->exit);                                                                                     \
    BEGIN_STEP;                                                                                              \
    compared = (left_side);                                                                                  \
    float_term = float_sum = 0.0f;                                                                           \
    NEXT;
        OP(if_chain_begin_number) IF_CHAIN_BEGIN(in->float_value)
        OP(if_chain_begin_int) IF_CHAIN_BEGIN(static_cast<float>(ints[in->left]))
        OP(if_chain_begin_float) IF_CHAIN_BEGIN(floats[in->left])
#undef IF_CHAIN_BEGIN
        OP(if_chain_test)
        if (!enter_body<Stepped>(compare(program_.ifs[node(*in)].comparison, compared, float_sum), *in))
            JUMP;
        NEXT;
        // Conditions compare in single precision, and NaN compares as C++ has it.
#define IF_TESTS(name, op)                                                                                   \
    OP(if_chain_##name)                                                                                      \
    if (!enter_body<Stepped>(compared op float_sum, *in))                                                    \
        JUMP;                                                                                                \
    NEXT;                                                                                                    \
    OP(if_chain_term_##name)                                                                                 \
    if (!enter_body<Stepped>(compared op float_term + float_sum, *in))                                       \
        JUMP;                                                                                                \
    NEXT;                                                                                                    \
    OP(if_int_const_##name)                                                                                  \
    if (block_stopped())                                                                                     \
        GO_TO(in->exit);                                                                                     \
    BEGIN_STEP;                                                                                              \
    if (!enter_body<Stepped>(static_cast<float>(ints[in->left]) op in->float_value, *in))                    \
        JUMP;                                                                                                \
    NEXT;                                                                                                    \
    OP(if_float_const_##name)                                                                                \
    if (block_stopped())                                                                                     \
        GO_TO(in->exit);                                                                                     \
    BEGIN_STEP;                                                                                              \
    if (!enter_body<Stepped>(floats[in->left] op in->float_value, *in))                                      \
        JUMP;                                                                                                \
    NEXT;
        TARVIK_COMPARISONS(IF_TESTS)
#undef IF_TESTS
        // The right side's one term was computed before the test, as it
        // cannot fail: a counted run that stops here at its limit loses only
        // the term. Compared with the term alone, as adding the sum's 0
        // changes no comparison.
#define IF_TERM(holds)                                                                                       \
    if (block_stopped())                                                                                     \
        GO_TO(in->exit);                                                                                     \
    COUNT_STEPS(1);                                                                                          \
    if (!enter_body<Stepped>(holds, *in))                                                                    \
        JUMP;                                                                                                \
    NEXT;
// The body's increase is a step of its own, and its target was declared
// for certain; the body, not a block, leaves `running` as it is.
#define IF_TERM_INCREASE(holds)                                                                              \
    if (block_stopped())                                                                                     \
        GO_TO(in->exit);                                                                                     \
    COUNT_STEPS(1);                                                                                          \
    if (holds) {                                                                                             \
        COUNT_STEPS(1);                                                                                      \
        STORE_INT(add_wrapping(ints[in->slot], in->value));                                                  \
    }
#define IF_TERM_FORMS(family, name, holds)                                                                   \
    OP(family##_##name) IF_TERM(holds)                                                                       \
    END_OF_PASS(family##_increase_##name, 0, IF_TERM_INCREASE(holds))
#define IF_TERM_TESTS(name, op)                                                                              \
    IF_TERM_FORMS(if_number_term, name, in->float_value op float_term)                                       \
    IF_TERM_FORMS(if_int_term, name, static_cast<float>(ints[in->left]) op float_term)                       \
    IF_TERM_FORMS(if_float_term, name, floats[in->left] op float_term)
        TARVIK_COMPARISONS(IF_TERM_TESTS)
#undef IF_TERM_TESTS
#undef IF_TERM_FORMS
#undef IF_TERM_INCREASE
#undef IF_TERM
#undef STORE_INT
#undef STORE_FLOAT
        OP(if_compare_const)
        OP(if_compare_int)
        OP(if_compare_float)
        {
            if (stopped(*in))
                GO_TO(in->exit);
            BEGIN_STEP;
            const IfStatement& s = program_.ifs[node(*in)];
            const float right = in->op == Opcode::if_compare_const ? in->float_value
                : in->op == Opcode::if_compare_int                 ? static_cast<float>(ints[in->slot])
                                                                   : floats[in->slot];
            if (!enter_body<Stepped>(compare(s.comparison, left_value(s), right), *in))
                JUMP;
        }
        NEXT;
        OP(if_test)
        if (stopped(*in))
            GO_TO(in->exit);
        BEGIN_STEP;
        if (!enter_body<Stepped>(condition(program_.ifs[node(*in)]), *in))
            JUMP;
        FORGET_CHAIN;
        NEXT;
        OP(for_start)
        if (stopped(*in))
            GO_TO(in->exit);
        COUNT_STEPS(2);
        start_loop(node(*in));
        FORGET_CHAIN;
        if (!enter_body<Stepped>(passes(loops_[node(*in)], program_.fors[node(*in)]), *in))
            JUMP;
        NEXT;
        // A loop's backward jump, the only one, which ends each pass: a plain
        // or counted run counts the pass's work down there, to pause where the
        // jump leads when its budget is used up; a stepped run's passes are
        // budgeted by their steps, as each begins with its test's.
#define LOOP_BACK                                                                                            \
    {                                                                                                        \
        if constexpr (!Stepped) {                                                                            \
            work -= in->weight;                                                                              \
            if (work < 0) [[unlikely]] {                                                                     \
                in = code + in->jump;                                                                        \
                PAUSE(Pause::running);                                                                       \
            }                                                                                                \
        }                                                                                                    \
        JUMP;                                                                                                \
    }
        // Another pass of a plain run's loop: the body sets `running` again.
#define NEXT_PASS                                                                                            \
    {                                                                                                        \
        if (!running_) [[unlikely]]                                                                          \
            running_ = in->enters_block;                                                                     \
        LOOP_BACK;                                                                                           \
    }
        OP(for_next)
        {
            if constexpr (Counted) {
                // One step left: the update runs (it may fail), its test waits.
                if (steps_left_ == 1)
                    update(loops_[node(*in)], program_.fors[node(*in)]);
                COUNT_STEPS(2);
            }
            const bool again = next_pass(loops_[node(*in)], program_.fors[node(*in)]);
            FORGET_CHAIN;
            if (again)
                NEXT_PASS;
        }
        NEXT;
#define FOR_NEXT(name, op)                                                                                   \
    OP(for_next_const_##name)                                                                                \
    COUNT_STEPS(2);                                                                                          \
    ints[in->slot] = add_wrapping(ints[in->slot], in->amount);                                               \
    if (ints[in->left] op in->value)                                                                         \
        NEXT_PASS;                                                                                           \
    NEXT;                                                                                                    \
    OP(for_next_var_##name)                                                                                  \
    COUNT_STEPS(2);                                                                                          \
    ints[in->slot] = add_wrapping(ints[in->slot], in->amount);                                               \
    if (ints[in->left] op ints[in->value])                                                                   \
        NEXT_PASS;                                                                                           \
    NEXT;
        TARVIK_COMPARISONS(FOR_NEXT)
#undef FOR_NEXT
#undef NEXT_PASS
        OP(for_init)
        if (stopped(*in))
            GO_TO(in->exit);
        BEGIN_STEP;
        start_loop(node(*in));
        FORGET_CHAIN;
        NEXT;
        OP(for_test)
        BEGIN_STEP;
        if (!enter_body<Stepped>(passes(loops_[node(*in)], program_.fors[node(*in)]), *in))
            JUMP;
        NEXT;
        OP(for_update)
        BEGIN_STEP;
        update(loops_[node(*in)], program_.fors[node(*in)]);
        FORGET_CHAIN;
        LOOP_BACK;
#undef LOOP_BACK
        OP(cout)
        if (stopped(*in))
            GO_TO(in->exit);
        BEGIN_STEP;
        work -= cout(program_.couts[node(*in)]);
        FORGET_CHAIN;
        NEXT;
        OP(cin)
        if (stopped(*in))
            GO_TO(in->exit);
        BEGIN_STEP;
        if (!input_) {
            if constexpr (Stepped)
                resume_ = Resume::inside_step;
            if constexpr (Counted)
                uncount_step(); // counted again when the cin runs with its line
            PAUSE(Pause::needs_input);
        }
        cin(program_.cins[node(*in)], *in);
        FORGET_CHAIN;
        NEXT;
        OP(fail)
        if (stopped(*in))
            GO_TO(in->exit);
        throw abandoned(program_.failures[node(*in)]);
        OP(end)
        end(RunOutcome::Status::finished);
        PAUSE(Pause::finished);
#if defined(__GNUC__) && !defined(TARVIK_SWITCH_DISPATCH)
#pragma GCC diagnostic pop
#else
            }
        }
#endif
        } catch (const Abandoned&) {
            error_at(*in);
            throw;
        }
#undef OP
#undef GO_TO
#undef JUMP
#undef NEXT
#undef PASS_OVER
#undef GO_ON_WITH
#undef HANDLER
#undef END_OF_PASS
#undef JOINED_TO_NEXT_PASS
#undef WITH_ARGUMENTS
#undef UNPARENTHESIZED
#undef THEN_NEXT_PASS
#undef BEGIN_STEP
#undef COUNT_STEPS
#undef KEEP_AS_BRANCH
#undef PAUSE
    }

    // At an instruction that begins a step: ends the step before, then begins
    // this one unless the budget is used up or the observer pauses here. A
    // step costs the budget its work.
    bool begin_step(const Instruction& in)
    {
        switch (resume_) {
        case Resume::inside_step:
            resume_ = Resume::fresh;
            return true;
        case Resume::at_step:
            if (steps_left_ <= 0)
                return false;
            break;
        case Resume::fresh:
            finish_step();
            if (steps_left_ <= 0 || (observer_ && !observer_->before_step(code_.sites[static_cast<std::size_t>(in.site)]))) {
                resume_ = Resume::at_step;
                return false;
            }
            break;
        }
        resume_ = Resume::fresh;
        steps_left_ -= in.weight;
        ++steps_;
        current_site_ = in.site;
        written_count_ = 0;
        condition_.reset();
        input_read_ = false;
        step_failed_ = false;
        return true;
    }

    // A counted run's next `steps` steps: false at its limit, which then
    // counts as reached (a fused pair's first step may be all that was left).
    bool counted(std::int64_t steps)
    {
        if (steps_left_ < steps) {
            steps_ += static_cast<std::uint64_t>(steps_left_);
            steps_left_ = 0;
            return false;
        }
        steps_left_ -= steps;
        steps_ += static_cast<std::uint64_t>(steps);
        return true;
    }

    void uncount_step()
    {
        ++steps_left_;
        --steps_;
    }

    // Tells the observer what the step that ran did.
    void finish_step()
    {
        if (current_site_ < 0)
            return;
        const StepSite& site = code_.sites[static_cast<std::size_t>(current_site_)];
        current_site_ = -1;
        if (observer_)
            observer_->after_step({ site, steps_, condition_, input_read_ ? &last_input_ : nullptr,
                                    std::span<const Symbol>(written_.data(), written_count_), step_failed_ });
    }

    // Records a variable the current step set.
    void wrote(Symbol symbol)
    {
        if (current_site_ < 0)
            return;
        for (std::size_t k = 0; k < written_count_; ++k)
            if (written_[k].type == symbol.type && written_[k].slot == symbol.slot)
                return;
        if (written_count_ < written_.size())
            written_[written_count_++] = symbol;
    }

    static std::size_t node(const Instruction& in) { return static_cast<std::size_t>(in.value); }

    // Whether the body that follows runs. A block body sets `running`.
    template <bool Stepped>
    bool enter_body(bool holds, const Instruction& in)
    {
        if (holds && in.enters_block)
            running_ = true;
        if (Stepped && current_site_ >= 0)
            condition_ = holds;
        return holds;
    }

    // A statement of a block that finds `running` cleared goes to the block's end.
    bool stopped(const Instruction& in) const { return !running_ && in.exit >= 0; }
    // The same for a statement that stands in a block always (all but an assignment).
    bool block_stopped() const { return !running_; }

    std::int32_t& int_slot(Symbol var) { return store_.int_values[static_cast<std::size_t>(var.slot)]; }
    float& float_slot(Symbol var) { return store_.float_values[static_cast<std::size_t>(var.slot)]; }
    bool bool_value(Symbol var) const
    {
        return var.type == type_bool && store_.bool_values[static_cast<std::size_t>(var.slot)] != 0;
    }

    // A slot whose declaration has not run holds 0, so reading it gives the
    // value such a name reads as.
    std::int32_t int_operand(const Operand& operand)
    {
        return operand.kind == Operand::variable ? int_slot(operand.var) : operand.int_value;
    }

    float float_operand(const Operand& operand)
    {
        if (operand.kind != Operand::variable)
            return operand.float_value;
        return operand.var.type == type_int ? static_cast<float>(int_slot(operand.var)) : float_slot(operand.var);
    }

    // The first instruction where a run-time error was reported or the run
    // was abandoned.
    void error_at(const Instruction& in)
    {
        if (!error_at_)
            error_at_ = static_cast<std::size_t>(&in - code_.instructions.data());
    }

    void report_error(Message message, const Instruction& in)
    {
        error_at(in);
        if (!error_reported_)
            outcome_.reported_text = message_template(message);
        output_.append_line(message_template(message));
        running_ = false;
        error_reported_ = true;
        step_failed_ = true;
    }

    void declare(const Declaration& declaration)
    {
        for (const Declaration::Item& item : declaration.items) {
            if (item.var.type == type_none)
                continue;
            store_.declare(item.var);
            wrote(item.var);
            if (!item.has_value)
                continue;
            switch (item.var.type) {
            case type_int: int_slot(item.var) = item.int_value; break;
            case type_float: float_slot(item.var) = item.float_value; break;
            case type_bool: store_.bool_values[static_cast<std::size_t>(item.var.slot)] = item.bool_value; break;
            default: break;
            }
        }
    }

    void assign(const Assignment& a)
    {
        if (store_.type_now(a.target) == type_none)
            return;
        const auto slot = static_cast<std::size_t>(a.target.slot);
        std::int32_t& int_value = store_.int_values[slot];
        float& float_value = store_.float_values[slot];
        switch (a.kind) {
        case Assignment::nothing: break;
        case Assignment::int_chain:
        case Assignment::float_chain: break; // lowered to chain steps
        case Assignment::set_bool: store_.bool_values[slot] = a.bool_value; break;
        case Assignment::int_increment: int_value = add_wrapping(int_value, 1); break;
        case Assignment::int_decrement: int_value = subtract_wrapping(int_value, 1); break;
        case Assignment::float_increment: float_value = float_value + 1.0f; break;
        case Assignment::float_decrement: float_value = float_value - 1.0f; break;
        case Assignment::int_compound:
            if (!int_compound(a, int_value))
                return;
            break;
        case Assignment::float_compound:
            if (!float_compound(a, float_value))
                return;
            break;
        }
        wrote(a.target);
    }

    // False when the slot is left as it was.
    bool int_compound(const Assignment& a, std::int32_t& slot)
    {
        const std::int32_t value = int_operand(a.operand);
        if (a.arithmetic != Arithmetic::divide) {
            slot = apply(a.arithmetic, slot, value);
        } else if (!quotient_fails(slot, value)) {
            slot /= value;
        } else if (a.operand.kind == Operand::variable) {
            throw abandoned(Message::division_by_zero);
        } else {
            return false; // a literal zero divisor changes nothing
        }
        return true;
    }

    bool float_compound(const Assignment& a, float& slot)
    {
        double value = a.operand_double;
        if (a.operand.kind == Operand::variable) {
            if (store_.type_now(a.operand.var) == type_none)
                return false;
            value = float_operand(a.operand);
        }
        slot = static_cast<float>(apply(a.arithmetic, double(slot), value));
        return true;
    }

    // Wrapping for integers; a zero divisor is the caller's to rule out.
    template <typename Number>
    static Number apply(Arithmetic arithmetic, Number slot, Number value)
    {
        switch (arithmetic) {
        case Arithmetic::add:
            if constexpr (std::is_integral_v<Number>)
                return add_wrapping(slot, value);
            return slot + value;
        case Arithmetic::subtract:
            if constexpr (std::is_integral_v<Number>)
                return subtract_wrapping(slot, value);
            return slot - value;
        case Arithmetic::multiply:
            if constexpr (std::is_integral_v<Number>)
                return multiply_wrapping(slot, value);
            return slot * value;
        case Arithmetic::divide:
            return slot / value;
        }
        return slot;
    }

    bool condition(const IfStatement& s)
    {
        switch (s.form) {
        case IfStatement::constant:
            return s.constant_outcome;
        case IfStatement::bool_alone:
            return bool_value(s.left);
        case IfStatement::bool_compare: {
            const bool v = bool_value(s.left);
            bool right = false;
            switch (s.right_bool) {
            case IfStatement::is_true: right = true; break;
            case IfStatement::is_false: right = false; break;
            case IfStatement::variable: right = bool_value(s.right_var); break;
            case IfStatement::number: return false;
            }
            if (s.comparison == Comparison::equal)
                return v == right;
            if (s.comparison == Comparison::not_equal)
                return v != right;
            return false;
        }
        case IfStatement::numeric: break; // lowered to chain steps
        }
        return false;
    }

    float left_value(const IfStatement& s)
    {
        if (s.left.type == type_int)
            return static_cast<float>(int_slot(s.left));
        if (s.left.type == type_float)
            return float_slot(s.left);
        return s.left_number;
    }

    void initialise(const ForStatement& s)
    {
        TypeCode type = store_.type_now(s.init_var);
        if (s.init_kind != ForStatement::existing) {
            type = s.init_var.type;
            if (type == type_none)
                return;
            store_.declare(s.init_var);
        }
        if (type == type_int)
            int_slot(s.init_var) = s.init_int;
        else if (type == type_float)
            float_slot(s.init_var) = s.init_float;
        else
            return;
        wrote(s.init_var);
    }

    LoopTest prepare_test(const ForStatement& s)
    {
        LoopTest test;
        test.comparison = s.comparison;
        if (s.left.type != type_int)
            return test;
        test.left_int = &int_slot(s.left);
        if (s.bound_var.type == type_int) {
            test.kind = LoopTest::int_variable;
            test.bound_int = &int_slot(s.bound_var);
        } else if (s.int_bound) {
            test.kind = LoopTest::int_constant;
            test.bound_constant = *s.int_bound;
        }
        return test;
    }

    bool passes(const Loop& loop, const ForStatement& s)
    {
        const LoopTest& test = loop.test;
        switch (test.kind) {
        case LoopTest::int_variable: return compare(test.comparison, *test.left_int, *test.bound_int);
        case LoopTest::int_constant: return compare(test.comparison, *test.left_int, test.bound_constant);
        case LoopTest::exact: break;
        }
        double left = 0.0;
        if (s.left.type == type_int)
            left = int_slot(s.left);
        else if (s.left.type == type_float)
            left = float_slot(s.left);
        double bound = s.bound_number;
        if (s.bound_var.type == type_int)
            bound = int_slot(s.bound_var);
        else if (s.bound_var.type == type_float)
            bound = float_slot(s.bound_var);
        return compare(test.comparison, left, bound);
    }

    UpdateValue update_value_kind(const ForStatement& s) const
    {
        if (s.value_var.type == type_none && !starts_with_letter(s.value_text))
            return s.value_is_real ? UpdateValue::number : UpdateValue::invalid;
        switch (store_.type_now(s.value_var)) {
        case type_int: return UpdateValue::int_variable;
        case type_float: return UpdateValue::float_variable;
        default: return UpdateValue::invalid;
        }
    }

    [[noreturn]] void invalid_update_value(const ForStatement& s)
    {
        throw abandoned(Message::not_a_number, s.value_text);
    }

    void update_int(const ForStatement& s, UpdateValue kind)
    {
        std::int32_t& slot = int_slot(s.update_var);
        if (s.update_op == ForStatement::increment) {
            slot = add_wrapping(slot, 1);
            return;
        }
        if (s.update_op == ForStatement::decrement) {
            slot = subtract_wrapping(slot, 1);
            return;
        }
        std::int32_t value = 0;
        switch (kind) {
        case UpdateValue::int_variable: value = int_slot(s.value_var); break;
        case UpdateValue::float_variable: return update_int_in_double(s, float_slot(s.value_var));
        case UpdateValue::number:
            if (!s.value_is_int)
                return update_int_in_double(s, s.value_double);
            value = s.value_int;
            break;
        case UpdateValue::invalid: invalid_update_value(s);
        }
        if (s.update_op == ForStatement::assign)
            slot = value;
        else if (s.update_arithmetic == Arithmetic::divide && quotient_fails(slot, value))
            throw abandoned(Message::division_by_zero);
        else
            slot = apply(s.update_arithmetic, slot, value);
    }

    // An int updated with a floating-point value: computed in double, truncated.
    void update_int_in_double(const ForStatement& s, double value)
    {
        std::int32_t& slot = int_slot(s.update_var);
        const double result = s.update_op == ForStatement::assign ? value : apply(s.update_arithmetic, double(slot), value);
        const double truncated = std::trunc(result);
        if (!(truncated >= -2147483648.0 && truncated <= 2147483647.0))
            throw abandoned(Message::int_out_of_range);
        slot = static_cast<std::int32_t>(truncated);
    }

    void update_float(const ForStatement& s, UpdateValue kind)
    {
        float& slot = float_slot(s.update_var);
        if (s.update_op == ForStatement::increment) {
            slot = slot + 1.0f;
            return;
        }
        if (s.update_op == ForStatement::decrement) {
            slot = slot - 1.0f;
            return;
        }
        double value = 0.0;
        switch (kind) {
        case UpdateValue::int_variable: value = static_cast<float>(int_slot(s.value_var)); break;
        case UpdateValue::float_variable: value = float_slot(s.value_var); break;
        case UpdateValue::number: value = s.value_double; break;
        case UpdateValue::invalid: invalid_update_value(s);
        }
        slot = static_cast<float>(s.update_op == ForStatement::assign ? value : apply(s.update_arithmetic, double(slot), value));
    }

    void start_loop(std::size_t index)
    {
        const ForStatement& s = program_.fors[index];
        initialise(s);
        Loop& loop = loops_[index];
        loop = { store_.type_now(s.update_var), update_value_kind(s), prepare_test(s) };
        const bool steps = s.update_op == ForStatement::increment || s.update_op == ForStatement::decrement;
        if (loop.update_type == type_int && steps && loop.test.kind != LoopTest::exact) {
            loop.counter = &int_slot(s.update_var);
            loop.step = s.update_op == ForStatement::increment ? 1 : -1;
            loop.bound = loop.test.kind == LoopTest::int_variable ? loop.test.bound_int : &loop.test.bound_constant;
        }
    }

    // The update, then the test, of a pass after the first.
    bool next_pass(Loop& loop, const ForStatement& s)
    {
        if (loop.counter) {
            *loop.counter = add_wrapping(*loop.counter, loop.step);
            return compare(loop.test.comparison, *loop.test.left_int, *loop.bound);
        }
        update(loop, s);
        return passes(loop, s);
    }

    void update(const Loop& loop, const ForStatement& s)
    {
        if (loop.update_type == type_int)
            update_int(s, loop.value_kind);
        else if (loop.update_type == type_float)
            update_float(s, loop.value_kind);
        else
            return;
        wrote(s.update_var);
    }

    // Returns the work the line weighs.
    std::int64_t cout(const CoutStatement& s)
    {
        line_.clear();
        for (const CoutStatement::Item& item : s.items) {
            if (item.is_text) {
                line_ += item.text;
                continue;
            }
            const TypeCode type = store_.type_now(item.var);
            if (type == type_int)
                line_ += format_int(int_slot(item.var));
            else if (type == type_float)
                line_ += format_float(float_slot(item.var), program_.separator);
        }
        output_.append_line(line_);
        return static_cast<std::int64_t>(std::min<std::size_t>(line_.size() / 16, 1 << 16));
    }

    void cin(Symbol target, const Instruction& in)
    {
        const TypeCode type = store_.type_now(target);
        last_input_ = std::move(*input_);
        input_.reset();
        input_read_ = true;
        if (type == type_int) {
            if (const auto value = parse_int(last_input_)) {
                int_slot(target) = *value;
                wrote(target);
            } else {
                report_error(Message::input_not_a_number, in);
            }
        } else if (type == type_float) {
            if (const auto value = parse_float(last_input_, program_.separator)) {
                float_slot(target) = static_cast<float>(*value);
                wrote(target);
            } else {
                report_error(Message::input_not_a_number, in);
            }
        }
    }

    const Program& program_;
    Code code_;
    int threaded_for_ { -1 }; // the handlers in the code: of which Execution
    RunOutput& output_;
    VariableStore store_;
    std::vector<Loop> loops_; // per for statement: it never runs inside itself
    std::size_t ip_ { 0 };    // where the run goes on
    bool running_ { true };
    bool error_reported_ { false };
    bool finished_ { false };
    RunOutcome outcome_;
    std::optional<std::size_t> error_at_;
    struct {
        std::int32_t term, sum;
    } chain_kept_ { 0, 0 }; // an int chain's values while a failed division is reported
    std::string line_;
    std::optional<std::string> input_; // a line provided for the waiting cin
    // A stepped or counted run.
    StepObserver* observer_ { nullptr };
    std::int64_t steps_left_ { 0 }; // a stepped run's budget (steps by their work), a counted run's steps
    std::uint64_t steps_ { 0 };
    Resume resume_ { Resume::fresh };
    // The step being run: its site, and what it did.
    std::int32_t current_site_ { -1 };
    std::array<Symbol, 2 * SymbolTable::capacity> written_ {};
    std::size_t written_count_ { 0 };
    std::optional<bool> condition_;
    bool input_read_ { false };
    bool step_failed_ { false }; // the step under way reported an error or abandoned the run
    std::string last_input_;
};

Run::Run(const Program& program, RunOutput& output, RunMode mode)
    : interpreter_(std::make_unique<Interpreter>(program, output, mode))
{
}

Run::~Run() = default;

Pause Run::advance(std::int64_t work) { return interpreter_->go<Execution::plain>(work, 0, nullptr); }
Pause Run::advance(std::int64_t work, std::uint64_t max_steps)
{
    return interpreter_->go<Execution::counted>(work, max_steps, nullptr);
}
Pause Run::step(std::int64_t steps, StepObserver* observer)
{
    return interpreter_->go<Execution::stepped>(steps, 0, observer);
}
void Run::provide_input(std::string line) { interpreter_->provide_input(std::move(line)); }
void Run::stop() { interpreter_->stop(); }
void Run::end_input() { interpreter_->end_input(); }
bool Run::finished() const { return interpreter_->finished(); }
const RunOutcome& Run::outcome() const { return interpreter_->outcome(); }
const VariableStore& Run::store() const { return interpreter_->store(); }
std::uint64_t Run::steps_done() const { return interpreter_->steps_done(); }
const StepSite* Run::next_site() const { return interpreter_->next_site(); }
std::optional<TokenSpan> Run::error_span() const { return interpreter_->error_span(); }
std::shared_ptr<const Run::Snapshot> Run::snapshot() const { return interpreter_->snapshot(); }
void Run::restore(const Snapshot& snapshot) { interpreter_->restore(snapshot); }

RunOutcome run_program(const Program& program, RunHost& host, std::optional<TokenSpan>* error_span)
{
    // About 65,536 instructions' worth of work between the host's keep-alives.
    constexpr std::int64_t slice = 1 << 16;
    Run run(program, host);
    std::string line;
    for (;;) {
        switch (run.advance(slice)) {
        case Pause::running:
            if (host.keep_alive())
                run.stop();
            break;
        case Pause::needs_input:
            switch (host.read_line(line)) {
            case RunHost::Input::line: run.provide_input(std::move(line)); break;
            case RunHost::Input::stopped: run.stop(); break;
            case RunHost::Input::ended: run.end_input(); break;
            }
            break;
        case Pause::finished:
            if (error_span)
                *error_span = run.error_span();
            return run.outcome();
        }
    }
}

} // namespace tarvik

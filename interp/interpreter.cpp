#include "interp/interpreter.h"

#include "analysis/conversions.h"

#include <cmath>
#include <limits>

namespace tarvik {
namespace {

constexpr const char* runtime_error_line = "Wystąpił nieoczekiwany błąd.";
constexpr const char* input_error_line = "Nie mogłem zamienić na liczbę.";
constexpr const char* stopped_line = "Wykonywanie programu przerwane.";
constexpr const char* division_by_zero = "Dzielenie przez zero.";
constexpr const char* int_out_of_range = "Wynik nie mieści się w zakresie typu int.";

constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();

// Ways out of a run that skip the rest of it.
struct Abandoned {
    std::string text;
};
struct Stopped { };
struct InputEnded { };

std::int32_t wrap(std::uint32_t value) { return static_cast<std::int32_t>(value); }
std::int32_t add_wrapping(std::int32_t a, std::int32_t b) { return wrap(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b)); }
std::int32_t subtract_wrapping(std::int32_t a, std::int32_t b) { return wrap(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b)); }
std::int32_t multiply_wrapping(std::int32_t a, std::int32_t b) { return wrap(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b)); }
bool quotient_fails(std::int32_t a, std::int32_t b) { return b == 0 || (a == int_min && b == -1); }

template <typename Number>
bool compare(Comparison comparison, Number left, Number right)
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

class Interpreter {
public:
    Interpreter(const Program& program, VariableStore& store, RunHost& host)
        : program_(program), store_(store), host_(host)
    {
    }

    RunOutcome run()
    {
        RunOutcome outcome;
        store_.clear_store();
        try {
            wykonaj(program_.main);
        } catch (const Abandoned& abandoned) {
            outcome.status = RunOutcome::Status::abandoned;
            outcome.error_text = abandoned.text;
        } catch (const Stopped&) {
            host_.append_line(stopped_line);
            outcome.status = RunOutcome::Status::stopped;
        } catch (const InputEnded&) {
            outcome.status = RunOutcome::Status::input_ended;
        }
        outcome.error_reported = error_reported_;
        return outcome;
    }

private:
    // Executes the statements of a block while `running` stays set.
    void wykonaj(const Block& block)
    {
        running_ = true;
        const Statement* statement = program_.statements.data() + block.first;
        const Statement* const end = statement + block.count;
        for (; statement != end && running_; ++statement) {
            keep_alive();
            switch (statement->kind) {
            case Statement::declaration: deklaracja(program_.declarations[statement->index]); break;
            case Statement::assignment: wyrazenie(program_.assignments[statement->index]); break;
            case Statement::if_statement: instrukcja_if(program_.ifs[statement->index]); break;
            case Statement::for_statement: instrukcja_for(program_.fors[statement->index]); break;
            case Statement::cout: cout(program_.couts[statement->index]); break;
            case Statement::cin: cin(program_.cins[statement->index]); break;
            case Statement::fail: throw Abandoned { program_.failures[statement->index] };
            }
        }
    }

    void keep_alive()
    {
        if (--steps_until_poll_ > 0)
            return;
        steps_until_poll_ = poll_interval;
        if (host_.keep_alive())
            throw Stopped {};
    }

    // The type code a name has now: its declared type once its declaration ran.
    TypeCode typ(VarRef var) const
    {
        return var.type != type_none && store_.in_use(var.type, var.slot) ? var.type : type_none;
    }

    std::int32_t& int_slot(VarRef var) { return store_.int_values[static_cast<std::size_t>(var.slot)]; }
    float& float_slot(VarRef var) { return store_.float_values[static_cast<std::size_t>(var.slot)]; }
    bool bool_value(VarRef var) const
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

    void report_error(const char* line)
    {
        host_.append_line(line);
        running_ = false;
        error_reported_ = true;
    }

    void deklaracja(const Declaration& declaration)
    {
        for (const Declaration::Item& item : declaration.items) {
            if (item.var.type == type_none)
                continue;
            store_.declare(item.var.type, item.var.slot);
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

    std::int32_t int_chain(const Chain& chain)
    {
        std::int32_t term = 0;
        std::int32_t operand = 0;
        std::int32_t sum = 0;
        bool negated = false;
        const ChainOp* op = program_.chain_ops.data() + chain.first;
        for (const ChainOp* const end = op + chain.count; op != end; ++op) {
            switch (op->code) {
            case ChainOp::load:
            case ChainOp::load_negated:
                term = int_operand(op->operand);
                negated = op->code == ChainOp::load_negated;
                break;
            case ChainOp::multiply:
                if (op->operand.kind != Operand::kept)
                    operand = int_operand(op->operand);
                term = multiply_wrapping(term, operand);
                break;
            case ChainOp::divide:
                if (op->operand.kind != Operand::kept)
                    operand = int_operand(op->operand);
                if (quotient_fails(term, operand))
                    report_error(runtime_error_line);
                else
                    term /= operand;
                break;
            case ChainOp::append:
                sum = negated ? subtract_wrapping(sum, term) : add_wrapping(sum, term);
                break;
            case ChainOp::report:
                report_error(runtime_error_line);
                break;
            }
        }
        return sum;
    }

    // Single-precision throughout: every result is rounded to single as it is stored.
    float float_chain(const Chain& chain)
    {
        float term = 0.0f;
        float operand = 0.0f;
        float sum = 0.0f;
        bool negated = false;
        const ChainOp* op = program_.chain_ops.data() + chain.first;
        for (const ChainOp* const end = op + chain.count; op != end; ++op) {
            switch (op->code) {
            case ChainOp::load:
            case ChainOp::load_negated:
                term = float_operand(op->operand);
                negated = op->code == ChainOp::load_negated;
                break;
            case ChainOp::multiply:
                if (op->operand.kind != Operand::kept)
                    operand = float_operand(op->operand);
                term = term * operand;
                break;
            case ChainOp::divide:
                if (op->operand.kind != Operand::kept)
                    operand = float_operand(op->operand);
                term = term / operand;
                break;
            case ChainOp::append:
                sum = (negated ? -term : term) + sum;
                break;
            case ChainOp::report:
                report_error(runtime_error_line);
                break;
            }
        }
        return sum;
    }

    void wyrazenie(const Assignment& a)
    {
        switch (typ(a.target)) {
        case type_int: return int_assignment(a);
        case type_float: return float_assignment(a);
        case type_bool:
            if (a.op == Assignment::assign)
                store_.bool_values[static_cast<std::size_t>(a.target.slot)] = a.bool_value;
            return;
        default:
            return;
        }
    }

    void int_assignment(const Assignment& a)
    {
        std::int32_t& slot = int_slot(a.target);
        switch (a.op) {
        case Assignment::assign: slot = int_chain(a.int_chain); return;
        case Assignment::increment: slot = add_wrapping(slot, 1); return;
        case Assignment::decrement: slot = subtract_wrapping(slot, 1); return;
        case Assignment::none: return;
        default: break;
        }
        if (!a.operand_converts)
            return;
        const std::int32_t value = int_operand(a.operand);
        switch (a.op) {
        case Assignment::add: slot = add_wrapping(slot, value); break;
        case Assignment::subtract: slot = subtract_wrapping(slot, value); break;
        case Assignment::multiply: slot = multiply_wrapping(slot, value); break;
        case Assignment::divide:
            if (!quotient_fails(slot, value))
                slot /= value;
            else if (a.operand.kind == Operand::variable)
                throw Abandoned { division_by_zero };
            break;
        default: break;
        }
    }

    void float_assignment(const Assignment& a)
    {
        float& slot = float_slot(a.target);
        switch (a.op) {
        case Assignment::assign: slot = float_chain(a.float_chain); return;
        case Assignment::increment: slot = slot + 1.0f; return;
        case Assignment::decrement: slot = slot - 1.0f; return;
        case Assignment::none: return;
        default: break;
        }
        if (!a.operand_converts)
            return;
        double value = a.operand_double;
        if (a.operand.kind == Operand::variable) {
            if (typ(a.operand.var) == type_none)
                return;
            value = float_operand(a.operand);
        }
        slot = static_cast<float>(apply(a.op, slot, value));
    }

    static double apply(Assignment::Op op, double slot, double value)
    {
        switch (op) {
        case Assignment::add: return slot + value;
        case Assignment::subtract: return slot - value;
        case Assignment::multiply: return slot * value;
        case Assignment::divide: return slot / value;
        default: return slot;
        }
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
        case IfStatement::numeric: {
            float left = s.left_number;
            if (s.left.type == type_int)
                left = static_cast<float>(int_slot(s.left));
            else if (s.left.type == type_float)
                left = float_slot(s.left);
            return compare(s.comparison, left, float_chain(s.right_chain));
        }
        }
        return false;
    }

    void run_body(const Body& body)
    {
        if (body.kind == Body::block)
            wykonaj(program_.bodies[body.index]);
        else if (body.kind == Body::assignment)
            wyrazenie(program_.assignments[body.index]);
    }

    void instrukcja_if(const IfStatement& s)
    {
        if (condition(s))
            run_body(s.body);
    }

    void initialise(const ForStatement& s)
    {
        TypeCode type = typ(s.init_var);
        if (s.init_kind != ForStatement::existing) {
            type = s.init_var.type;
            if (type == type_none)
                return;
            store_.declare(type, s.init_var.slot);
        }
        if (type == type_int)
            int_slot(s.init_var) = s.init_int;
        else if (type == type_float)
            float_slot(s.init_var) = s.init_float;
    }

    // Both sides read as the type they were declared with; integers compare as
    // integers, anything else as exact values.
    bool test(const ForStatement& s)
    {
        if (s.left.type == type_int && s.bound_var.type == type_int)
            return compare(s.comparison, int_slot(s.left), int_slot(s.bound_var));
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
        return compare(s.comparison, left, bound);
    }

    // The kind of update value, fixed when the loop starts.
    enum class UpdateValue { int_variable, float_variable, number, invalid };

    UpdateValue update_value_kind(const ForStatement& s) const
    {
        if (s.value_var.type == type_none && !starts_with_letter(s.value_text))
            return s.value_is_real ? UpdateValue::number : UpdateValue::invalid;
        switch (typ(s.value_var)) {
        case type_int: return UpdateValue::int_variable;
        case type_float: return UpdateValue::float_variable;
        default: return UpdateValue::invalid;
        }
    }

    [[noreturn]] void invalid_update_value(const ForStatement& s)
    {
        throw Abandoned { "'" + s.value_text + "' nie jest poprawną liczbą." };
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
        switch (s.update_op) {
        case ForStatement::assign: slot = value; break;
        case ForStatement::add: slot = add_wrapping(slot, value); break;
        case ForStatement::subtract: slot = subtract_wrapping(slot, value); break;
        case ForStatement::multiply: slot = multiply_wrapping(slot, value); break;
        case ForStatement::divide:
            if (quotient_fails(slot, value))
                throw Abandoned { division_by_zero };
            slot /= value;
            break;
        default: break;
        }
    }

    // An int updated with a floating-point value: computed in double, truncated.
    void update_int_in_double(const ForStatement& s, double value)
    {
        std::int32_t& slot = int_slot(s.update_var);
        const double result = s.update_op == ForStatement::assign ? value : apply(assignment_op(s.update_op), slot, value);
        const double truncated = std::trunc(result);
        if (!(truncated >= -2147483648.0 && truncated <= 2147483647.0))
            throw Abandoned { int_out_of_range };
        slot = static_cast<std::int32_t>(truncated);
    }

    static Assignment::Op assignment_op(ForStatement::UpdateOp op)
    {
        switch (op) {
        case ForStatement::add: return Assignment::add;
        case ForStatement::subtract: return Assignment::subtract;
        case ForStatement::multiply: return Assignment::multiply;
        case ForStatement::divide: return Assignment::divide;
        default: return Assignment::none;
        }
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
        slot = static_cast<float>(s.update_op == ForStatement::assign ? value : apply(assignment_op(s.update_op), slot, value));
    }

    void instrukcja_for(const ForStatement& s)
    {
        initialise(s);
        const TypeCode update_type = typ(s.update_var);
        const UpdateValue value_kind = update_value_kind(s);
        while (test(s)) {
            keep_alive();
            run_body(s.body);
            if (update_type == type_int)
                update_int(s, value_kind);
            else if (update_type == type_float)
                update_float(s, value_kind);
        }
    }

    void cout(const CoutStatement& s)
    {
        line_.clear();
        for (const CoutStatement::Item& item : s.items) {
            if (item.is_text) {
                line_ += item.text;
                continue;
            }
            const TypeCode type = typ(item.var);
            if (type == type_int)
                line_ += format_int(int_slot(item.var));
            else if (type == type_float)
                line_ += format_float(float_slot(item.var), program_.separator);
        }
        host_.append_line(line_);
    }

    void cin(VarRef target)
    {
        const TypeCode type = typ(target);
        switch (host_.read_line(input_)) {
        case RunHost::Input::line: break;
        case RunHost::Input::stopped: throw Stopped {};
        case RunHost::Input::ended: throw InputEnded {};
        }
        if (type == type_int) {
            if (const auto value = parse_int(input_))
                int_slot(target) = *value;
            else
                report_error(input_error_line);
        } else if (type == type_float) {
            if (const auto value = parse_float(input_, program_.separator))
                float_slot(target) = static_cast<float>(*value);
            else
                report_error(input_error_line);
        }
    }

    static constexpr int poll_interval = 4096;

    const Program& program_;
    VariableStore& store_;
    RunHost& host_;
    bool running_ { false };
    bool error_reported_ { false };
    int steps_until_poll_ { poll_interval };
    std::string line_;
    std::string input_;
};

} // namespace

RunOutcome run_program(const Program& program, VariableStore& store, RunHost& host)
{
    return Interpreter(program, store, host).run();
}

RunOutcome wykonaj_program(const TokenList& tokens, VariableStore& store, char separator, RunHost& host)
{
    const Program program = compile(tokens, store, separator);
    return run_program(program, store, host);
}

} // namespace tarvik

/*
 * Checks which prediction question precedes a step of an interpreted program, how a typed answer
 * is judged and how the score follows steps forward and back. Two helpers drive real runs:
 * QuestionsAsked listens to a Run and records the question found for the coming step, while
 * Answering steps a StepController and feeds scripted answers to StepPredictions. In the second, a
 * question must be fetched and answered before its step runs, because the verdict comes back
 * through the step_done callback. The remaining tests call the comparison functions and
 * PredictionScore directly, without a program.
 */
#include "predict/prediction.h"
#include "predict/step_predictions.h"
#include "trace/step_controller.h"

#include "interp/program.h"
#include "interp/run.h"
#include "interp/run_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

// The question asked before each step of a run, "-" for none.
class QuestionsAsked : public StepObserver, public RunOutput {
public:
    explicit QuestionsAsked(const PredictionQuestions& questions) : questions_(questions) { }
    bool before_step(const StepSite& site) override
    {
        // Null means the step has nothing to predict; it is still recorded, as "-", so `asked`
        // keeps one entry per step and skipped steps show up in the comparison.
        const PredictionQuestion* q = questions_.for_step(site);
        asked.push_back(q ? q->text : "-");
        if (q && q->kind == PredictionQuestion::value)
            targets.push_back(q->target.type);
        return true;
    }
    void append_line(std::string_view) override { }
    std::vector<std::string> asked;
    std::vector<TypeCode> targets; // of the value questions

private:
    // Held by reference, so the questions must outlive the observer; the test declares them first.
    const PredictionQuestions& questions_;
};

TEST(Prediction, AsksAboutCalculationsTestsAndPrintedVariables)
{
    // The loop runs for i = 1 and 2, leaving s = 3, so s > 2 holds and the step f = 7 is reached
    // as well.
    const CheckReport report = check_source("main ( ) {\n int s = 0 , n = 2 ; float f ;\n"
                                            " for ( int i = 1 ; i <= n ; i ++ ) s = s + i ;\n"
                                            " if ( s > 2 ) f = 7 ;\n f = s / 2 ;\n cout << \"s\" ;\n"
                                            " cout << s ;\n}\n",
        '.');
    ASSERT_TRUE(report.passed) << report.lines.back().text;
    const Program program = resolve(report);
    const PredictionQuestions questions(report);
    QuestionsAsked observer(questions);
    tarvik::Run run(program, observer, RunMode::stepped);
    // One observer serves as both step listener and output; the empty body just resumes the run
    // until it reports finished.
    while (run.step(1000, &observer) != Pause::finished) { }
    const std::string test = "Czy warunek i <= n będzie spełniony?";
    const std::string update = "Jaka będzie wartość i?";
    const std::string sum = "Jaka będzie wartość s?";
    const std::vector<std::string> expected {
        "-", "-",                             // the declarations
        "-", test, sum, update, test, sum, update, test, // the for, from its init
        "Czy warunek s > 2 będzie spełniony?", "-", // f = 7: a literal
        "Jaka będzie wartość f?", "-", "Co wypisze ta instrukcja?",
    };
    EXPECT_EQ(observer.asked, expected);
    // Two passes of sum and update give the four ints, and f = s / 2 gives the float: the type is
    // the assigned variable's, although both operands are int. Conditions and printing add
    // nothing.
    const std::vector<TypeCode> targets { type_int, type_int, type_int, type_int, type_float };
    EXPECT_EQ(observer.targets, targets);
}

TEST(Prediction, ComparesAnswersAsTheStepsOutcome)
{
    // `answer` is what was typed, `right` the program's own text for the value; `type` decides how
    // strictly they are compared.
    struct Case {
        const char* answer;
        const char* right;
        TypeCode type;
        bool predicted;
    };
    // Float answers match by value: either separator, outer spaces and trailing zeros are
    // accepted. Near 1/3 floats lie about 0.00000003 apart, so 0,33333334 rounds to the same float
    // as the longer text. Int answers must be written as integers, and an empty answer is not 0.
    const Case values[] = {
        { "1,5", "1,5", type_float, true },  { "1.5", "1,5", type_float, true },  { " 1.50 ", "1.5", type_float, true },
        { "1.51", "1,5", type_float, false }, { "0,33333334", "0,333333343267441", type_float, true }, // the same float
        { "2", "2", type_float, true },      { "7", "7", type_int, true },        { "7.0", "7", type_int, false },
        { "-3", "-3", type_int, true },      { "3", "-3", type_int, false },      { "", "0", type_int, false },
        { "siedem", "7", type_int, false },
    };
    for (const Case& c : values)
        EXPECT_EQ(value_predicted(c.answer, c.right, c.type), c.predicted) << c.answer << " / " << c.right;

    EXPECT_TRUE(condition_predicted("tak", true));
    EXPECT_TRUE(condition_predicted(" prawda", true));
    EXPECT_TRUE(condition_predicted("nie", false));
    EXPECT_TRUE(condition_predicted("fałsz", false));
    EXPECT_FALSE(condition_predicted("tak", false));
    // An unrecognised word is wrong for both outcomes, so it cannot pass as a "no".
    EXPECT_FALSE(condition_predicted("może", true));
    EXPECT_FALSE(condition_predicted("może", false));

    // Trailing spaces and the final newline are ignored; leading and inner spaces count.
    EXPECT_TRUE(output_predicted("s = 3  ", "s = 3\n"));
    EXPECT_FALSE(output_predicted("s=3", "s = 3\n"));
    EXPECT_FALSE(output_predicted(" s = 3", "s = 3\n"));
}

TEST(Prediction, ScoreTakesBackTheAnswersOfTheStepsUndone)
{
    // Answers are kept by step number, and went_back(n) drops those above n while keeping step n
    // itself. Going back to 5 therefore removes only step 6, turning 2/3 into 1/2.
    PredictionScore score;
    EXPECT_EQ(score.text(), "Trafione: 0/0");
    score.answered(3, true);
    score.answered(4, false);
    score.answered(6, true);
    EXPECT_EQ(score.text(), "Trafione: 2/3");
    score.went_back(5); // step 6 undone
    EXPECT_EQ(score.text(), "Trafione: 1/2");
    score.answered(6, false);
    EXPECT_EQ(score.text(), "Trafione: 1/3");
    score.went_back(3); // steps 4 to 6 undone
    EXPECT_EQ(score.text(), "Trafione: 1/1");
    // The new answer replaces the one held for step 3, so the total stays 1 instead of giving 1/2.
    score.answered(3, false); // step 3 asked again after going back over it
    EXPECT_EQ(score.text(), "Trafione: 0/1");
}

// A run stepped with every question answered by `answers`, in turn: the
// verdicts' texts, "-" for a step not scored.
class Answering final : public StepHost {
public:
    // Members are built in declaration order: program_ must precede controller_, which receives
    // it. The controller also gets *this before predictions_ exists, so step_done must not be
    // called until construction ends.
    Answering(const CheckReport& report, std::vector<std::string> answers)
        : program_(resolve(report)), controller_(report, program_, *this), predictions_(report), answers_(std::move(answers))
    {
    }

    std::vector<std::string> run()
    {
        while (controller_.state() != StepController::State::finished) {
            const PredictionQuestion* question = predictions_.question(controller_.next_site());
            // next_ moves only when a question is put, so answers line up with questions, not
            // steps. Once they run out, the run continues unanswered. The step about to run is
            // numbered steps_done() + 1.
            if (question && next_ < answers_.size())
                predictions_.answer(controller_.steps_done() + 1, *question, answers_[next_++]);
            controller_.step();
            controller_.advance();
        }
        return verdicts_;
    }
    const PredictionScore& score() const { return predictions_.score(); }

private:
    // Printed text is judged from done.lines in step_done, so nothing needs keeping here.
    void append_line(std::string_view) override { }
    void step_done(const StepDone& done) override
    {
        const PredictionVerdict* verdict = predictions_.step_done(done.event, done.store, done.lines, done.calculation);
        verdicts_.push_back(verdict ? verdict->text : "-");
    }

    Program program_;
    StepController controller_;
    StepPredictions predictions_;
    std::vector<std::string> answers_;
    std::size_t next_ { 0 };
    std::vector<std::string> verdicts_;
};

TEST(StepPredictions, JudgesEachAnsweredStepAsItCameOut)
{
    // f becomes 1.5, so the condition holds and the printing step runs; the last step divides 3 by
    // 0 and fails, ending the run.
    const CheckReport report = check_source("main ( ) {\n int a = 3 , b = 0 ; float f ;\n f = a / 2.0 ;\n"
                                            " if ( f > 1 ) {\n cout << \"f = \" << f ;\n }\n a = a / b ;\n}\n",
        ',');
    ASSERT_TRUE(report.passed) << report.lines.back().text;
    Answering answering(report, { "1.50", "nie", "f = 1,5", "błąd" });
    const std::vector<std::string> expected {
        "-", "-",
        "Dobrze: 1,5.", // the separator's value, written either way
        "Źle: prawidłowa odpowiedź to tak. Obliczenie: 1,5 > 1 → prawda.",
        "Dobrze: „f = 1,5”.",
        "Dobrze: błąd.", // the step failed
    };
    EXPECT_EQ(answering.run(), expected);
    EXPECT_EQ(answering.score().text(), "Trafione: 3/4");

    // Unanswered questions are not scored; a failed step's value answer is wrong.
    Answering skipping(report, { "1,5" });
    EXPECT_EQ(skipping.run(), (std::vector<std::string> { "-", "-", "Dobrze: 1,5.", "-", "-", "-" }));
    Answering guessing(report, { "1,5", "tak", "f = 1,5", "0" });
    // Only the last verdict matters: "0" is a well-formed int, yet a failed step accepts "błąd"
    // and no number.
    EXPECT_EQ(guessing.run().back(), "Źle: prawidłowa odpowiedź to błąd. Obliczenie: 3 / 0 → błąd.");
}

} // namespace
} // namespace tarvik

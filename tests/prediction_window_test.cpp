// Przewiduj in the window: the question before a step, answered right, wrong
// and skipped from the keyboard, the verdict and the score across steps back,
// the motions that ask nothing; and the window asks what the page asks and
// judges the answers as it does, on every program that reads a .in.
#include "stepping_fixture.h"

#include "ui/colours.h"
#include "ui/prediction_bar.h"
#include "ui/theme.h"
#include "web/bridge/page_stepping.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>

namespace tarvik {
namespace {

using State = StepController::State;

// The program both hosts' tests step.
const char* const doubling = "main ( ) {\n int s = 0 , n ;\n cin >> n ;\n"
                             " for ( int i = 1 ; i <= n ; i ++ ) s = s * 2 + i ;\n cout << \"Suma: \" << s ;\n}\n";

// Drives the prediction bar through its own field and reads back the texts it shows. Helpers that
// press a key settle before returning, so a test can check the step count on its next line.
class Predicting : public SteppingWindow {
protected:
    PredictionBar& bar() const { return *window->predictionBar(); }

    // A key in the answer's field, then the run's next pause.
    void key_in_field(Qt::Key key)
    {
        QTest::keyClick(bar().field(), key);
        settle();
    }

    // Types the text, then Enter, which submits it; by the time this returns the step held back by
    // the question has run. An empty text would press Enter on whatever the field already holds.
    void answer(const QString& text)
    {
        QTest::keyClicks(bar().field(), text);
        key_in_field(Qt::Key_Return);
    }

    // Gives 0 when there is no controller, as after a run has ended, so a 0 alone doesn't tell a
    // fresh run from no run.
    std::uint64_t steps() const { return controller() ? controller()->steps_done() : 0; }
    QString result() const { return bar().result()->text(); }
    QString score() const { return bar().score()->text(); }
    QColor result_colour() const { return bar().result()->palette().color(QPalette::WindowText); }
    const Colours& colours() const { return colours_of(Theme::desktop_contrast()); }
};

TEST_F(Predicting, AsksBeforeAStepAndScoresTheAnswers)
{
    checked(QString::fromUtf8(doubling));
    activate(*window);
    window->predictAction()->trigger();
    EXPECT_TRUE(window->predictAction()->isChecked());
    // The first Krok only starts the run and the second runs the declaration. With the cin and the
    // for's init that makes the 3 steps expected below.
    trigger(window->stepAction());
    trigger(window->stepAction());
    trigger(window->stepAction()); // the cin waits: it asks nothing
    enter_in_console(QStringLiteral("2"));
    activate(*window);
    trigger(window->stepAction()); // the for's init asks nothing
    EXPECT_FALSE(bar().asking());
    EXPECT_EQ(steps(), 3u);

    trigger(window->stepAction());
    ASSERT_TRUE(bar().asking());
    EXPECT_EQ(steps(), 3u) << "the step waits for the answer";
    EXPECT_EQ(bar().question()->text(), QStringLiteral("Czy warunek i <= n będzie spełniony?"));
    EXPECT_EQ(bar().field()->accessibleName(), bar().question()->text());
    EXPECT_TRUE(bar().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), bar().field());
    answer(QStringLiteral("tak"));
    EXPECT_EQ(steps(), 4u);
    EXPECT_EQ(result(), QStringLiteral("✓ Dobrze: tak."));
    EXPECT_EQ(result_colour(), colours().passed);
    EXPECT_EQ(score(), QStringLiteral("Trafione: 1/1"));
    EXPECT_EQ(QApplication::focusWidget(), window->editor()) << "the focus goes back to the editor";

    trigger(window->stepAction());
    EXPECT_EQ(bar().question()->text(), QStringLiteral("Jaka będzie wartość s?"));
    // Wrong on purpose: s is 0 and i is 1 here, so s * 2 + i gives 1, and the verdict must show
    // that calculation.
    answer(QStringLiteral("2"));
    EXPECT_EQ(result(), QStringLiteral("✗ Źle: prawidłowa odpowiedź to 1. Obliczenie: 0 * 2 + 1 → 0 + 1 → 1."));
    EXPECT_EQ(result_colour(), colours().failed);
    EXPECT_EQ(score(), QStringLiteral("Trafione: 1/2"));

    trigger(window->stepAction());
    EXPECT_EQ(bar().question()->text(), QStringLiteral("Jaka będzie wartość i?"));
    key_in_field(Qt::Key_Escape);
    EXPECT_EQ(steps(), 6u) << "a skipped question lets the step run";
    EXPECT_EQ(result(), QString());
    EXPECT_EQ(score(), QStringLiteral("Trafione: 1/2"));

    // Undoes step 6, whose question was skipped and never counted, so the score stays. The next
    // step back undoes step 5 and its wrong answer, which turns 1/2 into 1/1.
    trigger(window->stepBackAction());
    EXPECT_EQ(score(), QStringLiteral("Trafione: 1/2"));
    trigger(window->stepBackAction());
    EXPECT_EQ(score(), QStringLiteral("Trafione: 1/1")) << "a step back takes its answer back";
    EXPECT_EQ(result(), QString());

    // Krok again while asking answers with the field's text.
    trigger(window->stepAction());
    QTest::keyClicks(bar().field(), QStringLiteral("1"));
    trigger(window->stepAction());
    EXPECT_EQ(result(), QStringLiteral("✓ Dobrze: 1."));
    EXPECT_EQ(score(), QStringLiteral("Trafione: 2/2"));

    // Wykonaj to the end asks nothing; the bar keeps the score.
    trigger(window->runAction());
    EXPECT_EQ(controller(), nullptr);
    EXPECT_FALSE(bar().asking());
    EXPECT_EQ(score(), QStringLiteral("Trafione: 2/2"));

    // Nor does a run to the cursor, in a new run.
    window->editor()->setCursorPosition(4, 0);
    trigger(window->runToCursorAction());
    enter_in_console(QStringLiteral("2"));
    EXPECT_EQ(steps(), 10u);
    EXPECT_EQ(score(), QStringLiteral("Trafione: 0/0"));
    EXPECT_EQ(result(), QString());
    window->predictAction()->trigger();
    EXPECT_FALSE(bar().isVisible());
    trigger(window->stepAction());
    EXPECT_FALSE(bar().asking()) << "off, Krok asks nothing";
    EXPECT_EQ(controller(), nullptr) << "the cout ran, and the run ended";
}

// The questions asked before the first steps of a run, each answered "0",
// and the verdicts; "" for a step that asks nothing.
struct Asked {
    // One entry for each step, in step order, so the two hosts' lists can be compared position by
    // position.
    QStringList questions;
    QStringList verdicts;
    QString score;
};
// Both hosts' loops stop at this cap, so a longer program still gives lists of equal length.
constexpr std::uint64_t compared_steps = 1500;

// The lines to type at the program's cins. Carriage returns go, and one final newline is dropped
// so that it makes no extra empty line: "9\n1\n" gives "9" and "1". A file that can't be opened
// gives an empty list.
QStringList input_lines(const QString& stem)
{
    QFile file(stem + QStringLiteral(".in"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll()).remove(QLatin1Char('\r'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n'));
}

// Steps the page's side of the comparison with no window. It must follow the window's loop in the
// test below: the question is noted before the step, the answer is always "0", at most one input
// line is typed in a step, and the verdict is read after it.
Asked page_asks(const std::string& source, QStringList input)
{
    const CheckReport report = check_source(source, '.');
    PageStepping stepping;
    stepping.start(report);
    const auto view = [&] { return QJsonDocument::fromJson(QByteArray::fromStdString(stepping.take_view())).object(); };
    Asked asked;
    QJsonObject shown = view();
    for (std::uint64_t step = 0; step < compared_steps && shown[QStringLiteral("state")].toString() != QStringLiteral("finished"); ++step) {
        // This view was taken before the step, so it holds the question about the step to come.
        const QString question = shown[QStringLiteral("question")].toString();
        asked.questions << question;
        if (!question.isEmpty())
            stepping.answer("0");
        // The answer has to be in before the move, since the step is what it is judged by.
        stepping.move(PageStepping::Motion::step);
        // A waiting cin gets its line and an Enter, and then needs a second advance to finish the
        // same step. Once the input is used up the cin is left waiting.
        if (stepping.advance(100) == State::needs_input && !input.isEmpty()) {
            stepping.key(input.takeFirst().toStdString());
            stepping.key("\r");
            stepping.advance(100);
        }
        shown = view();
        asked.verdicts << shown[QStringLiteral("prediction")].toObject()[QStringLiteral("text")].toString();
        // Overwritten at each step, so only the last score is compared.
        asked.score = shown[QStringLiteral("score")].toObject()[QStringLiteral("text")].toString();
    }
    return asked;
}

TEST_F(Predicting, AsksWhatThePageAsksAndJudgesAlike)
{
    const QDir programs(QStringLiteral(TARVIK_PROGRAMS_DIR));
    const QStringList inputs = programs.entryList({ QStringLiteral("*.in") }, QDir::Files, QDir::Name);
    ASSERT_FALSE(inputs.isEmpty());
    // Switched on once, before the loop: the setting has to last through every program loaded
    // below.
    window->predictAction()->trigger();
    qsizetype questions = 0;
    for (const QString& name : inputs) {
        const QString stem = programs.filePath(name.chopped(3));
        QFile file(stem + QStringLiteral(".cpp"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        SCOPED_TRACE(name.toStdString());
        const QByteArray source = file.readAll();
        checked(QString::fromUtf8(source));
        QStringList input = input_lines(stem);
        Asked asked;
        // Starts the run without taking a step, as start() does for the page.
        trigger(window->stepAction());
        for (std::uint64_t step = 0; step < compared_steps && controller(); ++step) {
            trigger(window->stepAction());
            // If nothing is asked, this Krok has already run the step; otherwise the step runs on
            // the answer below.
            asked.questions << (bar().asking() ? bar().question()->text() : QString());
            if (bar().asking())
                answer(QStringLiteral("0"));
            // The controller is looked up again because the step just taken may have ended the
            // run.
            if (controller() && controller()->state() == State::needs_input && !input.isEmpty())
                enter_in_console(input.takeFirst());
            // "✓ Dobrze: 0." becomes "Dobrze: 0.", the form the page's text has. An empty result
            // stays empty.
            asked.verdicts << result().mid(2); // without the sign
            asked.score = score();
        }
        // The input is read afresh, since the loop above took lines out of its own list.
        const Asked page = page_asks(source.toStdString(), input_lines(stem));
        EXPECT_EQ(asked.questions, page.questions);
        EXPECT_EQ(asked.verdicts, page.verdicts);
        EXPECT_EQ(asked.score, page.score);
        // Counts real questions only, leaving out the empty entries. The check after the loop then
        // fails if no program asked anything, when equal lists would prove nothing.
        questions += asked.questions.size() - asked.questions.count(QString());
        // A run cut off by the step cap is still alive and must end before the next program is
        // loaded.
        if (controller())
            window->stopRun();
    }
    EXPECT_GT(questions, 0);
}

} // namespace
} // namespace tarvik

// How a run learns that its solver has ended: one that dies without a result is reported and the view is
// ready for another run; one that does not finish after the stop is ended in time, with the mouse given
// back at once; and what a solver left to say about its run (its problem unreadable, a file it could not
// write) reaches the user.
#include "tests/run/RunFixture.h"

#include "exchange/Pelcan.h"
#include "platform/Shell.h"
#include "run/Kinds.h"

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

class SolverEndTest : public RunTest {
protected:
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const fake::MessageBoxCall& box : fake::Rec().boxes) texts.push_back(box.text);
        return texts;
    }
    // The process of the last solver started.
    fake::FakeProcess& Solver() { return fake::Rec().processes.back(); }
    void Wait(DWORD nMilliseconds) { fake::Rec().tickCount += nMilliseconds; }
};

const std::string kGoneText = " が途中で終了しました。経路は届いていません。もう一度実行してください。";

TEST_F(SolverEndTest, ASolverThatDiesWhileFetchedFromIsReportedAndTheViewIsIdle)
{
    for (int k = 0; k < kSolverKindCount; ++k) {
        const CSolverKind& kind = kSolverKinds[k];
        SCOPED_TRACE(kind.pszId);
        m_pView->OnCommand(kind.nCommand);
        Tick();  // please wait
        Solver().running = false;
        ClearLogs();

        Tick();

        EXPECT_EQ(std::vector<std::string>{kind.pszProgram + kGoneText}, BoxTexts());
        EXPECT_EQ("Korvane", Title());
        EXPECT_EQ(0, m_pView->m_bRunning);
        EXPECT_EQ(0u, ArmedTimer()) << "no stop wait: nobody is left to wait for";
        EXPECT_EQ(1, WholeInvalidations());
        EXPECT_TRUE(Solver().closed);
        EXPECT_EQ(1, scripted::Count("SetFinishCall"));
        EXPECT_TRUE(fake::Rec().captureLog.empty());
        // Ready for a new run.
        ClearLogs();
        EXPECT_EQ(CommandResult::Done, fake::Command(m_pFrame, kind.nCommand));
        EXPECT_EQ(1u, fake::Rec().shellCalls.size());
        m_pView->OnRunStop();
        fake::Rec().armedTimers.clear();
    }
}

// What a solver delivered before it ended is shown first: its set, and the replay under way, finish;
// only then is its end told.
TEST_F(SolverEndTest, ASetPublishedBeforeTheSolverEndedIsShownFirst)
{
    m_pView->OnRunArtificialLife();
    Solver().running = false;
    scripted::QueueSet(MakeSet({{1, 2}}, 9));
    Tick();
    EXPECT_TRUE(fake::Rec().boxes.empty());
    EXPECT_EQ("人工生命 9 世代目", Title());
    while (ArmedTimer() != 1 && fake::FireArmedTimer(m_pView)) {}
    EXPECT_TRUE(fake::Rec().boxes.empty()) << "the replay ran to its end";
    ClearLogs();
    Tick();
    EXPECT_EQ(std::vector<std::string>{"Evarin.exe" + kGoneText}, BoxTexts());

    // A result reported before the end keeps its own message.
    m_pView->OnRunTabuSearch();
    Solver().running = false;
    scripted::QueueResult(2);
    ClearLogs();
    Tick();
    EXPECT_EQ(std::vector<std::string>{SolverKindRow(SolverKind::kTabuSearch).pszNoSolution}, BoxTexts());
}

// A solver that does not end after the stop (hung, or stopped by a debugger) is ended by the program
// once its time is up; the mouse and the cursor are the user's at once.
TEST_F(SolverEndTest, ASolverThatDoesNotFinishAfterTheStopIsEnded)
{
    m_pView->OnRunArtificialLife();
    Tick();
    scripted::State().isEndAnswers.assign(100, 1);
    m_pView->OnRunStop();
    Tick();  // the wait begins
    ASSERT_EQ(m_pView, fake::Rec().capture);
    Wait(CSolverProcess::kFinishGraceMs - 100);
    Tick();
    EXPECT_EQ(1u, ArmedTimer()) << "not yet";
    EXPECT_EQ(0, Solver().terminations);
    Wait(100);
    ClearLogs();

    Tick();

    EXPECT_EQ(1, Solver().terminations);
    EXPECT_EQ(std::vector<std::string>{"Evarin.exe が停止の指示から 5 秒たっても終了しないため、強制終了しました。"}, BoxTexts());
    EXPECT_EQ(nullptr, fake::Rec().capture);
    EXPECT_EQ(0, fake::Rec().waitCursor);
    EXPECT_EQ(0u, ArmedTimer());
    EXPECT_EQ(0, m_pView->m_bAdvance);
    EXPECT_TRUE(Solver().closed);
    // The mouse was given back before the message, so that the box answers it.
    ASSERT_FALSE(fake::Rec().captureLog.empty());
    EXPECT_EQ("release", fake::Rec().captureLog.back());
}

// With no process to end (the shell gave none), the wait still ends in time, and says so.
TEST_F(SolverEndTest, AStopWaitWithoutTheSolversProcessEndsInTimeAllTheSame)
{
    fake::Rec().shellGivesNoProcess = true;
    m_pView->OnRunTabuSearch();
    scripted::State().isEndAnswers.assign(100, 1);
    m_pView->OnRunStop();
    Tick();
    Wait(CSolverProcess::kFinishGraceMs);
    ClearLogs();
    Tick();
    EXPECT_EQ(std::vector<std::string>{"Dorvik.exe が停止の指示から 5 秒たっても終了しません。"}, BoxTexts());
    EXPECT_EQ(nullptr, fake::Rec().capture);
    EXPECT_EQ(0u, ArmedTimer());
}

// A process that has ended is not waited for, whatever the library still counts on (a solver that died
// before it joined the run is counted as starting for ten seconds).
TEST_F(SolverEndTest, TheStopWaitEndsWhenTheProcessHasEnded)
{
    m_pView->OnRunArtificialLife();
    scripted::State().isEndAnswers.assign(100, 1);
    m_pView->OnRunStop();
    Tick();
    EXPECT_EQ(1u, ArmedTimer());
    Solver().running = false;
    ClearLogs();
    Tick();
    EXPECT_EQ(0u, ArmedTimer());
    EXPECT_TRUE(fake::Rec().boxes.empty()) << "an ordinary end";
    EXPECT_EQ(nullptr, fake::Rec().capture);
    EXPECT_EQ(0, Solver().terminations);
}

// A run started while the last one's solver still finishes: that solver gets its time all the same, and
// is ended when it is up.
TEST_F(SolverEndTest, ASolverOfAnEarlierRunIsEndedWhenItsTimeIsUp)
{
    m_pView->OnRunArtificialLife();
    scripted::State().isEndAnswers.assign(100, 1);
    m_pView->OnRunStop();
    Tick();
    fake::FakeProcess& earlier = Solver();
    m_pView->OnRunTabuSearch();
    fake::FakeProcess& later = Solver();
    ASSERT_NE(&earlier, &later);
    Tick();
    EXPECT_EQ(0, earlier.terminations);
    Wait(CSolverProcess::kFinishGraceMs);
    ClearLogs();
    Tick();
    EXPECT_EQ(1, earlier.terminations);
    EXPECT_EQ(0, later.terminations);
    EXPECT_EQ(std::vector<std::string>{"Evarin.exe が停止の指示から 5 秒たっても終了しないため、強制終了しました。"}, BoxTexts());
    EXPECT_EQ(1, m_pView->m_bRunning) << "the run goes on";
    EXPECT_EQ(1u, ArmedTimer());

    // One that ends by itself in time is let go without a word.
    m_pView->OnRunStop();
    fake::Rec().armedTimers.clear();
    m_pView->OnRunArtificialLife();
    fake::FakeProcess& stopped = *(fake::Rec().processes.end() - 2);
    stopped.running = false;
    ClearLogs();
    Tick();
    Wait(CSolverProcess::kFinishGraceMs);
    Tick();
    EXPECT_EQ(0, stopped.terminations);
    EXPECT_TRUE(stopped.closed);
    EXPECT_TRUE(fake::Rec().boxes.empty());
}

// A solver that cannot read its problem says so in its note, which replaces the no-solution message; a
// file it could not write is told beside whatever ended the run.
TEST_F(SolverEndTest, TheSolversNoteReachesTheUser)
{
    const std::string unreadable = "node.dat を読めませんでした: 正しいノードファイルではありません。";
    const std::string unwritten = "best-evarin.txt をこのフォルダに書き込めませんでした: C:\\x。";
    const std::string noSolution = SolverKindRow(SolverKind::kArtificialLife).pszNoSolution;
    struct Case {
        const char* name;
        int result;  // GetRoute's end of the run; 0: a stop
        int kind;
        std::string text;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        {"unreadable problem", 2, kNoteProblemUnreadable, unreadable, {unreadable}},
        {"no solution, a file unwritten", 2, kNoteFileUnwritten, unwritten, {noSolution, unwritten}},
        {"comparison limit, a file unwritten", 3, kNoteFileUnwritten, unwritten,
         {"比較回数が100万回を超えたので終了します", unwritten}},
        {"no solution, no note", 2, kNoteNone, "", {noSolution}},
        {"a stop, a file unwritten", 0, kNoteFileUnwritten, unwritten, {unwritten}},
        {"a stop, no note", 0, kNoteNone, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pView->OnRunArtificialLife();
        Tick();
        if (c.kind != kNoteNone) scripted::QueueNote(c.kind, c.text);
        if (c.result)
            scripted::QueueResult(c.result);
        else
            m_pView->OnRunStop();
        ClearLogs();
        Tick();  // the result, or the end of the wait for the stopped solver
        EXPECT_EQ(c.boxes, BoxTexts());
        EXPECT_EQ(0u, ArmedTimer());
        EXPECT_EQ(0, m_pView->m_bRunning);
        scripted::State().notes.clear();
    }
}

} // namespace

// Tests of the solver run control: the run, stop, best-solution and interval commands, the user's
// requests for the next set, and the timer tick's states, driven tick by tick on the fake.
#include "tests/run/RunFixture.h"

#include "res/resource.h"
#include "exchange/Pelcan.h"
#include "run/Kinds.h"

#include <filesystem>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// A run of each kind, started by its run command as the menu and the keyboard start it.
struct StartCase {
    std::string name;
    UINT nCommand;
    const char* program;
    const char* title;
    const char* cannotStart;
    const char* noSolution;
    int interval;  // what the interval is once the run has started, with the interval 100 chosen before
    Calls calls;   // to the exchange, with the interval 100 chosen before
    void command(CTarnelView* pView) const { pView->OnCommand(nCommand); }
};

std::vector<StartCase> Starts()
{
    std::vector<StartCase> starts;
    for (int k = 0; k < kSolverKindCount; ++k) {
        const CSolverKind& kind = kSolverKinds[k];
        // A kind with one interval tells the library that interval before the run begins; any other
        // tells it the interval chosen, once the run has begun.
        const int nFixed = kind.nFixedInterval;
        starts.push_back({kind.pszId, kind.nCommand, kind.pszProgram, kind.pszWord, kind.pszCannotStart, kind.pszNoSolution,
                          nFixed ? nFixed : 100,
                          nFixed ? Calls{"SetTime " + std::to_string(nFixed), "InitParameter"} : Calls{"InitParameter", "SetTime 100"}});
    }
    return starts;
}
const std::vector<StartCase> kStarts = Starts();

} // namespace

TEST_F(RunTest, RunCommandsStartTheSolverHiddenAndArmFrameOne)
{
    for (const StartCase& c : kStarts) {
        SCOPED_TRACE(c.name);
        m_pView->OnRunStop();
        fake::Rec().armedTimers.clear();
        m_pView->m_nInterval = 100;
        ClearLogs();

        c.command(m_pView);

        EXPECT_EQ(c.calls, scripted::State().calls);
        ASSERT_EQ(1u, fake::Rec().shellCalls.size());
        const fake::ShellCall& call = fake::Rec().shellCalls[0];
        EXPECT_EQ(m_pView, call.owner);
        EXPECT_EQ("open", call.verb);
        EXPECT_EQ(c.program, call.file);
        EXPECT_EQ("", call.parameters);
        EXPECT_EQ("", call.directory);
        EXPECT_EQ(SW_HIDE, call.show);
        EXPECT_EQ(c.title, Title());
        EXPECT_EQ(1, m_pView->m_bRunning);
        EXPECT_EQ(0, m_pView->m_bAdvance);
        EXPECT_EQ(1u, ArmedTimer());
        EXPECT_EQ(100u, fake::Rec().armedTimers[1]);
        EXPECT_TRUE(fake::Rec().boxes.empty());
        // A kind with one interval compares in its steps only, whatever was chosen before.
        EXPECT_EQ(c.interval, m_pView->m_nInterval);
    }
}

// The run handlers of the two menu items start the same runs as their commands.
TEST_F(RunTest, TheRunHandlersStartTheirKinds)
{
    const std::pair<void (*)(CTarnelView*), SolverKind> handlers[] = {
        {[](CTarnelView* v) { v->OnRunArtificialLife(); }, SolverKind::kArtificialLife},
        {[](CTarnelView* v) { v->OnRunTabuSearch(); }, SolverKind::kTabuSearch}};
    for (const auto& handler : handlers) {
        const CSolverKind& kind = SolverKindRow(handler.second);
        SCOPED_TRACE(kind.pszId);
        m_pView->OnRunStop();
        ClearLogs();
        handler.first(m_pView);
        ASSERT_EQ(1u, fake::Rec().shellCalls.size());
        EXPECT_EQ(kind.pszProgram, fake::Rec().shellCalls[0].file);
        EXPECT_EQ(kind.pszWord, Title());
    }
}

TEST_F(RunTest, ASolverThatCannotStartLeavesTheViewIdleWithItsMessage)
{
    for (const StartCase& c : kStarts) {
        for (intptr_t result : {intptr_t(0), intptr_t(2), intptr_t(32)}) {
            SCOPED_TRACE(c.name + " " + std::to_string(result));
            ClearLogs();
            fake::Rec().shellResults.push_back(result);

            c.command(m_pView);

            ASSERT_EQ(1u, fake::Rec().boxes.size());
            EXPECT_EQ(c.cannotStart, fake::Rec().boxes[0].text);
            EXPECT_EQ("Korvane", fake::Rec().boxes[0].caption);
            EXPECT_EQ(static_cast<UINT>(MB_OK), fake::Rec().boxes[0].type);
            EXPECT_EQ("Korvane", Title());
            EXPECT_EQ(0, m_pView->m_bRunning);
            EXPECT_EQ(0u, ArmedTimer());
        }
    }
}

TEST_F(RunTest, FetchingWithoutASetShowsThePleaseWaitTextAndAsksAgain)
{
    m_pView->OnRunArtificialLife();
    for (int i = 0; i < 3; ++i) {
        ClearLogs();
        Tick();
        ASSERT_EQ(2u, fake::Rec().timerCalls.size());
        EXPECT_FALSE(fake::Rec().timerCalls[0].set); // killed first
        EXPECT_EQ(1u, fake::Rec().timerCalls[0].id);
        EXPECT_EQ(1u, ArmedTimer());
        EXPECT_EQ(Calls{"GetRoute"}, scripted::State().calls);
        EXPECT_EQ(std::vector<std::string>{"0,0:しばらくお待ちください"}, Texts());
        EXPECT_EQ(0, fake::Rec().liveWindowDCs);
        EXPECT_TRUE(Invalidations().empty());
        EXPECT_EQ("人工生命", Title());
    }
}

TEST_F(RunTest, ANewSetIsTitledAndReplayedFrameByFrameThenTheNextIsFetched)
{
    struct Case {
        const StartCase& run;
        std::string title;
        void command(CTarnelView* pView) const { run.command(pView); }
    };
    for (const StartCase& run : kStarts) {
        const Case c{run, std::string(run.title) + " 7 世代目"};
        SCOPED_TRACE(c.title);
        m_pView->OnRunStop();
        fake::Rec().armedTimers.clear();
        c.command(m_pView);
        // Three steps: 4 frames each at spacing 36, so frame 9 shows the last step.
        scripted::QueueSet(MakeSet({{1, 2, 3}, {6, 7, 8}}));
        ClearLogs();

        Tick();
        EXPECT_EQ(Calls{"GetRoute"}, scripted::State().calls);
        EXPECT_EQ(c.title, Title());
        EXPECT_EQ(2, g_nLastStep);
        EXPECT_EQ(1, WholeInvalidations()); // the repaint before frame 1
        EXPECT_EQ(4u, Blits().size());      // two cars, mask and image each
        EXPECT_EQ(2u, ArmedTimer());

        for (UINT frame = 2; frame <= 8; ++frame) {
            ClearLogs();
            Tick();
            EXPECT_EQ(frame + 1, ArmedTimer());
            EXPECT_TRUE(scripted::State().calls.empty());
            EXPECT_TRUE(fake::Rec().sleeps.empty());
            EXPECT_EQ(0, WholeInvalidations());
        }

        ClearLogs();
        Tick(); // frame 9: the last step, then the end of the replay
        EXPECT_EQ(std::vector<DWORD>{100}, fake::Rec().sleeps);
        EXPECT_EQ(1, WholeInvalidations());
        EXPECT_EQ(0, g_nLastStep);
        EXPECT_EQ(1u, ArmedTimer());

        ClearLogs();
        Tick();
        EXPECT_EQ(Calls{"GetRoute"}, scripted::State().calls);
    }
}

TEST_F(RunTest, DoubleClickAndSpaceEndTheReplayAtTheEndOfTheTick)
{
    struct Case {
        const char* name;
        void (*input)(CTarnelView*);
        bool ends;
    };
    const Case cases[] = {
        {"double-click", [](CTarnelView* v) { fake::LButtonDblClk(v, 50, 50); }, true},
        {"space", [](CTarnelView* v) { fake::KeyDown(v, VK_SPACE); }, true},
        {"another key", [](CTarnelView* v) { fake::KeyDown(v, 'A'); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pView->OnRunStop();
        fake::Rec().armedTimers.clear();
        StartReplay(MakeSet({{1, 2, 3}}));

        c.input(m_pView);
        Tick(); // frame 2 is drawn either way
        EXPECT_EQ(2u, Blits().size());
        if (c.ends) {
            EXPECT_EQ(0, g_nLastStep);
            EXPECT_EQ(0, m_pView->m_bAdvance);
            EXPECT_EQ(1u, ArmedTimer());
            EXPECT_EQ(std::vector<DWORD>{100}, fake::Rec().sleeps);
            ClearLogs();
            Tick();
            EXPECT_EQ(Calls{"GetRoute"}, scripted::State().calls);
        } else {
            EXPECT_EQ(3u, ArmedTimer());
            EXPECT_EQ(2, g_nLastStep);
        }
    }
}

TEST_F(RunTest, ADoubleClickWhileFetchingShowsOnlyTheFirstFrameOfTheNextSet)
{
    m_pView->OnRunArtificialLife();
    Tick(); // GetRoute 0
    fake::LButtonDblClk(m_pView, 10, 10);
    EXPECT_EQ(1, m_pView->m_bAdvance);
    Tick(); // GetRoute 0 again: the request stays pending
    EXPECT_EQ(1, m_pView->m_bAdvance);

    scripted::QueueSet(MakeSet({{1, 2, 3}}));
    ClearLogs();
    Tick();
    EXPECT_EQ(2u, Blits().size()); // frame 1
    EXPECT_EQ(0, g_nLastStep);
    EXPECT_EQ(1u, ArmedTimer());
    ClearLogs();
    Tick();
    EXPECT_EQ(Calls{"GetRoute"}, scripted::State().calls);
}

TEST_F(RunTest, SetsWithOneEntryOrNoEntriesShowOneFrameThenFetch)
{
    struct Case {
        const char* name;
        scripted::RouteSet set;
        int lastStep;
        size_t blits;
    };
    const Case cases[] = {
        {"longest route of one entry", MakeSet({{1}, {6}}), 0, 4},
        {"every row empty", MakeSet({}), -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pView->OnRunStop();
        fake::Rec().armedTimers.clear();
        m_pView->OnRunArtificialLife();
        scripted::QueueSet(c.set);
        ClearLogs();

        Tick();
        EXPECT_EQ(c.blits, Blits().size());
        // The replay ended at once (E3): the timer is back at frame 1 and the next tick fetches.
        EXPECT_EQ(0, g_nLastStep);
        EXPECT_EQ(1u, ArmedTimer());
        EXPECT_EQ(std::vector<DWORD>{100}, fake::Rec().sleeps);
        EXPECT_EQ(2, WholeInvalidations());
        ClearLogs();
        Tick();
        EXPECT_EQ(Calls{"GetRoute"}, scripted::State().calls);
    }
}

TEST_F(RunTest, TheLastStepComesFromTheLongestRouteOfTheSet)
{
    struct Case {
        const char* name;
        std::vector<int> lengths; // per slot; 200 is a row without a 0
        int lastStep;
    };
    const Case cases[] = {
        {"longest in a later slot", {2, 5, 3}, 4},
        {"a gap before a longer slot", {0, 0, 4}, 3},
        {"a full row does not count", {200, 3}, 2},
        {"a row ending at its last entry", {199}, 198},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pView->OnRunStop();
        fake::Rec().armedTimers.clear();
        scripted::RouteSet set;
        for (size_t i = 0; i < c.lengths.size(); ++i)
            for (int t = 0; t < c.lengths[i]; ++t) set.route[i][t] = 1 + t % 2;
        StartReplay(set);
        EXPECT_EQ(c.lastStep, g_nLastStep);
    }
}

TEST_F(RunTest, TheBestSolutionIsPreparedReplayedAndThenTheCurrentSetAgain)
{
    scripted::RouteSet set = MakeSet({{1, 2, 3}}, 40);
    SetRow(set.bestRoute[0], {1, 2});
    set.bestGeneration = 33;
    StartReplay(set);
    m_pApp->m_bShowInfo = 1;

    m_pView->OnShowBest();
    EXPECT_EQ(1, m_pView->m_bShowBest);
    ClearLogs();
    Tick(); // B: preparing instead of frame 2, no frame
    EXPECT_EQ(0, g_bBestPending);
    EXPECT_EQ(1, g_nLastStep);
    EXPECT_EQ("最良解表示 人工生命 33 世代目", Title());
    EXPECT_EQ(1, WholeInvalidations());
    EXPECT_TRUE(fake::Rec().ops.empty());
    EXPECT_TRUE(scripted::State().calls.empty());
    EXPECT_EQ(1u, ArmedTimer());

    for (UINT frame = 1; frame <= 4; ++frame) {
        ClearLogs();
        Tick(); // C: frames of the best solution, with its overlay
        EXPECT_EQ("0,0:-*-最良解表示-*-", Texts().at(0));
        EXPECT_TRUE(scripted::State().calls.empty());
        EXPECT_EQ(frame + 1, ArmedTimer());
    }
    ClearLogs();
    Tick(); // frame 5 shows step 1, the last: E1
    EXPECT_EQ("人工生命 40 世代目", Title());
    EXPECT_EQ(0, m_pView->m_bShowBest);
    EXPECT_EQ(0, m_pView->m_bAdvance);
    EXPECT_EQ(1, g_bBestPending);
    EXPECT_EQ(2, g_nLastStep);
    EXPECT_EQ(std::vector<DWORD>{100}, fake::Rec().sleeps);
    EXPECT_EQ(1, WholeInvalidations());
    EXPECT_EQ(1u, ArmedTimer());

    ClearLogs();
    Tick(); // the current set from its frame 1, without fetching
    EXPECT_TRUE(scripted::State().calls.empty());
    EXPECT_EQ("0,0:40 世代目(0 ～ 0)", Texts().at(0));
    EXPECT_EQ(2u, ArmedTimer());
}

TEST_F(RunTest, TheBestSolutionChosenWhileFetchingReplaysBothThenFetches)
{
    scripted::RouteSet set = MakeSet({{1, 2}}, 12);
    SetRow(set.bestRoute[0], {6, 7});
    set.bestGeneration = 9;
    m_pView->OnRunTabuSearch();
    scripted::QueueSet(set);
    Tick();
    while (g_nLastStep != 0) Tick(); // to the end of the replay: Fetching
    ASSERT_EQ(1u, ArmedTimer());

    m_pView->OnShowBest();
    ClearLogs();
    Tick();
    EXPECT_EQ("最良解表示 タブーサーチ 9 世代目", Title());
    int ticks = 0;
    while (m_pView->m_bShowBest && ticks < 100) {
        Tick();
        ++ticks;
    }
    EXPECT_EQ(5, ticks); // steps 0 and 1, 4 frames each, end on the first frame of step 1
    EXPECT_EQ("タブーサーチ 12 世代目", Title());
    EXPECT_EQ(Calls{}, scripted::State().calls);
    ClearLogs();
    while (g_nLastStep != 0) Tick(); // the current routes once more
    EXPECT_EQ(Calls{}, scripted::State().calls);
    Tick();
    EXPECT_EQ(Calls{"GetRoute"}, scripted::State().calls);
}

TEST_F(RunTest, ADoubleClickDuringTheBestReplayEndsIt)
{
    scripted::RouteSet set = MakeSet({{1, 2, 3}});
    SetRow(set.bestRoute[0], {1, 2, 3, 4});
    StartReplay(set);
    m_pView->OnShowBest();
    Tick(); // B
    Tick(); // C, frame 1
    fake::LButtonDblClk(m_pView, 1, 1);
    ClearLogs();
    Tick(); // C, frame 2, then E1
    EXPECT_EQ(0, m_pView->m_bShowBest);
    EXPECT_EQ(0, m_pView->m_bAdvance);
    EXPECT_EQ(1, g_bBestPending);
    EXPECT_EQ(2, g_nLastStep);
    EXPECT_EQ(1u, ArmedTimer());
}

// A title that names no kind (a stray title during a run) is read as the tabu search's, by name, wherever
// that kind stands among the kinds: its no-solution message and its word in the next set's title.
TEST_F(RunTest, ARunWhoseTitleNamesNoKindIsReadAsTheTabuSearch)
{
    const CSolverKind& tabu = SolverKindRow(SolverKind::kTabuSearch);
    kStarts.front().command(m_pView);
    m_pFrame->SetWindowText("Korvane 3");
    scripted::QueueSet(MakeSet({{1, 2}}, 5));
    ClearLogs();
    Tick();
    EXPECT_EQ(std::string(tabu.pszWord) + " 5 世代目", Title());
    m_pFrame->SetWindowText("Korvane 3");
    while (ArmedTimer() != 1 && fake::FireArmedTimer(m_pView)) {}
    scripted::QueueResult(2);
    ClearLogs();
    Tick();
    ASSERT_EQ(1u, fake::Rec().boxes.size());
    EXPECT_EQ(tabu.pszNoSolution, fake::Rec().boxes[0].text);
}

TEST_F(RunTest, GetRouteResultsTwoAndThreeEndTheRunWithoutAStopWait)
{
    struct Case {
        const StartCase& run;
        int result;
        const char* text;
    };
    std::vector<Case> cases;
    for (const StartCase& run : kStarts) {
        cases.push_back({run, 2, run.noSolution});
        cases.push_back({run, 3, "比較回数が100万回を超えたので終了します"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run.name + " " + c.text);
        c.run.command(m_pView);
        m_pApp->m_nBestGeneration = 4;
        scripted::QueueResult(c.result);
        ClearLogs();

        Tick();
        ASSERT_EQ(1u, fake::Rec().boxes.size());
        EXPECT_EQ(c.text, fake::Rec().boxes[0].text);
        EXPECT_EQ("Korvane", fake::Rec().boxes[0].caption);
        EXPECT_EQ(static_cast<UINT>(MB_OK), fake::Rec().boxes[0].type);
        EXPECT_EQ("Korvane", Title());
        EXPECT_EQ(0, m_pView->m_bRunning);
        EXPECT_EQ(0, m_pApp->m_nBestGeneration);
        // The solver's note is asked for before the message: it may replace it.
        EXPECT_EQ((Calls{"GetRoute", "GetNote", "SetFinishCall"}), scripted::State().calls);
        EXPECT_EQ(1, WholeInvalidations());
        EXPECT_EQ(0u, ArmedTimer());
        EXPECT_TRUE(fake::Rec().captureLog.empty());
        EXPECT_TRUE(fake::Rec().cursorLog.empty());
    }
}

TEST_F(RunTest, StopWaitsWithTheMouseHeldUntilTheSolverHasEnded)
{
    StartReplay(MakeSet({{1, 2, 3}}));
    m_pApp->m_nBestGeneration = 5;
    m_pView->OnShowBest();
    scripted::State().isEndAnswers = {1, 1, 0};

    m_pView->OnRunStop();
    EXPECT_EQ("Korvane", Title());
    EXPECT_EQ(0, m_pApp->m_nBestGeneration);
    EXPECT_EQ(0, m_pView->m_bRunning);
    EXPECT_EQ(0, m_pView->m_bShowBest);
    EXPECT_EQ(0, m_pView->m_bAdvance);
    EXPECT_EQ(Calls{"SetFinishCall"}, scripted::State().calls);
    EXPECT_EQ(2u, ArmedTimer()); // the replay's timer goes on, for the wait

    struct Expect {
        std::vector<std::string> capture;
        std::vector<std::string> cursor;
        int repaints;
        UINT timer;
        Calls calls;
    };
    // Once the solver has ended, what it left to say is asked for.
    const Expect ticks[] = {
        {{"take"}, {"begin"}, 1, 1, {"IsEnd"}},
        {{"take"}, {}, 0, 1, {"IsEnd"}},
        {{"take", "release"}, {"end"}, 0, 0, {"IsEnd", "GetNote"}},
    };
    for (const Expect& e : ticks) {
        ClearLogs();
        Tick();
        EXPECT_EQ(e.capture, fake::Rec().captureLog);
        EXPECT_EQ(e.cursor, fake::Rec().cursorLog);
        EXPECT_EQ(e.repaints, WholeInvalidations());
        EXPECT_EQ(e.calls, scripted::State().calls);
        EXPECT_EQ(e.timer, ArmedTimer());
        EXPECT_EQ(0, g_nLastStep);
        EXPECT_EQ(1, g_bBestPending);
        EXPECT_TRUE(fake::Rec().ops.empty());
    }
    EXPECT_EQ(0, fake::Rec().waitCursor);
    EXPECT_EQ(nullptr, fake::Rec().capture);
    EXPECT_EQ(0, m_pView->m_bAdvance);
}

TEST_F(RunTest, StopWithoutARunOnlyAsksTheSolverToFinish)
{
    m_pView->OnRunStop();
    EXPECT_EQ(Calls{"SetFinishCall"}, scripted::State().calls);
    EXPECT_EQ("Korvane", Title());
    EXPECT_EQ(0u, ArmedTimer());
    EXPECT_TRUE(fake::Rec().captureLog.empty());
}

TEST_F(RunTest, ARunStartedDuringTheStopWaitGivesTheWaitsMouseAndCursorBack)
{
    StartReplay(MakeSet({{1, 2, 3}}));
    scripted::State().isEndAnswers = {1, 1};
    m_pView->OnRunStop();
    Tick(); // the wait begins
    ASSERT_EQ(1, fake::Rec().waitCursor);

    m_pView->OnRunArtificialLife();
    EXPECT_EQ(0, fake::Rec().waitCursor);
    EXPECT_EQ(nullptr, fake::Rec().capture);
    EXPECT_EQ(1, m_pView->m_bRunning);
    EXPECT_EQ(1u, ArmedTimer());
    ClearLogs();
    Tick();
    EXPECT_EQ(Calls{"GetRoute"}, scripted::State().calls);
}

TEST_F(RunTest, AStopDuringTheStopWaitLeavesNoWaitCursorBehind)
{
    // The problem setup commands stop the run when their dialog is confirmed, also while a stopped
    // solver is still being waited for.
    StartReplay(MakeSet({{1, 2, 3}}));
    scripted::State().isEndAnswers = {1, 1, 0};
    m_pView->OnRunStop();
    Tick(); // the wait begins
    ASSERT_EQ(1, fake::Rec().waitCursor);

    m_pView->OnRunStop();
    EXPECT_EQ(0, m_pView->m_bAdvance);
    ClearLogs();
    Tick(); // the wait begins afresh
    EXPECT_EQ(std::vector<std::string>{"take"}, fake::Rec().captureLog);
    EXPECT_EQ(1, WholeInvalidations());
    EXPECT_EQ(1, fake::Rec().waitCursor);
    Tick(); // the solver has ended
    EXPECT_EQ(0u, ArmedTimer());
    EXPECT_EQ(0, fake::Rec().waitCursor);
    EXPECT_EQ(nullptr, fake::Rec().capture);
    EXPECT_EQ(0, m_pView->m_bAdvance);
}

TEST_F(RunTest, ClosingTheProgramTellsARunningSolverToFinish)
{
    StartReplay(MakeSet({{1, 2, 3}}));
    fake::Close(m_pFrame);
    EXPECT_EQ(1, scripted::Count("SetFinishCall"));
}

TEST_F(RunTest, SpaceAndDoubleClickChangeNothingWhileNotRunning)
{
    m_pView->m_bSplash = 1;
    fake::KeyDown(m_pView, VK_SPACE);
    EXPECT_EQ(0, m_pView->m_bSplash); // any key dismisses the banner
    EXPECT_EQ(1, WholeInvalidations());
    fake::LButtonDblClk(m_pView, 5, 5);
    fake::KeyDown(m_pView, VK_SPACE);
    EXPECT_EQ(0, m_pView->m_bAdvance);
    EXPECT_EQ(1, WholeInvalidations());
    EXPECT_EQ(0u, ArmedTimer());
    EXPECT_TRUE(scripted::State().calls.empty());
}

TEST_F(RunTest, IntervalCommandsSetTheIntervalAndTellTheLibraryAtOnce)
{
    struct Case {
        UINT id;
        int generations;
    };
    const Case cases[] = {{ID_INTERVAL_50, 50}, {ID_INTERVAL_100, 100}, {ID_INTERVAL_500, 500}, {ID_INTERVAL_5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.generations);
        m_pView->m_bSplash = 1;
        ClearLogs();
        m_pView->OnInterval(c.id);
        EXPECT_EQ(c.generations, m_pView->m_nInterval);
        EXPECT_EQ(std::vector<int>{c.generations}, scripted::State().times);
        EXPECT_EQ(0, m_pView->m_bSplash);
        EXPECT_EQ(1, WholeInvalidations());
    }
    // During a replay the interval changes and the replay goes on.
    StartReplay(MakeSet({{1, 2, 3}}));
    m_pView->OnInterval(ID_INTERVAL_100);
    EXPECT_EQ(std::vector<int>{100}, scripted::State().times);
    EXPECT_EQ(0, WholeInvalidations()); // the banner is gone already
    EXPECT_EQ(2u, ArmedTimer());
}

TEST_F(RunTest, ASpacingOfZeroShowsOneStepPerFrame)
{
    m_pView->m_nSpacing = 0;
    StartReplay(MakeSet({{1, 2, 3}}));
    EXPECT_EQ(2u, ArmedTimer());
    Tick(); // frame 2: step 1
    EXPECT_EQ(3u, ArmedTimer());
    Tick(); // frame 3: step 2, the last
    EXPECT_EQ(1u, ArmedTimer());
    EXPECT_EQ(0, g_nLastStep);
}

// Stop and the other run command within one tick, in the middle of a replay: the stopped run's timer
// goes, the new run's is the only one, and its first tick asks for its own first set instead of drawing
// the old one on.
TEST_F(RunTest, ARunStartedRightAfterAStopShowsOnlyItsOwnSets)
{
    for (const StartCase& next : kStarts) {
        SCOPED_TRACE(next.name);
        ResetRunValues();
        m_pView->OnRunStop();
        fake::Rec().armedTimers.clear();
        StartReplay(MakeSet({{1, 2, 3, 4, 5}}, 40));
        Tick();
        Tick();
        ASSERT_EQ(4u, ArmedTimer());
        ASSERT_EQ(4, g_nLastStep);

        m_pView->OnRunStop();
        ClearLogs();
        next.command(m_pView);

        ASSERT_EQ(1u, fake::Rec().shellCalls.size());
        EXPECT_EQ(1u, fake::Rec().armedTimers.size()) << "one timer drives the new run";
        EXPECT_EQ(1u, ArmedTimer());
        bool bKilled = false;
        for (const fake::TimerCall& call : fake::Rec().timerCalls) bKilled |= !call.set && call.id == 4;
        EXPECT_TRUE(bKilled) << "the stopped run's timer is killed";
        EXPECT_EQ(0, g_nLastStep);
        EXPECT_EQ(1, WholeInvalidations()) << "the old cars are wiped";

        ClearLogs();
        scripted::QueueSet(MakeSet({{6, 7}}, 5));
        Tick();
        EXPECT_EQ(Calls{"GetRoute"}, scripted::State().calls);
        EXPECT_EQ(std::string(next.title) + " 5 世代目", Title());
        EXPECT_EQ(2u, ArmedTimer());
        // Its replay lasts its own length: one step, four frames a step, one timer.
        for (int i = 0; i < 3; ++i) Tick();
        EXPECT_EQ(5u, ArmedTimer());
        EXPECT_TRUE(fake::Rec().sleeps.empty());
        Tick();
        EXPECT_EQ(std::vector<DWORD>{100}, fake::Rec().sleeps) << "the replay ended at its last frame";
        m_pView->OnRunStop();
        while (fake::FireArmedTimer(m_pView)) {}
    }
}

// A stop in the middle of the best solution's display, the other run at once: the best display is
// prepared afresh when the new run asks for it.
TEST_F(RunTest, ARunStartedRightAfterAStopPreparesItsOwnBestSolution)
{
    scripted::RouteSet set = MakeSet({{1, 2, 3}}, 40);
    SetRow(set.bestRoute[0], {1, 2});
    set.bestGeneration = 33;
    StartReplay(set);
    m_pView->OnShowBest();
    Tick(); // the best display is prepared
    ASSERT_EQ(0, g_bBestPending);
    m_pView->OnRunStop();
    m_pView->OnRunTabuSearch();
    EXPECT_EQ(1, g_bBestPending);

    scripted::RouteSet own = MakeSet({{6, 7, 8}}, 5);
    SetRow(own.bestRoute[0], {6, 7, 8});
    own.bestGeneration = 5;
    scripted::QueueSet(own);
    Tick();
    m_pApp->m_nBestGeneration = 5;
    m_pView->OnShowBest();
    ClearLogs();
    Tick();
    EXPECT_EQ("最良解表示 タブーサーチ 5 世代目", Title());
    EXPECT_EQ(2, g_nLastStep);
}


// Should goal.dat stop holding the cars shown while a run goes on (here the view is put into picking
// during the run by hand; the commands no longer leave it so, since a run command ends picking and the
// setup commands stop the run), the run's solver worked on another problem's cars, and its "no solution"
// is told as what it is. The comparison limit keeps its own message.
TEST_F(RunTest, ANoSolutionAfterAFailedWriteDuringTheRunNamesTheFile)
{
    const std::string folder = std::filesystem::canonical(m_dir).string();
    for (int nResult : {2, 3}) {
        SCOPED_TRACE(nResult);
        m_pView->OnRunTabuSearch();
        std::filesystem::remove_all(m_dir + "/goal.dat");
        std::filesystem::create_directory(m_dir + "/goal.dat");
        m_pView->m_bPicking = 1;
        g_nPickCar = kMaxCars - 1;
        g_nPickClicks = 2 * kMaxCars - 1;
        m_pApp->m_cars[kMaxCars - 1].start = 1;
        fake::LButtonDown(m_pView, kSpacing, kSpacing); // node 1, the last goal: picking ends, goal.dat fails
        ASSERT_EQ(1, m_pView->m_bGoalFileFailed);
        scripted::QueueResult(nResult);
        ClearLogs();

        Tick();
        ASSERT_EQ(1u, fake::Rec().boxes.size());
        EXPECT_EQ(nResult == 2 ? "goal.dat をこのフォルダに書き込めませんでした: " + folder + "。書き込めるフォルダで起動してください。"
                               : std::string("比較回数が100万回を超えたので終了します"),
                  fake::Rec().boxes[0].text);
        EXPECT_EQ(0, m_pView->m_bRunning);
        EXPECT_EQ(0u, ArmedTimer());
        std::filesystem::remove_all(m_dir + "/goal.dat");
        m_pView->SaveGoalFile();
    }
}

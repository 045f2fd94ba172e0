// A run solves the problem on screen: a run command ends the picking in progress first, node.dat and
// goal.dat are written from the tables at every run start whatever happened to them on disk, and a
// folder whose solvers another Korvane runs is left alone.
#include "tests/run/RunFixture.h"

#include "platform/Shell.h"
#include "res/resource.h"
#include "run/Kinds.h"
#include "tests/support/ProblemFiles.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

class RunProblemTest : public RunTest {
protected:
    void SetUp() override
    {
        RunTest::SetUp();
        m_folder = std::filesystem::canonical(m_dir).string();
    }
    void TearDown() override
    {
        AfxUnlockFile(m_hOther);
        RunTest::TearDown();
    }

    // A click on node n of the 5 × 5 grid.
    void Click(int nNode) { fake::LButtonDown(m_pView, kSpacing * ((nNode - 1) % 5 + 1), kSpacing * ((nNode - 1) / 5 + 1)); }

    // Picking as the start/goal command leaves it: no car, the mouse held.
    void BeginPicking()
    {
        m_pApp->ClearCars();
        for (CNode& node : m_pView->m_nodes) node.SetMark(0);
        m_pView->m_bPicking = 1;
        g_nPickClicks = 0;
        g_nPickCar = 0;
        m_pView->SetCapture();
    }

    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const fake::MessageBoxCall& box : fake::Rec().boxes) texts.push_back(box.text);
        return texts;
    }

    // Another program's hold on the folder, as a second Korvane's run takes it.
    void OtherProgramTakesTheFolder() { ASSERT_EQ(kFileLocked, AfxLockFile("korvane.lock", &m_hOther)); }
    void OtherProgramLetsGo()
    {
        AfxUnlockFile(m_hOther);
        m_hOther = nullptr;
    }
    bool FolderIsFree()
    {
        void* hProbe = nullptr;
        const int nResult = AfxLockFile("korvane.lock", &hProbe);
        AfxUnlockFile(hProbe);
        return nResult == kFileLocked;
    }

    std::string m_folder;
    void* m_hOther = nullptr;
};

// Cars picked with the mouse and a run command from the keyboard before the right click: the run takes
// those cars, and picking is over.
TEST_F(RunProblemTest, ARunCommandDuringPickingEndsItAndRunsOnThePickedCars)
{
    for (int k = 0; k < kSolverKindCount; ++k) {
        const CSolverKind& kind = kSolverKinds[k];
        SCOPED_TRACE(kind.pszId);
        m_pView->OnRunStop();
        fake::Rec().armedTimers.clear();
        WriteFile("goal.dat", GoalFileText({{1, 25}, {5, 21}}));  // an earlier problem's cars
        BeginPicking();
        Click(2), Click(24), Click(7), Click(19);
        ClearLogs();

        EXPECT_EQ(CommandResult::Done, fake::Command(m_pFrame, kind.nCommand));

        EXPECT_EQ(GoalFileText({{2, 24}, {7, 19}}), ReadFile("goal.dat")) << "the cars on screen, written before the start";
        ASSERT_EQ(1u, fake::Rec().shellCalls.size());
        EXPECT_EQ(kind.pszWord, Title());
        EXPECT_EQ(0, m_pView->m_bPicking);
        EXPECT_EQ(0, g_nPickClicks);
        EXPECT_EQ(0, g_nPickCar);
        EXPECT_EQ(nullptr, fake::Rec().capture) << "the mouse is the user's again";
        EXPECT_TRUE(fake::Rec().boxes.empty()) << "the run command is the confirmation";
        EXPECT_EQ(2, m_pApp->GetCarCount());
        EXPECT_EQ(1, m_pView->m_nodes[1].GetMark());
        EXPECT_EQ(2, m_pView->m_nodes[23].GetMark());
    }
}

// A car with its start but not its goal is not given yet: the run command says what is missing, as the
// right click does, and picking goes on with the mouse held.
TEST_F(RunProblemTest, ARunCommandWhileACarLacksItsGoalStartsNothing)
{
    const std::string earlier = GoalFileText({{1, 25}});
    WriteFile("goal.dat", earlier);
    BeginPicking();
    Click(2), Click(24), Click(7);
    ClearLogs();

    EXPECT_EQ(CommandResult::Done, fake::Command(m_pFrame, ID_RUN_ARTIFICIAL_LIFE)) << "enabled from the first start on";

    EXPECT_EQ(std::vector<std::string>{"ｺﾞｰﾙ地点を設定してください"}, BoxTexts());
    EXPECT_TRUE(fake::Rec().shellCalls.empty());
    EXPECT_TRUE(scripted::State().calls.empty());
    EXPECT_EQ(earlier, ReadFile("goal.dat"));
    EXPECT_EQ("Korvane", Title());
    EXPECT_EQ(1, m_pView->m_bPicking);
    EXPECT_EQ(m_pView, fake::Rec().capture);
    Click(19);  // the goal: picking went on where it was
    EXPECT_EQ(7, m_pApp->m_cars[1].start);
    EXPECT_EQ(19, m_pApp->m_cars[1].goal);
}

// node.dat and goal.dat changed on disk since the problem was set up (by hand, by another program): the
// next run writes them from the problem on screen before its solver reads them.
TEST_F(RunProblemTest, EveryRunStartWritesTheProblemOnScreen)
{
    const std::string node = GridFileText(5, 5);
    const std::string goal = GoalFileText({{1, 3}, {6, 8}});
    struct Case {
        const char* name;
        std::string nodeDat, goalDat;  // on disk before the run
    };
    std::string cars31;
    for (int i = 0; i < 31; ++i) cars31 += GoalFileText({{1 + i % 25, 25 - i % 25}});
    const Case cases[] = {
        {"a sound bigger grid", GridFileText(12, 12), goal},
        {"31 cars written by hand", node, cars31},
        {"a garbled grid and no cars", "garbage\r\n", ""},
        {"missing", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pView->OnRunStop();
        fake::Rec().armedTimers.clear();
        std::filesystem::remove(m_dir + "/node.dat");
        std::filesystem::remove(m_dir + "/goal.dat");
        if (!c.nodeDat.empty()) WriteFile("node.dat", c.nodeDat);
        if (!c.goalDat.empty()) WriteFile("goal.dat", c.goalDat);
        ClearLogs();
        m_pView->OnRunTabuSearch();
        EXPECT_EQ(node, ReadFile("node.dat"));
        EXPECT_EQ(goal, ReadFile("goal.dat"));
        EXPECT_EQ(1u, fake::Rec().shellCalls.size());
        EXPECT_TRUE(fake::Rec().boxes.empty());
    }
}

// A write at the run's start that fails refuses the run with the folder named; the file that was there
// stays as it was, and no solver starts on it.
TEST_F(RunProblemTest, ARunStartThatCannotWriteTheProblemRefusesTheRun)
{
    const std::string earlier = GoalFileText({{1, 25}});
    WriteFile("goal.dat", earlier);
    std::filesystem::create_directory(m_dir + "/node.dat");
    m_pView->OnRunArtificialLife();
    EXPECT_EQ(std::vector<std::string>{"node.dat をこのフォルダに書き込めませんでした: " + m_folder +
                                       "。書き込めるフォルダで起動してください。"},
              BoxTexts());
    EXPECT_TRUE(fake::Rec().shellCalls.empty());
    EXPECT_TRUE(scripted::State().calls.empty());
    EXPECT_EQ(0, m_pView->m_bRunning);
    EXPECT_EQ(GoalFileText({{1, 3}, {6, 8}}), ReadFile("goal.dat")) << "goal.dat is still written: the run needs both";
    EXPECT_TRUE(FolderIsFree()) << "a refused run keeps no hold on the folder";

    std::filesystem::remove(m_dir + "/node.dat");
    ClearLogs();
    m_pView->OnRunArtificialLife();
    EXPECT_TRUE(fake::Rec().boxes.empty());
    EXPECT_EQ(1u, fake::Rec().shellCalls.size());
}

// Two programs in one folder (two machines on a shared folder): while one runs solvers there, the other
// starts none, says which folder, and touches none of the files the first one's solver reads.
TEST_F(RunProblemTest, ARunIsRefusedWhileAnotherProgramRunsSolversInTheFolder)
{
    const std::string node = GridFileText(7, 7);
    const std::string goal = GoalFileText({{1, 49}});
    WriteFile("node.dat", node);
    WriteFile("goal.dat", goal);
    OtherProgramTakesTheFolder();
    for (int k = 0; k < kSolverKindCount; ++k) {
        SCOPED_TRACE(kSolverKinds[k].pszId);
        ClearLogs();
        EXPECT_EQ(CommandResult::Done, fake::Command(m_pFrame, kSolverKinds[k].nCommand));
        EXPECT_EQ(std::vector<std::string>{"このフォルダでは別の Korvane が解法を実行しています: " + m_folder +
                                           "。その実行が終わってから、もう一度実行してください。"},
                  BoxTexts());
        EXPECT_TRUE(fake::Rec().shellCalls.empty());
        EXPECT_TRUE(scripted::State().calls.empty()) << "the library is not touched";
        EXPECT_EQ(node, ReadFile("node.dat"));
        EXPECT_EQ(goal, ReadFile("goal.dat"));
        EXPECT_EQ("Korvane", Title());
        EXPECT_EQ(0u, ArmedTimer());
    }
    // A setup command's write waits as well; the problem stays on screen, and the run says the rest.
    ClearLogs();
    m_pView->SaveGoalFile();
    EXPECT_EQ(std::vector<std::string>{"このフォルダでは別の Korvane が解法を実行しているため、goal.dat を書き込みませんでした: " +
                                       m_folder + "。"},
              BoxTexts());
    EXPECT_EQ(goal, ReadFile("goal.dat"));
    EXPECT_EQ(1, m_pView->m_bGoalFileFailed);

    OtherProgramLetsGo();
    ClearLogs();
    m_pView->OnRunArtificialLife();
    EXPECT_TRUE(fake::Rec().boxes.empty());
    EXPECT_EQ(1u, fake::Rec().shellCalls.size());
    EXPECT_EQ(GoalFileText({{1, 3}, {6, 8}}), ReadFile("goal.dat"));
}

// The folder is held from the run's start until its solver has ended: through the replay, the stop and
// the wait after it, and given back once nothing of the run is left.
TEST_F(RunProblemTest, TheFolderIsHeldUntilTheRunsSolverHasEnded)
{
    m_pView->OnRunArtificialLife();
    EXPECT_FALSE(FolderIsFree()) << "running";
    scripted::QueueSet(MakeSet({{1, 2, 3}}));
    Tick();
    EXPECT_FALSE(FolderIsFree()) << "replaying";
    scripted::State().isEndAnswers = {1, 0};
    m_pView->OnRunStop();
    Tick();
    EXPECT_FALSE(FolderIsFree()) << "waiting for the solver after the stop";
    Tick();
    EXPECT_EQ(0u, ArmedTimer());
    EXPECT_TRUE(FolderIsFree()) << "the solver has ended";

    // A run that ends with the solver's result gives the folder back at once: the solver has written
    // its files before it reported.
    m_pView->OnRunTabuSearch();
    scripted::QueueResult(2);
    Tick();
    EXPECT_TRUE(FolderIsFree());
}

} // namespace

// The command-state rules: greyed and ticked items in every state that matters, and commands dropped from
// the menu and the keyboard alike while their rule disables them.
#include "tests/setup/SetupFixture.h"

#include "kinds/SolverKinds.h"

#include <ostream>

#include <sstream>

namespace {

// One state of the program and the command states it must give. The title is part of the state,
// because the interval rules tell the kind of run from it.
struct StateCase {
    const char* name;
    const char* title;
    // Two separate flags, so that a grid without cars and cars without a grid can each be shown to
    // be too little for a run.
    bool grid, car;
    int running, showBest, bestGeneration, interval;
    const char* expected; // per command: "name on|off", with "+" when ticked
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of StateCase;
// without it a failure would print the struct as raw bytes.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.name; }

// The order here is the order of the words in Describe, so a command added or moved means changing
// every expected string in the table below.
const std::pair<UINT, const char*> COMMANDS[] = {
    {ID_INTERVAL_5, "5"},           {ID_INTERVAL_50, "50"},        {ID_INTERVAL_100, "100"},
    {ID_INTERVAL_500, "500"},       {ID_PROBLEM_NEW, "new"},       {ID_PROBLEM_STARTGOAL, "startgoal"},
    {ID_RUN_ARTIFICIAL_LIFE, "artificial-life"}, {ID_RUN_TABU_SEARCH, "tabu-search"}, {ID_RUN_STOP, "stop"},
    {ID_RESULT_STATUS, "status"},   {ID_RESULT_BEST, "best"},      {ID_APP_ABOUT, "about"},
    {ID_APP_EXIT, "exit"},
};

class CommandStateTest : public SetupTest, public ::testing::WithParamInterface<StateCase> {
protected:
    // Writes the state straight into the view, the application and the title instead of starting a
    // run, so combinations that a run passes through only briefly can be tested too.
    void Arrange(const StateCase& c)
    {
        m_pFrame->SetWindowText(c.title);
        if (c.grid) LoadFullGrid(5, 5);
        // A route across the whole grid: 25 is the last node of 5 × 5.
        if (c.car) m_pApp->m_cars[0] = {1, 25};
        m_pView->m_bRunning = c.running;
        m_pView->m_bShowBest = c.showBest;
        m_pApp->m_nBestGeneration = c.bestGeneration;
        m_pView->m_nInterval = c.interval;
    }

    // Puts all command states into one string, so a failing case shows the whole menu at once.
    // With interval 5 and nothing running it begins "5 on+ 50 on 100 on ". Each entry ends with a
    // space, the last one too, and the expected strings must do the same.
    std::string Describe()
    {
        std::ostringstream out;
        for (const auto& command : COMMANDS) {
            CCmdUI state = AfxQueryCommandState(m_pFrame, command.first);
            // Enabled and ticked are written independently, which is how "off+" can appear for an
            // item that is greyed but still ticked.
            out << command.second << (state.m_bEnabled ? " on" : " off") << (state.m_nCheck ? "+" : "") << " ";
        }
        return out.str();
    }
};

TEST_P(CommandStateTest, ItemsAreGreyedAndTickedByTheirRules)
{
    Arrange(GetParam());
    EXPECT_EQ(GetParam().expected, Describe());
}

// Read together, the rows give the rules. A run needs a grid, a car and no other run; stop needs a
// run; status needs a run with a best generation above 0, and best also needs that it is not being
// shown already. For example, running 1, best generation 7 and interval 500 under a tabu search
// title give "500 off+", "status on" and "best on". The case names become test names, so they must
// be unique and contain no spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(
    States, CommandStateTest,
    ::testing::Values(
        StateCase{"AfterStartUp", "Korvane", false, false, 0, 0, 0, 5,
                  "5 on+ 50 on 100 on 500 on new on startgoal off artificial-life off tabu-search off stop off status off best off "
                  "about on exit on "},
        StateCase{"GridWithoutCars", "Korvane", true, false, 0, 0, 0, 5,
                  "5 on+ 50 on 100 on 500 on new on startgoal on artificial-life off tabu-search off stop off status off best off "
                  "about on exit on "},
        StateCase{"CarsWithoutGrid", "Korvane", false, true, 0, 0, 0, 5,
                  "5 on+ 50 on 100 on 500 on new on startgoal off artificial-life off tabu-search off stop off status off best off "
                  "about on exit on "},
        StateCase{"ProblemReady", "Korvane", true, true, 0, 0, 0, 100,
                  "5 on 50 on 100 on+ 500 on new on startgoal on artificial-life on tabu-search on stop off status off best off "
                  "about on exit on "},
        StateCase{"TabuSearchRunning", "タブーサーチ", true, true, 1, 0, 0, 5,
                  "5 on+ 50 off 100 off 500 off new on startgoal on artificial-life off tabu-search off stop on status off best off "
                  "about on exit on "},
        // The tick is set on a greyed item as well.
        StateCase{"TabuSearchWithALongInterval", "タブーサーチ 世代 12", true, true, 1, 0, 7, 500,
                  "5 on 50 off 100 off 500 off+ new on startgoal on artificial-life off tabu-search off stop on status on best on "
                  "about on exit on "},
        StateCase{"TabuSearchWithInterval50", "タブーサーチ", true, true, 1, 0, 0, 50,
                  "5 on 50 off+ 100 off 500 off new on startgoal on artificial-life off tabu-search off stop on status off best off "
                  "about on exit on "},
        StateCase{"TabuSearchWithInterval100", "タブーサーチ", true, true, 1, 0, 0, 100,
                  "5 on 50 off 100 off+ 500 off new on startgoal on artificial-life off tabu-search off stop on status off best off "
                  "about on exit on "},
        StateCase{"ArtificialLifeBeforeABest", "人工生命", true, true, 1, 0, 0, 50,
                  "5 on 50 on+ 100 on 500 on new on startgoal on artificial-life off tabu-search off stop on status off best off "
                  "about on exit on "},
        StateCase{"ArtificialLifeWithABest", "人工生命 世代 40", true, true, 1, 0, 40, 5,
                  "5 on+ 50 on 100 on 500 on new on startgoal on artificial-life off tabu-search off stop on status on best on "
                  "about on exit on "},
        StateCase{"ArtificialLifeShowingTheBest", "人工生命 最良解", true, true, 1, 1, 40, 5,
                  "5 on+ 50 on 100 on 500 on new on startgoal on artificial-life off tabu-search off stop on status on best off "
                  "about on exit on "},
        StateCase{"AfterStop", "Korvane", true, true, 0, 0, 0, 5,
                  "5 on+ 50 on 100 on 500 on new on startgoal on artificial-life on tabu-search on stop off status off best off "
                  "about on exit on "},
        // A best generation left over while nothing runs still greys status and best.
        StateCase{"StoppedWithABestLeft", "Korvane", true, true, 0, 0, 40, 5,
                  "5 on+ 50 on 100 on 500 on new on startgoal on artificial-life on tabu-search on stop off status off best off "
                  "about on exit on "}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

// Every kind's run command under the run rules, and every kind's run under the interval rules: a run of any
// kind greys every run command and leaves stop on; a kind with one interval greys the others.
TEST_F(SetupTest, EveryKindsRunCommandAndRunFollowTheRules)
{
    // Pairs each command with its number of generations, so that the loop below can work out both
    // the greying and the tick from the kind's table row.
    const std::pair<UINT, int> intervals[] = {{ID_INTERVAL_5, 5}, {ID_INTERVAL_50, 50}, {ID_INTERVAL_100, 100}, {ID_INTERVAL_500, 500}};
    m_pFrame->SetWindowText("Korvane");
    for (int k = 0; k < kSolverKindCount; ++k)
        EXPECT_FALSE(AfxQueryCommandState(m_pFrame, kSolverKinds[k].nCommand).m_bEnabled) << kSolverKinds[k].pszId << " without a grid";
    // From here on the grid and the car stay loaded, so in the loop below only the run can be what
    // greys the run commands.
    LoadFullGrid(5, 5);
    m_pApp->m_cars[0] = {1, 25};
    for (int k = 0; k < kSolverKindCount; ++k)
        EXPECT_TRUE(AfxQueryCommandState(m_pFrame, kSolverKinds[k].nCommand).m_bEnabled) << kSolverKinds[k].pszId << " with a problem";
    for (int running = 0; running < kSolverKindCount; ++running) {
        const CSolverKind& kind = kSolverKinds[running];
        SCOPED_TRACE(kind.pszId);
        m_pView->m_bRunning = 1;
        // A kind with one interval gets that one, as its run would set it; the others get 50,
        // which puts the tick on an item other than the first.
        m_pView->m_nInterval = kind.nFixedInterval ? kind.nFixedInterval : 50;
        // The word is followed by a generation, as during a replay, so the kind has to be
        // recognised from a longer title and not only from the bare word.
        m_pFrame->SetWindowText((std::string(kind.pszWord) + " 12 世代目").c_str());
        for (int k = 0; k < kSolverKindCount; ++k)
            EXPECT_FALSE(AfxQueryCommandState(m_pFrame, kSolverKinds[k].nCommand).m_bEnabled) << kSolverKinds[k].pszId;
        EXPECT_TRUE(AfxQueryCommandState(m_pFrame, ID_RUN_STOP).m_bEnabled);
        for (const auto& interval : intervals) {
            const CCmdUI state = AfxQueryCommandState(m_pFrame, interval.first);
            // With nFixedInterval 0 the first half is true and all four items are enabled; with 5,
            // only the item for 5 is.
            EXPECT_EQ(!kind.nFixedInterval || kind.nFixedInterval == interval.second, static_cast<bool>(state.m_bEnabled)) << interval.second;
            // The tick follows the view's interval alone, whether the item is enabled or not.
            EXPECT_EQ(m_pView->m_nInterval == interval.second ? 1 : 0, state.m_nCheck) << interval.second;
        }
    }
}

// Nothing is arranged here: the status bar item is ticked from the start and the information item
// is not, and both can be used without a problem.
TEST_F(SetupTest, StartUpStateOfTheShellsOwnItems)
{
    EXPECT_EQ(1, AfxQueryCommandState(m_pFrame, ID_VIEW_STATUS_BAR).m_nCheck);
    EXPECT_TRUE(AfxQueryCommandState(m_pFrame, ID_VIEW_STATUS_BAR).m_bEnabled);
    EXPECT_EQ(0, AfxQueryCommandState(m_pFrame, ID_VIEW_SHOWINFO).m_nCheck);
    EXPECT_TRUE(AfxQueryCommandState(m_pFrame, ID_VIEW_SHOWINFO).m_bEnabled);
}

// Only the title is changed between the two halves and m_bRunning is never set, so this shows that
// the title by itself decides whether the longer intervals get through.
TEST_F(SetupTest, LongerIntervalKeysAreDroppedDuringATabuSearch)
{
    LoadFullGrid(5, 5);
    m_pView->m_nInterval = 5;
    m_pFrame->SetWindowText("タブーサーチ");
    for (UINT id : {ID_INTERVAL_50, ID_INTERVAL_100, ID_INTERVAL_500}) {
        EXPECT_EQ(CommandResult::Dropped, fake::Command(m_pFrame, id)) << id;
        // Checks that the handler did not run, not just that the command was reported as dropped.
        EXPECT_EQ(5, m_pView->m_nInterval);
    }
    EXPECT_EQ(CommandResult::Done, fake::Command(m_pFrame, ID_INTERVAL_5));
    m_pFrame->SetWindowText("人工生命");
    // The same command that was dropped above, now accepted under the other kind's title.
    EXPECT_EQ(CommandResult::Done, fake::Command(m_pFrame, ID_INTERVAL_500));
}

TEST_F(SetupTest, StartGoalCommandIsDroppedWithoutAGrid)
{
    // An answer is prepared so that a command which did get through would open the dialog and be
    // confirmed, leaving a trace in dialogsShown for the check below.
    fake::OnDialog(IDD_STARTGOAL, [](fake::Dialog& d) { d.Click(IDOK); });
    EXPECT_EQ(CommandResult::Dropped, fake::Command(m_pFrame, ID_PROBLEM_STARTGOAL));
    EXPECT_TRUE(fake::Rec().dialogsShown.empty());
    EXPECT_EQ(0, m_pView->m_bPicking);
}

struct PromptCase {
    UINT id;
    const char* prompt;
};
// Prints the command's number in failure messages in place of the struct's bytes, which would
// include a pointer that differs from run to run.
void PrintTo(const PromptCase& c, std::ostream* os) { *os << "command " << c.id; }

class PromptTest : public SetupTest, public ::testing::WithParamInterface<PromptCase> {};

// Selecting an item shows its prompt, and selecting 0, which stands for no item, must bring the
// idle text back; otherwise the last prompt would stay in the status bar after the menu closes.
TEST_P(PromptTest, HighlightedItemShowsItsPrompt)
{
    fake::MenuSelect(m_pFrame, GetParam().id);
    EXPECT_EQ(GetParam().prompt, fake::StatusText(m_pFrame));
    fake::MenuSelect(m_pFrame, 0);
    EXPECT_EQ("ﾚﾃﾞｨ", fake::StatusText(m_pFrame));
}

// The prompts are compared exactly, half-width kana included, so a change to the resource text has
// to be made here as well. The tests are named by command number, which keeps the names unique as
// long as each command is listed once.
INSTANTIATE_TEST_SUITE_P(Commands, PromptTest,
                         ::testing::Values(PromptCase{ID_PROBLEM_NEW, "格子、ｽﾀｰﾄｺﾞｰﾙ地点の設定を行います"},
                                           PromptCase{ID_PROBLEM_STARTGOAL, "ｽﾀｰﾄｺﾞｰﾙ地点のみを変更します"},
                                           PromptCase{ID_RESULT_STATUS, "現在までの進行状況を表示します"},
                                           PromptCase{ID_APP_ABOUT, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示"}),
                         [](const ::testing::TestParamInfo<PromptCase>& info) {
                             return "Command" + std::to_string(info.param.id);
                         });

} // namespace

// The two problem setup commands: new problem by size (with and without thinning) or from a node file,
// change of start/goal by mouse or from a file, the retry after a faulty file, and what a confirmed
// command does to a mouse mode in progress.
#include "tests/setup/SetupFixture.h"

#include "kinds/SolverKinds.h"

#include <ostream>

#include <filesystem>
#include <fstream>

namespace {

using fake::Dialog;

// Builds the user's side of the grid dialog as a script for fake::OnDialog to queue. The fake runs
// it when a command opens that dialog; a dialog with no script left counts as cancelled, which the
// tests below use for the last dialog of a chain.
fake::DialogScript GridBySize(int nColumns, int nRows, bool bThin)
{
    return [=](Dialog& d) {
        d.SetText(IDC_COLUMNS, std::to_string(nColumns));
        d.SetText(IDC_ROWS, std::to_string(nRows));
        if (bThin) d.Click(IDC_THIN_ROADS);
        d.Click(IDOK);
    };
}

fake::DialogScript GridFromFile(const std::string& path)
{
    // The capture is by value because the script runs later, inside fake::Command, when the path
    // string passed here may be gone.
    return [=](Dialog& d) {
        d.Click(IDC_GRID_FROM_FILE);
        d.SetText(IDC_NODE_FILE, path);
        d.Click(IDOK);
    };
}

fake::DialogScript GoalsByMouse()
{
    // Pressing OK with nothing else touched chooses the mouse, so the file variant below has to
    // click its own choice first.
    return [](Dialog& d) { d.Click(IDOK); };
}

fake::DialogScript GoalsFromFile(const std::string& path)
{
    return [=](Dialog& d) {
        d.Click(IDC_PICK_FROM_FILE);
        d.SetText(IDC_GOAL_FILE, path);
        d.Click(IDOK);
    };
}

// Gives each text drawn since the log was last cleared as "x,y text", so one comparison covers
// position, wording and order. Text drawn while painting fails the test: the hints are expected
// straight on the window, outside a repaint.
std::vector<std::string> HintTexts()
{
    std::vector<std::string> texts;
    for (const fake::DrawOp& op : fake::Ops(fake::DrawOp::Text)) {
        EXPECT_FALSE(op.inPaint);
        texts.push_back(std::to_string(op.x1) + "," + std::to_string(op.y1) + " " + op.text);
    }
    return texts;
}

// Counts just those invalidations that cover the whole view and also erase. A partial one, or one
// that leaves the old picture under the new, does not count as a full repaint.
int WholeInvalidations()
{
    int n = 0;
    for (const fake::Invalidation& inv : fake::Rec().invalidations)
        if (inv.whole && inv.erase) ++n;
    return n;
}

bool InvalidatedWhole() { return WholeInvalidations() > 0; }

// ---- new problem by size ----

TEST_F(SetupTest, NewGridWithoutThinningGoesStraightOnToTheStartGoalDialog)
{
    // The title of a run is set first, so that the plain title found afterwards must come from the
    // command.
    m_pFrame->SetWindowText("人工生命");
    fake::OnDialog(IDD_GRIDSETTINGS, GridBySize(6, 5, false));
    EXPECT_EQ(CommandResult::Done, fake::Command(m_pFrame, ID_PROBLEM_NEW));

    // The second dialog has no script and is cancelled, yet it is logged. The grid, node.dat and
    // the title checked below must therefore stand without any start or goal being chosen.
    EXPECT_EQ((std::vector<UINT>{IDD_GRIDSETTINGS, IDD_STARTGOAL}), fake::Rec().dialogsShown);
    EXPECT_EQ(6, m_pApp->m_nColumns);
    EXPECT_EQ(5, m_pApp->m_nRows);
    EXPECT_EQ(GridFileText(6, 5), ReadFile("node.dat"));
    EXPECT_EQ("Korvane", fake::Title(m_pFrame));
    EXPECT_EQ(0, m_pView->m_bThinning);
    EXPECT_TRUE(InvalidatedWhole());
    EXPECT_TRUE(fake::Rec().boxes.empty());
    EXPECT_EQ(0, m_pView->m_bSplash);
}

TEST_F(SetupTest, NewGridWithThinningEntersTheModeAndHoldsTheMouse)
{
    fake::OnDialog(IDD_GRIDSETTINGS, GridBySize(5, 5, true));
    fake::Command(m_pFrame, ID_PROBLEM_NEW);

    EXPECT_EQ((std::vector<UINT>{IDD_GRIDSETTINGS}), fake::Rec().dialogsShown) << "the start/goal dialog waits";
    EXPECT_EQ(1, m_pView->m_bThinning);
    // This has to be an assertion that ends the test, since the next lines index boxes[0].
    ASSERT_EQ(1u, fake::Rec().boxes.size());
    EXPECT_EQ("ノード間の道を間引きます\n\n左ｸﾘｯｸ：道の指定\n右ｸﾘｯｸ：終了", fake::Rec().boxes[0].text);
    EXPECT_EQ("Korvane", fake::Rec().boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK), fake::Rec().boxes[0].type);
    EXPECT_EQ((std::vector<std::string>{"0,0 左ｸﾘｯｸ：道の指定", "0,20 右ｸﾘｯｸ：間引き終了"}), HintTexts());
    EXPECT_TRUE(HoldsCapture());
    EXPECT_EQ(GridFileText(5, 5), ReadFile("node.dat")) << "the full grid until thinning ends";
    // The hints are drawn on a window DC, and a count of zero means that each one obtained was
    // released again.
    EXPECT_EQ(0, fake::Rec().liveWindowDCs);
}

TEST_F(SetupTest, CancelledGridSettingsChangeNothingButTheBanner)
{
    // A grid and a car are set up first, so that a command which clears before it asks would show
    // up in the snapshot or in the car's start.
    LoadFullGrid(5, 5);
    m_pApp->m_cars[0] = {1, 2};
    std::vector<int> before = TableSnapshot();
    fake::Command(m_pFrame, ID_PROBLEM_NEW); // no script: cancelled
    EXPECT_EQ(before, TableSnapshot());
    EXPECT_EQ(1, m_pApp->m_cars[0].start);
    EXPECT_EQ(0, m_pView->m_bSplash);
    EXPECT_FALSE(std::ifstream("node.dat").good());
}

// ---- new problem from a node file ----

TEST_F(SetupTest, NodeFileIsReadAndCopiedToNodeDat)
{
    // LF line ends and one road fewer: node.dat is written anew, with CR LF, from what was read.
    std::string bytes = GridFileText(6, 5, {{8, 9}});
    // The CR LF text is kept in bytes as the expected result, and a copy without the CRs becomes
    // the input. If the command merely copied the file, node.dat would lack the CRs and the
    // comparison would fail.
    std::string lf;
    for (char ch : bytes)
        if (ch != '\r') lf += ch;
    WriteFile("mine.dat", lf);
    m_pView->m_bThinning = 0;
    fake::OnDialog(IDD_GRIDSETTINGS, [](Dialog& d) {
        d.Click(IDC_THIN_ROADS); // ticked, then the file chosen: a file is never thinned
        // The file script is called on the same open dialog, so the tick and the file choice are
        // made before a single OK.
        GridFromFile("mine.dat")(d);
    });
    fake::Command(m_pFrame, ID_PROBLEM_NEW);

    EXPECT_EQ((std::vector<UINT>{IDD_GRIDSETTINGS, IDD_STARTGOAL}), fake::Rec().dialogsShown);
    EXPECT_EQ(bytes, ReadFile("node.dat"));
    EXPECT_EQ(6, m_pApp->m_nColumns);
    EXPECT_EQ(5, m_pApp->m_nRows);
    EXPECT_EQ(0, m_pView->m_bThinning);
    // Index 7 holds node 8, since numbers run from 1 while the table runs from 0. Its road to node
    // 9 was left out of the file, so its right neighbour reads 0.
    EXPECT_EQ(0, m_pView->m_nodes[7].GetRight());
}

TEST_F(SetupTest, FaultyNodeFileBringsTheDialogBackUntilCancelled)
{
    // A known old content shows whether a refused file gets as far as writing node.dat.
    WriteFile("node.dat", "old\r\n");
    WriteFile("bad.dat", "  1   1   1   0   2   6   0\n");
    LoadFullGrid(5, 5);
    m_pApp->m_cars[0] = {1, 2};
    // Queued scripts for one dialog are used up in order. Three bad choices give three error
    // boxes, and the fourth showing finds no script and is cancelled, which ends the loop: four
    // dialogs, three boxes.
    for (int i = 0; i < 3; ++i) fake::OnDialog(IDD_GRIDSETTINGS, GridFromFile("bad.dat"));
    fake::Command(m_pFrame, ID_PROBLEM_NEW);

    EXPECT_EQ(std::vector<UINT>(4, IDD_GRIDSETTINGS), fake::Rec().dialogsShown);
    EXPECT_EQ(std::vector<std::string>(3, "このﾌｧｲﾙには誤りがあります"), BoxTexts());
    for (const fake::MessageBoxCall& box : fake::Rec().boxes) {
        EXPECT_EQ("Korvane", box.caption);
        EXPECT_EQ(static_cast<UINT>(MB_OK), box.type);
    }
    EXPECT_EQ("old\r\n", ReadFile("node.dat"));
    // Node 1 was in the table before the command, so a number of 0 shows that the refused file
    // left the table cleared and did not bring the earlier grid back. The car set above is gone as
    // well.
    EXPECT_EQ(0, m_pView->m_nodes[0].GetNumber()) << "neither grid nor banner";
    EXPECT_EQ(0, m_pApp->m_cars[0].start);
}

TEST_F(SetupTest, GoodNodeFileAfterAFaultyOneIsTaken)
{
    WriteFile("bad.dat", "garbage\n");
    // Five columns by six rows, not a square, so that swapped columns and rows would be noticed in
    // m_nRows.
    WriteFile("good.dat", GridFileText(5, 6));
    fake::OnDialog(IDD_GRIDSETTINGS, GridFromFile("bad.dat"));
    fake::OnDialog(IDD_GRIDSETTINGS, GridFromFile("good.dat"));
    fake::Command(m_pFrame, ID_PROBLEM_NEW);

    EXPECT_EQ((std::vector<UINT>{IDD_GRIDSETTINGS, IDD_GRIDSETTINGS, IDD_STARTGOAL}), fake::Rec().dialogsShown);
    EXPECT_EQ(GridFileText(5, 6), ReadFile("node.dat"));
    EXPECT_EQ(6, m_pApp->m_nRows);
}

TEST_F(SetupTest, MissingNodeFileIsAFileErrorWithoutRetry)
{
    m_pFrame->SetWindowText("人工生命");
    LoadFullGrid(5, 5);
    fake::OnDialog(IDD_GRIDSETTINGS, GridFromFile("nowhere.dat"));
    // The second script is there to be left over. If a missing file led to a retry, it would be
    // used and the dialog would appear in the log again.
    fake::OnDialog(IDD_GRIDSETTINGS, GridFromFile("nowhere.dat"));
    fake::Command(m_pFrame, ID_PROBLEM_NEW);

    EXPECT_EQ((std::vector<UINT>{IDD_GRIDSETTINGS}), fake::Rec().dialogsShown);
    ASSERT_EQ(1u, fake::Rec().boxes.size());
    // The stop icon tells a file error from a faulty content, whose box in the tests above is a
    // plain MB_OK and brings the dialog back.
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONSTOP), fake::Rec().boxes[0].type);
    EXPECT_EQ("Korvane", fake::Title(m_pFrame)) << "what the command changed stays changed";
    EXPECT_EQ(0, m_pView->m_nodes[0].GetNumber());
}

// ---- change of start/goal ----

struct GoalFileCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> boxes;
    bool loaded;
    int cars;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name in a
// failure, in place of a dump of the struct. It has to stay in the namespace of GoalFileCase.
void PrintTo(const GoalFileCase& c, std::ostream* os) { *os << c.name; }

// Repeats one car from node 1 to node 25, the opposite corners of a 5 by 5 grid. Several cars may
// share the same pair, so n lines mean n cars.
std::string ManyCars(int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += "  1  25\n";
    return out;
}

class GoalFileCommandTest : public SetupTest, public ::testing::WithParamInterface<GoalFileCase> {};

// One script is queued. A good file uses it and the command ends; a refused file leads to a second
// showing, which is cancelled, and the checks then look at what the refusal left behind.
TEST_P(GoalFileCommandTest, StartGoalFileIsReadOrItsDialogComesBack)
{
    const GoalFileCase& c = GetParam();
    LoadFullGrid(5, 5);
    // Node 13 gets the mark for both start and goal. None of the case files names that node, so
    // its mark can end at 0 only if the old marks are cleared, whether or not the new file is
    // accepted.
    m_pView->m_nodes[12].SetMark(3);
    m_pApp->m_cars[0] = {13, 13};
    WriteFile("cars.dat", c.bytes);
    WriteFile("goal.dat", "old");
    fake::OnDialog(IDD_STARTGOAL, GoalsFromFile("cars.dat"));
    fake::Command(m_pFrame, ID_PROBLEM_STARTGOAL);

    EXPECT_EQ(c.boxes, BoxTexts());
    std::vector<UINT> shown = {IDD_STARTGOAL};
    if (!c.loaded) shown.push_back(IDD_STARTGOAL); // shown again, then cancelled
    EXPECT_EQ(shown, fake::Rec().dialogsShown);
    EXPECT_EQ(c.cars, m_pApp->GetCarCount());
    EXPECT_EQ(0, m_pView->m_bPicking);
    const CNode& centre = m_pView->m_nodes[12];
    // In a grid five wide the neighbours of node 13 are 13 - 5 = 8 above, 14 to the right, 13 + 5
    // = 18 below and 12 to the left. Clearing the marks must not touch these links.
    EXPECT_EQ((std::vector<int>{13, 8, 14, 18, 12}),
              (std::vector<int>{centre.GetNumber(), centre.GetUp(), centre.GetRight(), centre.GetDown(), centre.GetLeft()}))
        << "the roads stay";
    EXPECT_EQ(0, m_pView->m_nodes[12].GetMark()) << "the old marks are cleared";
    if (c.loaded) {
        // A mark of 1 is a start, 2 a goal and 3 both. Node 1 is at index 0 and node 25 at index
        // 24.
        EXPECT_EQ(1, m_pView->m_nodes[0].GetMark());
        EXPECT_EQ(2, m_pView->m_nodes[24].GetMark());
        // The file written holds the cars that were taken, not those offered: 30 lines after an
        // input of 31.
        EXPECT_EQ(GoalFileText(std::vector<std::pair<int, int>>(c.cars, {1, 25})), ReadFile("goal.dat"));
    } else {
        for (const CNode& node : m_pView->m_nodes) ASSERT_EQ(0, node.GetMark()) << "node " << node.GetNumber();
        EXPECT_EQ("old", ReadFile("goal.dat")) << "a refused file writes nothing";
    }
}

TEST_F(SetupTest, CarsFromAFileMarkTheirNodesAndGoalDatHoldsThemInItsOwnForm)
{
    LoadFullGrid(5, 5);
    // The lines differ in form but are all seven characters long: spaces or leading zeros as
    // padding, a plus sign, and a last line without a line end. They must read as 1 to 25, 7 to 7,
    // 1 to 3 and 25 to 2.
    WriteFile("cars.dat", "  1  25\n  7   7\n001   3\n 25  +2");
    fake::OnDialog(IDD_STARTGOAL, GoalsFromFile("cars.dat"));
    fake::Command(m_pFrame, ID_PROBLEM_STARTGOAL);

    EXPECT_TRUE(fake::Rec().boxes.empty());
    ASSERT_EQ(4, m_pApp->GetCarCount());
    // Two cars start at node 1 and its mark is still 1, so marks are combined as flags and not
    // added up. In the same way node 25, a goal of the first car and a start of the last, ends at
    // 3.
    EXPECT_EQ(1, m_pView->m_nodes[0].GetMark()) << "start of two cars";
    EXPECT_EQ(3, m_pView->m_nodes[6].GetMark()) << "start and goal of one car";
    EXPECT_EQ(3, m_pView->m_nodes[24].GetMark()) << "goal of one car, start of another";
    EXPECT_EQ(2, m_pView->m_nodes[1].GetMark());
    EXPECT_EQ(2, m_pView->m_nodes[2].GetMark());
    EXPECT_EQ(0, m_pView->m_nodes[3].GetMark());
    EXPECT_EQ(GoalFileText({{1, 25}, {7, 7}, {1, 3}, {25, 2}}), ReadFile("goal.dat"));
}

TEST_F(SetupTest, AStartGoalFileThatCannotBeReadOrCopiedIsAFileError)
{
    LoadFullGrid(5, 5);
    WriteFile("cars.dat", "  1  25\n");
    struct Case {
        const char* name;
        const char* file;
        bool bGoalDatWritable;
        int nMarked;  // nodes marked afterwards
    };
    const Case cases[] = {{"NoSuchFile", "nowhere.dat", true, 0}, {"GoalDatNotWritable", "cars.dat", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one grid, so marks are wiped first and the count below belongs to the
        // current case.
        for (CNode& node : m_pView->m_nodes) node.SetMark(0);
        // A folder of that name makes opening goal.dat for writing fail, while cars.dat itself can
        // still be read.
        if (!c.bGoalDatWritable) std::filesystem::create_directory(m_dir + "/goal.dat");
        fake::ClearLog();
        fake::OnDialog(IDD_STARTGOAL, GoalsFromFile(c.file));
        fake::Command(m_pFrame, ID_PROBLEM_STARTGOAL);

        // A retry would show the dialog a second time (and cancel it, unscripted).
        EXPECT_EQ((std::vector<UINT>{IDD_STARTGOAL}), fake::Rec().dialogsShown) << "no retry after a file error";
        ASSERT_EQ(1u, fake::Rec().boxes.size());
        EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONSTOP), fake::Rec().boxes[0].type);
        int nMarked = 0;
        // The comparison adds 1 for a marked node and 0 for others, so this counts nodes and does
        // not sum the mark values.
        for (const CNode& node : m_pView->m_nodes) nMarked += node.GetMark() != 0;
        EXPECT_EQ(c.nMarked, nMarked);
        // Takes away the folder made above; it does no harm when there is nothing of that name.
        // Without it a later case would meet an unwritable goal.dat.
        std::filesystem::remove_all(m_dir + "/goal.dat");
    }
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores. The refusals sit close to the limits: BadLine has six characters where the
// accepted lines have seven, node 26 is one past 5 x 5 = 25, and 31 cars are one past the 30 that
// are used.
INSTANTIATE_TEST_SUITE_P(
    Files, GoalFileCommandTest,
    ::testing::Values(GoalFileCase{"TwoCars", ManyCars(2), {}, true, 2},
                      GoalFileCase{"ThirtyOneCarsWarnAndTakeThirty",
                                   ManyCars(31),
                                   {"このファイルの車の設定が30台を超えています\n初めの30台分までをデータとして使用します"},
                                   true,
                                   30},
                      GoalFileCase{"BadLine", "  1 25\n", {"ファイルの書式が違います\n再度設定を行ってください"}, false, 0},
                      GoalFileCase{"NodeOutsideTheGrid",
                                   "  1  26\n",
                                   {"このファイルのデータはノードの最大値を超えています\n再度設定を行ってください"},
                                   false,
                                   0},
                      GoalFileCase{"Empty", "", {"このファイルには1台も定義されていません"}, false, 0}),
    [](const ::testing::TestParamInfo<GoalFileCase>& info) { return std::string(info.param.name); });

TEST_F(SetupTest, MousePickingBeginsWithCarOneAndTheCapture)
{
    LoadFullGrid(5, 5);
    // Leftovers from an earlier picking, not zero, so that the reset to the first click of the
    // first car can be seen.
    g_nPickClicks = 3;
    g_nPickCar = 1;
    fake::OnDialog(IDD_STARTGOAL, GoalsByMouse());
    fake::Command(m_pFrame, ID_PROBLEM_STARTGOAL);

    EXPECT_EQ(1, m_pView->m_bPicking);
    EXPECT_EQ(0, g_nPickClicks);
    EXPECT_EQ(0, g_nPickCar);
    ASSERT_EQ((std::vector<std::string>{"ｽﾀｰﾄｺﾞｰﾙ地点を設定を行います\n\n左ｸﾘｯｸ：ｽﾀｰﾄｺﾞｰﾙ地点を指定\n右ｸﾘｯｸ：終了"}),
              BoxTexts());
    EXPECT_EQ("Korvane", fake::Rec().boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK), fake::Rec().boxes[0].type);
    EXPECT_TRUE(HoldsCapture());
    EXPECT_EQ((std::vector<std::string>{"0,0 1台目：ｽﾀｰﾄ地点"}), HintTexts());
    EXPECT_EQ(0, fake::Rec().liveWindowDCs);
}

TEST_F(SetupTest, CancelledStartGoalSettingsKeepTheCars)
{
    LoadFullGrid(5, 5);
    m_pView->m_nodes[0].SetMark(1);
    m_pApp->m_cars[0] = {1, 2};
    // No script is queued, so the dialog is cancelled. Marks and cars must survive, which means
    // that clearing them has to wait for the OK.
    fake::Command(m_pFrame, ID_PROBLEM_STARTGOAL);
    EXPECT_EQ(1, m_pView->m_nodes[0].GetMark());
    EXPECT_EQ(2, m_pApp->m_cars[0].goal);
}

// ---- a setup command in the middle of a mouse mode ----

TEST_F(SetupTest, ConfirmedStartGoalCommandEndsThinningAndWritesTheThinnedGrid)
{
    LoadFullGrid(5, 5);
    SetGeometry(36);
    m_pView->m_bThinning = 1;
    m_pView->SetCapture();
    // With a spacing of 36, node 7 (second column, second row) lies at 72,72 and node 12 below it
    // at 72,108. A click at 72,90 is halfway between them and takes out that road.
    fake::LButtonDown(m_pView, 72, 90); // the road 7–12
    // If the click removed no road, the node.dat check below would prove nothing, so the test
    // stops here.
    ASSERT_EQ(0, m_pView->m_nodes[6].GetDown());
    // Drops the capture taken during the set-up; the first entry in the log is then what the
    // command did.
    fake::ClearLog();
    fake::OnDialog(IDD_STARTGOAL, GoalsByMouse());
    fake::Command(m_pFrame, ID_PROBLEM_STARTGOAL);

    EXPECT_EQ(0, m_pView->m_bThinning);
    EXPECT_EQ(1, m_pView->m_bPicking);
    // The thinned grid reaches node.dat as the mode ends. Without that step the file would not
    // have the change made by the click.
    EXPECT_EQ(GridFileText(5, 5, {{7, 12}}), ReadFile("node.dat"));
    ASSERT_FALSE(fake::Rec().captureLog.empty());
    EXPECT_EQ("release", fake::Rec().captureLog.front());
    EXPECT_TRUE(HoldsCapture()) << "taken again by the picking";
}

TEST_F(SetupTest, ConfirmedNewProblemEndsPickingEvenWhenItsStartGoalDialogIsCancelled)
{
    LoadFullGrid(5, 5);
    m_pView->m_bPicking = 1;
    g_nPickClicks = 3;
    g_nPickCar = 1;
    m_pView->SetCapture();
    fake::OnDialog(IDD_GRIDSETTINGS, GridBySize(7, 7, false));
    // The start/goal dialog that follows has no script and is cancelled. Picking must have ended
    // with the OK of the first dialog, and with no mode left nothing takes the mouse back.
    fake::Command(m_pFrame, ID_PROBLEM_NEW);

    EXPECT_EQ(0, m_pView->m_bPicking);
    EXPECT_EQ(0, g_nPickClicks);
    EXPECT_EQ(0, g_nPickCar);
    EXPECT_FALSE(HoldsCapture());
    EXPECT_EQ(GridFileText(7, 7), ReadFile("node.dat"));
}

TEST_F(SetupTest, ACancelledCommandLeavesTheModeGoingOnWithTheMouseHeld)
{
    struct Case {
        const char* name;
        // A pointer to the mode flag lets one loop run the same steps for thinning and for
        // picking.
        int CTarnelView::*mode;
        UINT command;
    };
    const Case cases[] = {{"ThinningNewProblem", &CTarnelView::m_bThinning, ID_PROBLEM_NEW},
                          {"ThinningStartGoal", &CTarnelView::m_bThinning, ID_PROBLEM_STARTGOAL},
                          {"PickingNewProblem", &CTarnelView::m_bPicking, ID_PROBLEM_NEW},
                          {"PickingStartGoal", &CTarnelView::m_bPicking, ID_PROBLEM_STARTGOAL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFullGrid(5, 5);
        // The case before leaves its mode on, so both flags are cleared before the one under test
        // is set.
        m_pView->m_bThinning = m_pView->m_bPicking = 0;
        m_pView->*c.mode = 1;
        g_nPickClicks = 3;
        g_nPickCar = 1;
        m_pView->SetCapture();
        // Must come after SetCapture, or that call would add an entry in front of the expected
        // release and take.
        fake::ClearLog();
        fake::Command(m_pFrame, c.command); // cancelled

        EXPECT_EQ(1, m_pView->*c.mode);
        EXPECT_EQ(3, g_nPickClicks);
        EXPECT_EQ(1, g_nPickCar);
        // The dialog took the mouse from the view; the mode takes it back.
        EXPECT_EQ((std::vector<std::string>{"release", "take"}), fake::Rec().captureLog);
        EXPECT_TRUE(HoldsCapture());
    }
}

TEST_F(SetupTest, ACancelledCommandTakesNoMouseWithoutAMode)
{
    LoadFullGrid(5, 5);
    fake::Command(m_pFrame, ID_PROBLEM_NEW);
    fake::Command(m_pFrame, ID_PROBLEM_STARTGOAL);
    // The view held no capture, so the dialogs had none to release, and with both modes off a
    // cancel must not take one.
    EXPECT_TRUE(fake::Rec().captureLog.empty());
}

// ---- what the commands do to a run, the title and the window ----

TEST_F(SetupTest, AConfirmedCommandStopsTheRunAndACancelledOneLeavesItGoing)
{
    struct Case {
        const char* name;
        UINT command;
        UINT dialog;
        fake::DialogScript script; // none: cancelled
    };
    const Case cases[] = {{"NewProblem", ID_PROBLEM_NEW, IDD_GRIDSETTINGS, GridBySize(5, 5, false)},
                          {"StartGoal", ID_PROBLEM_STARTGOAL, IDD_STARTGOAL, GoalsByMouse()},
                          {"NewProblemCancelled", ID_PROBLEM_NEW, IDD_GRIDSETTINGS, nullptr},
                          {"StartGoalCancelled", ID_PROBLEM_STARTGOAL, IDD_STARTGOAL, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFullGrid(5, 5);
        m_pApp->m_cars[0] = {1, 25};
        m_pView->m_bPicking = 0;
        m_pView->OnRunArtificialLife();
        ASSERT_EQ(1, m_pView->m_bRunning);
        // Any value but 0 would do: it shows whether the command resets the best generation or
        // leaves it at 3.
        m_pApp->m_nBestGeneration = 3;
        // Has to follow the start of the run, so that the SetFinishCall count below covers the
        // command alone.
        scripted::Reset();
        if (c.script) fake::OnDialog(c.dialog, c.script);
        fake::Command(m_pFrame, c.command);

        const bool bStops = c.script != nullptr;
        EXPECT_EQ(bStops ? 0 : 1, m_pView->m_bRunning);
        EXPECT_EQ(bStops ? 1 : 0, scripted::Count("SetFinishCall"));
        EXPECT_EQ(bStops ? 0 : 3, m_pApp->m_nBestGeneration);
        EXPECT_EQ(bStops ? "Korvane" : "人工生命", fake::Title(m_pFrame));
        EXPECT_EQ(1u, fake::Rec().armedTimers.count(1)) << "the timer goes on: to the stop wait, or with the run";
        // Ends what is still going, a full run in the cancelled cases, before the next case starts
        // its own.
        m_pView->OnRunStop();
    }
}

TEST_F(SetupTest, ANewProblemSetsTheTitleOnceMoreAfterTheStop)
{
    WriteFile("good.dat", GridFileText(5, 5));
    WriteFile("bad.dat", "garbage\n");
    struct Case {
        const char* name;
        fake::DialogScript script;
        std::vector<std::string> titles;
    };
    // The stop's title, then the command's own as it builds or reads the grid; a faulty file comes back
    // to the dialog (cancelled here) after its own pair.
    const Case cases[] = {{"BySize", GridBySize(5, 5, false), {"Korvane", "Korvane"}},
                          {"FromAFile", GridFromFile("good.dat"), {"Korvane", "Korvane"}},
                          {"FromAFaultyFile", GridFromFile("bad.dat"), {"Korvane", "Korvane"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake::OnDialog(IDD_GRIDSETTINGS, c.script);
        // The script is queued before the log is cleared, so the test relies on ClearLog leaving
        // queued scripts in place.
        fake::ClearLog();
        fake::Command(m_pFrame, ID_PROBLEM_NEW);
        // No run is started in this test, yet two titles are expected: the stop sets its title
        // even when there is nothing to stop.
        EXPECT_EQ(c.titles, fake::Rec().frameTitles);
    }
    LoadFullGrid(5, 5);
    fake::ClearLog();
    fake::OnDialog(IDD_STARTGOAL, GoalsByMouse());
    fake::Command(m_pFrame, ID_PROBLEM_STARTGOAL);
    EXPECT_EQ((std::vector<std::string>{"Korvane"}), fake::Rec().frameTitles) << "the start/goal command's only title is the stop's";
}

TEST_F(SetupTest, EachPathRepaintsTheWholeView)
{
    WriteFile("good.dat", GridFileText(5, 5));
    WriteFile("bad.dat", "garbage\n");
    WriteFile("cars.dat", GoalFileText({{1, 25}}));
    struct Case {
        const char* name;
        UINT command;
        UINT dialog;
        fake::DialogScript script;
        int invalidations; // of the whole view, with erasing
    };
    // The start/goal dialog that the new-problem paths go on to is cancelled here.
    const Case cases[] = {{"GridBySize", ID_PROBLEM_NEW, IDD_GRIDSETTINGS, GridBySize(5, 5, false), 1},
                          {"GridFromAFile", ID_PROBLEM_NEW, IDD_GRIDSETTINGS, GridFromFile("good.dat"), 1},
                          {"GridFromAFaultyFile", ID_PROBLEM_NEW, IDD_GRIDSETTINGS, GridFromFile("bad.dat"), 1},
                          // The old marks go before picking begins.
                          {"CarsByMouse", ID_PROBLEM_STARTGOAL, IDD_STARTGOAL, GoalsByMouse(), 1},
                          // Once for the cleared marks, once for the cars read.
                          {"CarsFromAFile", ID_PROBLEM_STARTGOAL, IDD_STARTGOAL, GoalsFromFile("cars.dat"), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadFullGrid(5, 5);
        m_pView->m_bSplash = 0;
        // The mouse case leaves picking on. Both flags are put back to 0 so that no mode or banner
        // from before can play a part in the count.
        m_pView->m_bPicking = 0;
        fake::OnDialog(c.dialog, c.script);
        fake::ClearLog();
        fake::Command(m_pFrame, c.command);
        EXPECT_EQ(c.invalidations, WholeInvalidations());
    }
}

// ---- a run after a write that failed ----

// node.dat or goal.dat a folder, so that the program cannot write it: the command that writes it shows the
// file error, and every run command then shows which file and folder instead of starting a solver on
// files of another problem, changing nothing else. Once both are written again, a run starts.
TEST_F(SetupTest, ARunNeverStartsOnFilesThatDoNotHoldTheProblemShown)
{
    WriteFile("cars.dat", GoalFileText({{1, 25}}));
    struct Case {
        const char* name;
        bool bNodeDat;  // node.dat cannot be written
        bool bGoalDat;  // goal.dat cannot be written
        const char* files;
    };
    const Case cases[] = {{"NodeDat", true, false, "node.dat"},
                          {"GoalDat", false, true, "goal.dat"},
                          {"Both", true, true, "node.dat と goal.dat"}};
    // The message names the folder in full, so the expected text needs the absolute path with
    // links resolved, which m_dir need not be.
    const std::string folder = std::filesystem::canonical(m_dir).string();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The files of an earlier problem.
        WriteFile("node.dat", GridFileText(7, 7));
        // Node 49 exists in the 7 by 7 grid but not in the 5 by 5 grid set below, so these files
        // really do belong to another problem.
        WriteFile("goal.dat", GoalFileText({{1, 49}}));
        // The comma keeps both calls under the one condition. The file has to go first, because a
        // folder cannot be created while a file has its name.
        if (c.bNodeDat) std::filesystem::remove(m_dir + "/node.dat"), std::filesystem::create_directory(m_dir + "/node.dat");
        if (c.bGoalDat) std::filesystem::remove(m_dir + "/goal.dat"), std::filesystem::create_directory(m_dir + "/goal.dat");
        m_pView->m_bSplash = 0;
        fake::ClearLog();
        fake::OnDialog(IDD_GRIDSETTINGS, GridBySize(5, 5, false));
        // Used by whichever command gets to this dialog. When node.dat can be written, that is the
        // new-problem command itself; when not, the script stays queued for the start/goal command
        // sent below.
        fake::OnDialog(IDD_STARTGOAL, GoalsFromFile("cars.dat"));
        fake::Command(m_pFrame, ID_PROBLEM_NEW);
        // A failed node.dat ends the command before its start/goal dialog: the cars come from their own.
        if (c.bNodeDat) {
            EXPECT_EQ(1, WholeInvalidations()) << "the view shows the grid that the table holds";
            fake::Command(m_pFrame, ID_PROBLEM_STARTGOAL);
        }
        ASSERT_EQ(1, m_pApp->GetCarCount());
        // The log is not cleared between the two commands, so the boxes add up: one for a single
        // failed file, 1 + 1 = 2 when both fail.
        ASSERT_EQ((c.bNodeDat ? 1u : 0u) + (c.bGoalDat ? 1u : 0u), fake::Rec().boxes.size());

        // Goes through the whole table of solver kinds, so a kind added there is checked here
        // without a change to the test.
        for (int k = 0; k < kSolverKindCount; ++k) {
            const UINT nCommand = kSolverKinds[k].nCommand;
            // A marker value. It must still be 100 after the command, which shows that the refusal
            // comes before any setting of a run is changed.
            m_pView->m_nInterval = 100;
            fake::ClearLog();
            // Clears the list of library calls and nothing else in the scripted state, so a single
            // call made by the refused command would be seen.
            scripted::State().calls.clear();
            EXPECT_EQ(CommandResult::Done, fake::Command(m_pFrame, nCommand)) << "the command is enabled";
            ASSERT_EQ(1u, fake::Rec().boxes.size());
            EXPECT_EQ(std::string(c.files) + " をこのフォルダに書き込めませんでした: " + folder + "。書き込めるフォルダで起動してください。",
                      fake::Rec().boxes[0].text);
            EXPECT_EQ("Korvane", fake::Rec().boxes[0].caption);
            EXPECT_EQ(static_cast<UINT>(MB_OK), fake::Rec().boxes[0].type);
            EXPECT_TRUE(fake::Rec().shellCalls.empty()) << "no solver started";
            EXPECT_TRUE(scripted::State().calls.empty()) << "the library is not touched";
            EXPECT_EQ("Korvane", fake::Title(m_pFrame));
            EXPECT_EQ(0, m_pView->m_bRunning);
            EXPECT_TRUE(fake::Rec().armedTimers.empty());
            EXPECT_EQ(100, m_pView->m_nInterval);
        }
        // Removes folder and file alike, so that the next case can lay down its earlier problem
        // again, and the last part of the test finds both names free.
        std::filesystem::remove_all(m_dir + "/node.dat");
        std::filesystem::remove_all(m_dir + "/goal.dat");
    }

    // Written again, both files hold the problem shown, and a run starts.
    fake::OnDialog(IDD_GRIDSETTINGS, GridBySize(5, 5, false));
    fake::OnDialog(IDD_STARTGOAL, GoalsFromFile("cars.dat"));
    fake::Command(m_pFrame, ID_PROBLEM_NEW);
    fake::ClearLog();
    fake::Command(m_pFrame, ID_RUN_ARTIFICIAL_LIFE);
    EXPECT_TRUE(fake::Rec().boxes.empty());
    EXPECT_EQ(1u, fake::Rec().shellCalls.size());
    EXPECT_EQ("人工生命", fake::Title(m_pFrame));
}

// A grid read from a node file is shown even when node.dat cannot be written.
TEST_F(SetupTest, AGridFromAFileIsShownWhenNodeDatCannotBeWritten)
{
    WriteFile("good.dat", GridFileText(6, 5));
    std::filesystem::create_directory(m_dir + "/node.dat");
    m_pView->m_bSplash = 0;
    fake::ClearLog();
    fake::OnDialog(IDD_GRIDSETTINGS, GridFromFile("good.dat"));
    fake::Command(m_pFrame, ID_PROBLEM_NEW);
    ASSERT_EQ(1u, fake::Rec().boxes.size());
    // The stop icon marks this as a failure to write. The grid file itself was read without fault,
    // so its size is in force and the view is repainted once.
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONSTOP), fake::Rec().boxes[0].type);
    EXPECT_EQ(6, m_pApp->m_nColumns);
    EXPECT_EQ(1, WholeInvalidations());
    // The grid on the screen and node.dat now differ, and this flag is the record of it that
    // outlasts the command.
    EXPECT_EQ(1, m_pView->m_bNodeFileFailed);
}

} // namespace

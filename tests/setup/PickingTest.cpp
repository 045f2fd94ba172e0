// Start/goal picking with the mouse: the 6-pixel reach, alternating starts and goals with their circles
// and hints, overlapping reach, the end after the 30th car, and the right click with its refusal.
#include "tests/setup/SetupFixture.h"

#include <ostream>

#include <fstream>

namespace {

// A 5 × 5 grid 36 pixels apart from (0, 0): node n at (36·column, 36·row).
class PickingTest : public SetupTest {
protected:
    // Picking is switched on by setting the view's flag directly, so these tests depend on no menu
    // command or dialog to enter the mode.
    void SetUp() override
    {
        SetupTest::SetUp();
        LoadFullGrid(5, 5);
        SetGeometry(36);
        m_pView->m_bPicking = 1;
        // The two counters are globals that outlive a test, so picks left by an earlier test would
        // shift which car and which end the first click sets.
        g_nPickClicks = 0;
        g_nPickCar = 0;
    }

    // Clicks exactly on the node under the geometry in force at the moment. At 36 pixels no other
    // node is within reach, so one call makes one pick; after a switch to a narrow spacing it may
    // make several.
    void Click(int nNode)
    {
        CPoint p = Position(nNode);
        fake::LButtonDown(m_pView, p.x, p.y);
    }

    // Gives cars 1..n their start and goal: car i from node i to node 26 − i.
    void PickCars(int n)
    {
        // The numbers wrap after 25 to stay on the grid: car 25 goes from node 25 to node 1, and
        // car 26 starts again with 1 to 25. Car 13 gets node 13 for both ends.
        for (int i = 1; i <= n; ++i) {
            Click(i % 25 == 0 ? 25 : i % 25);
            Click(25 - (i - 1) % 25);
        }
    }
};

struct ReachCase {
    const char* name;
    int dx, dy;
    bool hit;
};
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

class PickingReachTest : public PickingTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(PickingReachTest, NodeIsHitUpToSixPixelsOffInEachDirection)
{
    const ReachCase& c = GetParam();
    // The reach is tested on each axis separately. An offset of (6, 6) hits although it is about
    // 8.5 pixels away, while (7, 0) misses.
    fake::LButtonDown(m_pView, 72 + c.dx, 72 + c.dy); // node 7
    // Zero stands for a start not yet given. Node numbers begin at 1 and table indexes at 0, hence
    // index 6 for node 7 below.
    EXPECT_EQ(c.hit ? 7 : 0, m_pApp->m_cars[0].start);
    EXPECT_EQ(c.hit ? 1 : 0, g_nPickClicks) << "a click on nothing counts nothing";
    EXPECT_EQ(c.hit ? 1 : 0, m_pView->m_nodes[6].GetMark());
}

INSTANTIATE_TEST_SUITE_P(Offsets, PickingReachTest,
                         ::testing::Values(ReachCase{"Centre", 0, 0, true}, ReachCase{"SixBothWays", 6, 6, true},
                                           ReachCase{"MinusSixBothWays", -6, -6, true},
                                           ReachCase{"SevenAcross", 7, 0, false}, ReachCase{"SevenUp", 0, -7, false},
                                           ReachCase{"SixAndSeven", 6, 7, false},
                                           ReachCase{"MinusSevenAndSix", -7, 6, false}),
                         [](const ::testing::TestParamInfo<ReachCase>& info) { return std::string(info.param.name); });

// Four clicks fill two cars, the second of which starts and ends on node 25. The test then
// compares the stored cars, the counters, the circles and the hints for the same four clicks.
TEST_F(PickingTest, StartsAndGoalsAlternateWithTheirCirclesAndHints)
{
    Click(1);
    Click(25);
    Click(25); // a goal may be the next car's start
    Click(25); // and its own goal
    EXPECT_EQ(1, m_pApp->m_cars[0].start);
    EXPECT_EQ(25, m_pApp->m_cars[0].goal);
    EXPECT_EQ(25, m_pApp->m_cars[1].start);
    EXPECT_EQ(25, m_pApp->m_cars[1].goal);
    EXPECT_EQ(0, m_pApp->m_cars[2].start);
    EXPECT_EQ(1, m_pView->m_nodes[0].GetMark());
    // Node 25 was clicked three times and is marked 3, so the mark grows with each pick instead of
    // being a mere flag.
    EXPECT_EQ(3, m_pView->m_nodes[24].GetMark());
    // One counter runs over all picks, the other over finished cars: four clicks make two cars.
    EXPECT_EQ(4, g_nPickClicks);
    EXPECT_EQ(2, g_nPickCar);

    std::vector<fake::DrawOp> circles = fake::Ops(fake::DrawOp::Ellipse);
    ASSERT_EQ(4u, circles.size());
    const COLORREF red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    const COLORREF colours[] = {red, blue, red, blue};
    // Node 1 lies at (36, 36) and node 25, in column 5 and row 5, at (180, 180). Each circle's box
    // reaches 5 pixels to either side, so the first runs from 31 to 41.
    const CPoint centres[] = {CPoint(36, 36), CPoint(180, 180), CPoint(180, 180), CPoint(180, 180)};
    for (size_t i = 0; i < circles.size(); ++i) {
        EXPECT_EQ(centres[i].x - 5, circles[i].x1) << "circle " << i;
        EXPECT_EQ(centres[i].y - 5, circles[i].y1) << "circle " << i;
        EXPECT_EQ(centres[i].x + 5, circles[i].x2) << "circle " << i;
        EXPECT_EQ(centres[i].y + 5, circles[i].y2) << "circle " << i;
        EXPECT_EQ(colours[i], circles[i].penColor) << "circle " << i;
        EXPECT_EQ(2, circles[i].penWidth);
        // The circle is drawn by the click itself and doesn't wait for the next repaint.
        EXPECT_FALSE(circles[i].inPaint);
    }
    std::vector<std::string> hints;
    for (const fake::DrawOp& op : fake::Ops(fake::DrawOp::Text)) {
        EXPECT_EQ(0, op.x1);
        EXPECT_EQ(0, op.y1);
        hints.push_back(op.text);
    }
    // Each hint names what the next click will set: after the first click the goal of car 1, after
    // the fourth the start of car 3.
    EXPECT_EQ((std::vector<std::string>{"1台目 : ｺﾞｰﾙ地点", "2台目 : ｽﾀｰﾄ地点", "2台目 : ｺﾞｰﾙ地点", "3台目 : ｽﾀｰﾄ地点"}),
              hints);
    // Pens and window device contexts taken for drawing must have been given back after the four
    // clicks.
    EXPECT_EQ(0, fake::Rec().liveGdiObjects);
    EXPECT_EQ(0, fake::Rec().liveWindowDCs);
    EXPECT_TRUE(fake::Rec().captureLog.empty()) << "a left click in picking does not take the capture";
}

struct OverlapCase {
    int spacing;
    int x, y;
    std::vector<int> hits; // start and goal, as far as given
};
void PrintTo(const OverlapCase& c, std::ostream* os)
{
    *os << "spacing " << c.spacing << " at " << c.x << "," << c.y;
}

class PickingOverlapTest : public PickingTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(PickingOverlapTest, EveryNodeWithinReachIsAClickOfItsOwn)
{
    const OverlapCase& c = GetParam();
    SetGeometry(c.spacing);
    fake::LButtonDown(m_pView, c.x, c.y);
    std::vector<int> given;
    // Unset ends are zero and are left out, so a miss gives an empty list. Just car 1 is looked
    // at, which is enough for cases with at most two hits.
    if (m_pApp->m_cars[0].start) given.push_back(m_pApp->m_cars[0].start);
    if (m_pApp->m_cars[0].goal) given.push_back(m_pApp->m_cars[0].goal);
    EXPECT_EQ(c.hits, given);
    EXPECT_EQ(static_cast<int>(c.hits.size()), g_nPickClicks);
}

// At spacing 9 the point is 4 pixels from node 1 and 5 from node 2, so both are picked. At spacing
// 18, x = 27 is 9 away from both and picks none, while x = 24 is 6 from node 1 and 12 from node 2.
INSTANTIATE_TEST_SUITE_P(Spacings, PickingOverlapTest,
                         ::testing::Values(
                             // Nodes 1 and 2 at (9, 9) and (18, 9): both within reach of (13, 9).
                             OverlapCase{9, 13, 9, {1, 2}},
                             // At 18 pixels the reaches are apart.
                             OverlapCase{18, 27, 18, {}}, OverlapCase{18, 24, 18, {1}}),
                         [](const ::testing::TestParamInfo<OverlapCase>& info) {
                             return "Spacing" + std::to_string(info.param.spacing) + "At" +
                                    std::to_string(info.param.x) + "_" + std::to_string(info.param.y);
                         });

TEST_F(PickingTest, FourNodesInReachGiveCarOneAndCarTwosStart)
{
    SetGeometry(9);
    // The four nodes lie at 9 and 18 on both axes, 4 or 5 pixels off, so a single press completes
    // two cars. The table order decides which node becomes a start and which a goal.
    fake::LButtonDown(m_pView, 13, 13); // nodes 1, 2, 6, 7 in table order
    EXPECT_EQ(1, m_pApp->m_cars[0].start);
    EXPECT_EQ(2, m_pApp->m_cars[0].goal);
    EXPECT_EQ(6, m_pApp->m_cars[1].start);
    EXPECT_EQ(7, m_pApp->m_cars[1].goal);
    EXPECT_EQ(4, g_nPickClicks);
}

TEST_F(PickingTest, ThirtiethGoalEndsTheModeAtOnce)
{
    // Twenty-nine cars take 58 picks and the next click sets the last start, so the click after
    // the clearing of the log is the 60th and its records stand alone.
    PickCars(29);
    Click(12);
    fake::ClearLog();
    Click(13);
    ASSERT_EQ((std::vector<std::string>{"ｽﾀｰﾄｺﾞｰﾙ地点の設定を終了します"}), BoxTexts());
    EXPECT_EQ(static_cast<UINT>(MB_OK), fake::Rec().boxes[0].type);
    EXPECT_EQ("Korvane", fake::Rec().boxes[0].caption);
    EXPECT_EQ(0, m_pView->m_bPicking);
    EXPECT_EQ(0, g_nPickClicks);
    EXPECT_EQ(0, g_nPickCar);
    EXPECT_EQ(30, m_pApp->GetCarCount());
    ASSERT_FALSE(fake::Rec().invalidations.empty());
    EXPECT_TRUE(fake::Rec().invalidations[0].whole);
    EXPECT_TRUE(fake::Ops(fake::DrawOp::Text).empty()) << "no hint for a 31st car";

    std::vector<std::pair<int, int>> cars;
    // The expected list repeats the wrapping used by PickCars and must be changed together with
    // it. The last car is added by hand.
    for (int i = 1; i <= 29; ++i) cars.push_back({i % 25 == 0 ? 25 : i % 25, 25 - (i - 1) % 25});
    cars.push_back({12, 13});
    EXPECT_EQ(GoalFileText(cars), ReadFile("goal.dat"));
}

TEST_F(PickingTest, ThirtiethGoalEndsTheClickEvenWithAnotherNodeInReach)
{
    PickCars(29);
    Click(2);
    // The spacing is narrowed after the setting-up clicks, since at 9 pixels each of those would
    // have picked several nodes.
    SetGeometry(9);
    fake::ClearLog();
    fake::LButtonDown(m_pView, 13, 9); // nodes 1 and 2
    // Node 1 comes first in the table and becomes the last goal. Node 2 is also in reach but must
    // be ignored: carrying on would draw a second circle and leave the click counter at 1.
    EXPECT_EQ(1, m_pApp->m_cars[29].goal);
    EXPECT_EQ(1u, fake::Ops(fake::DrawOp::Ellipse).size());
    EXPECT_EQ(0, g_nPickClicks);
    EXPECT_EQ(0, g_nPickCar);
    EXPECT_EQ(0, m_pView->m_bPicking);
}

// ---- the right click ----

TEST_F(PickingTest, RightClickIsRefusedWhileACarLacksItsGoal)
{
    // One pick leaves car 1 with a start and no goal, the state in which the mode can't be left.
    // The refusal must write no goal.dat.
    Click(1);
    fake::RButtonDown(m_pView, 0, 0);
    ASSERT_EQ((std::vector<std::string>{"ｺﾞｰﾙ地点を設定してください"}), BoxTexts());
    EXPECT_EQ(static_cast<UINT>(MB_OK), fake::Rec().boxes[0].type);
    EXPECT_EQ(1, m_pView->m_bPicking);
    EXPECT_TRUE(HoldsCapture());
    EXPECT_FALSE(std::ifstream("goal.dat").good());
}

// The number of finished cars before the right click, and the button with which the end question
// is answered.
struct EndCase {
    const char* name;
    int cars;
    int answer;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class PickingEndTest : public PickingTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PickingEndTest, RightClickAsksAndYesEnds)
{
    const EndCase& c = GetParam();
    // The old content tells the outcomes apart: it must survive a No, and also a Yes when no car
    // has been picked.
    WriteFile("goal.dat", "old\r\n");
    // The capture is taken by hand because left clicks in this mode don't take it. Without this,
    // its release after Yes would prove nothing.
    m_pView->SetCapture();
    PickCars(c.cars);
    fake::ClearLog();
    fake::AnswerBoxes({c.answer});
    fake::RButtonDown(m_pView, 0, 0);

    ASSERT_EQ((std::vector<std::string>{"ｽﾀｰﾄｺﾞｰﾙ地点の設定を終了します"}), BoxTexts());
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), fake::Rec().boxes[0].type);
    // No must leave everything as it was, so picking can go on: with two cars the counters still
    // read 4 and 2.
    if (c.answer == IDNO) {
        EXPECT_EQ(1, m_pView->m_bPicking);
        EXPECT_EQ(2 * c.cars, g_nPickClicks);
        EXPECT_EQ(c.cars, g_nPickCar);
        EXPECT_TRUE(HoldsCapture());
        EXPECT_EQ("old\r\n", ReadFile("goal.dat"));
        return;
    }
    EXPECT_EQ(0, m_pView->m_bPicking);
    EXPECT_EQ(0, g_nPickClicks);
    EXPECT_EQ(0, g_nPickCar);
    EXPECT_FALSE(HoldsCapture());
    ASSERT_FALSE(fake::Rec().invalidations.empty());
    EXPECT_TRUE(fake::Rec().invalidations[0].whole);
    EXPECT_TRUE(fake::Rec().invalidations[0].erase);
    std::vector<std::pair<int, int>> cars;
    // Without the wrapping this holds for up to 25 cars, far more than the cases use.
    for (int i = 1; i <= c.cars; ++i) cars.push_back({i, 26 - i});
    EXPECT_EQ(c.cars ? GoalFileText(cars) : std::string("old\r\n"), ReadFile("goal.dat"))
        << "with no car the file of an earlier problem stays";
}

INSTANTIATE_TEST_SUITE_P(Answers, PickingEndTest,
                         ::testing::Values(EndCase{"YesWithTwoCars", 2, IDYES}, EndCase{"NoWithTwoCars", 2, IDNO},
                                           EndCase{"YesWithNoCar", 0, IDYES}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

} // namespace

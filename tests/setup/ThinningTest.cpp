// Road thinning with the mouse: the hit test with its 2-pixel tolerance and precedence, the dead-end and
// split refusals, the red stroke, and the end question that writes node.dat.
#include "tests/setup/SetupFixture.h"

#include <ostream>

#include <fstream>
#include <sys/stat.h>

namespace {

// A 5 × 5 grid 36 pixels apart from (0, 0): node n at (36·column, 36·row); node 7 sits at (72, 72).
class ThinningTest : public SetupTest {
protected:
    void SetUp() override
    {
        SetupTest::SetUp();
        LoadFullGrid(5, 5);
        SetGeometry(36);
        // Thinning is entered by setting the flag directly, so no dialog has been shown and no
        // node.dat written before the test starts.
        m_pView->m_bThinning = 1;
    }

    // Removes a road through a click on its middle; the removal is expected to stand.
    void Remove(int a, int b)
    {
        // The middle of 7-12 is (72, 90), 18 pixels from either node and far from other roads, so
        // the click can hit just this one. The order of the two nodes makes no difference.
        CPoint pa = Position(a), pb = Position(b);
        fake::LButtonDown(m_pView, (pa.x + pb.x) / 2, (pa.y + pb.y) / 2);
        // The message is built only on failure, when there is a box, so index 0 exists. A test
        // that has already caused a box must clear the log before calling this.
        ASSERT_TRUE(fake::Rec().boxes.empty()) << "removing " << a << "-" << b << ": " << BoxTexts()[0];
    }

    // Looks at the links of the first node only. A road is stored at both ends, so showing that it
    // is really gone takes a second call with the nodes exchanged.
    bool HasRoad(int a, int b) const
    {
        const CNode& n = m_pView->m_nodes[a - 1];
        return n.GetUp() == b || n.GetRight() == b || n.GetDown() == b || n.GetLeft() == b;
    }
};

struct HitCase {
    const char* name;
    int x, y;
    int a, b; // the road removed, 0 for none
};
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class ThinningHitTest : public ThinningTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ThinningHitTest, ClickRemovesTheRoadItHits)
{
    const HitCase& c = GetParam();
    std::vector<int> before = TableSnapshot();
    fake::LButtonDown(m_pView, c.x, c.y);
    EXPECT_TRUE(fake::Rec().boxes.empty());
    // A miss has to leave the table as it was and draw nothing.
    if (c.a == 0) {
        EXPECT_EQ(before, TableSnapshot());
        EXPECT_TRUE(fake::Ops(fake::DrawOp::Line).empty());
        return;
    }
    EXPECT_FALSE(HasRoad(c.a, c.b));
    EXPECT_FALSE(HasRoad(c.b, c.a));
    // Nothing else changed: put the road back and compare.
    CNode& a = m_pView->m_nodes[c.a - 1];
    CNode& b = m_pView->m_nodes[c.b - 1];
    // The cases name the upper or left node first, so a difference of 1 means a right road and any
    // other a down road. With both links restored, equality with the first snapshot proves that no
    // other field had changed.
    if (c.b == c.a + 1) {
        a.SetRight(c.b);
        b.SetLeft(c.a);
    } else {
        a.SetDown(c.b);
        b.SetUp(c.a);
    }
    EXPECT_EQ(before, TableSnapshot());
}

// A road takes clicks up to 2 pixels to either side, but none exactly on its end nodes. At (71,
// 71) the down road 2-7 and the right road 6-7 both qualify and node 2 comes first; at (70, 73) it
// is 6-7 against 7-12, and node 6 comes first.
INSTANTIATE_TEST_SUITE_P(
    Points, ThinningHitTest,
    ::testing::Values(HitCase{"TwoRightOfADownRoad", 74, 90, 7, 12}, HitCase{"TwoLeftOfADownRoad", 70, 90, 7, 12},
                      HitCase{"ThreeRightOfADownRoad", 75, 90, 0, 0}, HitCase{"ThreeLeftOfADownRoad", 69, 90, 0, 0},
                      HitCase{"TwoBelowARightRoad", 90, 74, 7, 8}, HitCase{"TwoAboveARightRoad", 90, 70, 7, 8},
                      HitCase{"ThreeBelowARightRoad", 90, 75, 0, 0}, HitCase{"ThreeAboveARightRoad", 90, 69, 0, 0},
                      HitCase{"ExactlyOnANode", 72, 72, 0, 0}, HitCase{"OnTheFarEndOfADownRoad", 72, 108, 0, 0},
                      HitCase{"JustPastTheNodeOnADownRoad", 72, 73, 7, 12},
                      // Where the zones of one node's two roads overlap, its down road wins.
                      HitCase{"DownBeforeRightOfTheSameNode", 73, 73, 7, 12},
                      // Where zones of two nodes overlap, the node earlier in the table wins.
                      HitCase{"EarlierNodesDownRoad", 71, 71, 2, 7}, HitCase{"EarlierNodesRightRoad", 70, 73, 6, 7},
                      HitCase{"OutsideTheGrid", 500, 500, 0, 0}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

TEST_F(ThinningTest, RemovalDrawsARedStrokeAndTakesTheCapture)
{
    // The click is one pixel above the road, yet the stroke must run along the road itself, from
    // node to node at y = 72.
    fake::LButtonDown(m_pView, 90, 71); // the right road 7–8
    std::vector<fake::DrawOp> lines = fake::Ops(fake::DrawOp::Line);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(72, lines[0].x1);
    EXPECT_EQ(72, lines[0].y1);
    EXPECT_EQ(108, lines[0].x2);
    EXPECT_EQ(72, lines[0].y2);
    EXPECT_EQ(RGB(255, 0, 0), lines[0].penColor);
    EXPECT_EQ(2, lines[0].penWidth);
    EXPECT_FALSE(lines[0].inPaint);
    EXPECT_EQ(0, fake::Rec().liveGdiObjects);
    EXPECT_EQ(0, fake::Rec().liveWindowDCs);
    EXPECT_TRUE(HoldsCapture());
    EXPECT_FALSE(std::ifstream("node.dat").good()) << "node.dat waits for the end of thinning";
}

TEST_F(ThinningTest, RemovedRoadIsNotHitAgain)
{
    Remove(7, 12);
    fake::ClearLog();
    std::vector<int> before = TableSnapshot();
    // One pixel off the removed road is still within the tolerance, so the click fails to hit
    // because the road is gone and not because it missed.
    fake::LButtonDown(m_pView, 73, 90);
    EXPECT_EQ(before, TableSnapshot());
    EXPECT_TRUE(fake::Ops(fake::DrawOp::Line).empty());
}

// ---- refusals ----

struct RefusalCase {
    const char* name;
    std::vector<std::pair<int, int>> removedFirst;
    std::pair<int, int> attempt;
    const char* message;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class ThinningRefusalTest : public ThinningTest, public ::testing::WithParamInterface<RefusalCase> {};

// The earlier removals must all succeed, which Remove checks for each. The snapshot is taken after
// them, so it covers just the refused attempt.
TEST_P(ThinningRefusalTest, RefusedRemovalLeavesTheTableAsItWas)
{
    const RefusalCase& c = GetParam();
    for (const auto& road : c.removedFirst) Remove(road.first, road.second);
    fake::ClearLog();
    std::vector<int> before = TableSnapshot();
    CPoint pa = Position(c.attempt.first), pb = Position(c.attempt.second);
    // The click is made here and not through Remove, because Remove treats a message box as a
    // failure.
    fake::LButtonDown(m_pView, (pa.x + pb.x) / 2, (pa.y + pb.y) / 2);

    EXPECT_EQ(before, TableSnapshot());
    ASSERT_EQ(1u, fake::Rec().boxes.size());
    EXPECT_EQ(c.message, fake::Rec().boxes[0].text);
    EXPECT_EQ("Korvane", fake::Rec().boxes[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK), fake::Rec().boxes[0].type);
    EXPECT_EQ((std::vector<std::string>{"take", "release", "take"}), fake::Rec().captureLog)
        << "the box takes the mouse away and the view takes it back";
    EXPECT_TRUE(HoldsCapture());
    EXPECT_TRUE(fake::Ops(fake::DrawOp::Line).empty());
    EXPECT_EQ(1, m_pView->m_bThinning);
}

// A removal must leave both end nodes at least two roads. Corner node 1 has two and can lose none;
// border node 3 has three and may lose one. With 13-14 and 13-18 gone, node 13 keeps only 8 and
// 12, while node 12 could spare one. In the split cases both ends would keep two roads, so the
// split is the sole reason for the refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, ThinningRefusalTest,
    ::testing::Values(RefusalCase{"CornerKeepsBothRoads", {}, {1, 2}, "行き止まりになります"},
                      RefusalCase{"CornerKeepsItsDownRoad", {}, {1, 6}, "行き止まりになります"},
                      // A border node loses at most one road.
                      RefusalCase{"BorderNodeLosesOnlyOne", {{2, 3}}, {3, 8}, "行き止まりになります"},
                      // Here the far node is the one that would be left with a single road.
                      RefusalCase{"FarNodeWouldBeADeadEnd", {{13, 14}, {13, 18}}, {12, 13}, "行き止まりになります"},
                      // Cutting every road between rows 2 and 3 splits the grid at the last one.
                      RefusalCase{"LastRoadAcrossARowBoundary",
                                  {{6, 11}, {7, 12}, {8, 13}, {9, 14}},
                                  {10, 15},
                                  "完全に分かれます"},
                      // Nodes 7, 8, 12, 13 closed off by the ring of roads around them.
                      RefusalCase{"ClosedOffBlock",
                                  {{2, 7}, {3, 8}, {6, 7}, {11, 12}, {9, 8}, {14, 13}, {17, 12}},
                                  {18, 13},
                                  "完全に分かれます"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// ---- the end question ----

TEST_F(ThinningTest, EndAnsweredNoKeepsTheModeAndTheRemovals)
{
    Remove(7, 12);
    fake::ClearLog();
    // The answer is queued before the right click, because the question is asked and answered
    // inside that call.
    fake::AnswerBoxes({IDNO});
    fake::RButtonDown(m_pView, 0, 0);
    ASSERT_EQ((std::vector<std::string>{"間引きを終了してもよろしいですか？"}), BoxTexts());
    EXPECT_EQ(static_cast<UINT>(MB_YESNO), fake::Rec().boxes[0].type);
    EXPECT_EQ("Korvane", fake::Rec().boxes[0].caption);
    EXPECT_EQ(1, m_pView->m_bThinning);
    // No refuses the end of the mode, not the work done so far: the road stays removed, but
    // nothing is written yet.
    EXPECT_FALSE(HasRoad(7, 12));
    EXPECT_TRUE(HoldsCapture());
    EXPECT_TRUE(fake::Rec().dialogsShown.empty());
    EXPECT_FALSE(std::ifstream("node.dat").good());
}

TEST_F(ThinningTest, EndAnsweredYesWritesTheThinnedGridAndGoesOnToStartGoal)
{
    Remove(7, 12);
    Remove(18, 19);
    fake::ClearLog();
    fake::AnswerBoxes({IDYES});
    fake::RButtonDown(m_pView, 0, 0);
    EXPECT_EQ(0, m_pView->m_bThinning);
    // The expected file is built from the full grid and the list of removed roads, independently
    // of the view's table. Comparing the whole text also shows that no other road is missing.
    EXPECT_EQ(GridFileText(5, 5, {{7, 12}, {18, 19}}), ReadFile("node.dat"));
    // After a successful write the same right click goes straight on to the start/goal dialog.
    EXPECT_EQ((std::vector<UINT>{IDD_STARTGOAL}), fake::Rec().dialogsShown);
    ASSERT_FALSE(fake::Rec().invalidations.empty());
    EXPECT_TRUE(fake::Rec().invalidations[0].whole);
    EXPECT_TRUE(fake::Rec().invalidations[0].erase);
    EXPECT_FALSE(HoldsCapture());
}

TEST_F(ThinningTest, EndWithoutAnyRemovalWritesTheFullGrid)
{
    fake::AnswerBoxes({IDYES});
    fake::RButtonDown(m_pView, 0, 0);
    EXPECT_EQ(GridFileText(5, 5), ReadFile("node.dat"));
}

TEST_F(ThinningTest, UnwritableNodeDatEndsTheModeWithoutStartGoal)
{
    // A folder of the same name makes opening node.dat for writing fail, whatever rights the user
    // running the test has.
    ASSERT_EQ(0, mkdir("node.dat", 0700));
    Remove(7, 12);
    fake::AnswerBoxes({IDYES});
    fake::RButtonDown(m_pView, 0, 0);
    // The first box is the end question and the second the error. The removal before them showed
    // none, so the indexes hold without clearing the log.
    ASSERT_EQ(2u, fake::Rec().boxes.size());
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONSTOP), fake::Rec().boxes[1].type);
    // The mode ends in spite of the failed write and the road stays removed in memory, but the
    // next dialog isn't opened.
    EXPECT_EQ(0, m_pView->m_bThinning);
    EXPECT_FALSE(HasRoad(7, 12));
    EXPECT_TRUE(fake::Rec().dialogsShown.empty());
}

TEST_F(ThinningTest, EveryRepaintDuringThinningWritesTheTwoHintLines)
{
    // The second round, with the flag off, shows that the hints belong to the mode: the same
    // repaint must then write no text at all.
    for (int bThinning : {1, 0}) {
        SCOPED_TRACE(bThinning);
        m_pView->m_bThinning = bThinning;
        fake::ClearLog();
        fake::Paint(m_pView);
        std::vector<std::string> texts;
        for (const fake::DrawOp& op : fake::Ops(fake::DrawOp::Text)) {
            EXPECT_TRUE(op.inPaint);
            // Position and text are joined into one string, so a single comparison covers place,
            // wording, order and number of the lines.
            texts.push_back(std::to_string(op.x1) + "," + std::to_string(op.y1) + " " + op.text);
        }
        const std::vector<std::string> hints = {"0,0 左ｸﾘｯｸ：道の指定", "0,20 右ｸﾘｯｸ：間引き終了"};
        EXPECT_EQ(bThinning ? hints : std::vector<std::string>(), texts);
    }
}

} // namespace

// Tests of the animation frame: where each car's sprite goes and in which colour, the overlay's lines,
// the trimming and invalidation of the squares the cars left, and routes that hold no node of the grid.
// Geometry of the fixture: node (x, y) at (36x, 36y), 4 frames per step; node 1 is (1, 1), node 2 (2, 1),
// node 6 (1, 2).
#include "tests/run/RunFixture.h"

#include "res/resource.h"
#include "run/Frame.h"

#include <cstring>
#include <vector>

namespace {

// Shared by every test in the file, so each one clears it before filling in its rows. A row is one
// car's route, one node number per step.
int g_table[kRouteCars][kRouteSteps];

// Zero ends a route, so a cleared table holds no cars. The sizeof covers the whole table only
// because g_table is a true array; on a pointer it would give the pointer's size.
void ClearTable() { std::memset(g_table, 0, sizeof g_table); }

// Overwrites the whole row: steps past the given entries become 0, which ends the route there, and
// entries beyond kRouteSteps are dropped. A full row therefore has no terminating zero.
void PutRow(int slot, const std::vector<int>& entries)
{
    for (int t = 0; t < kRouteSteps; ++t) g_table[slot][t] = t < static_cast<int>(entries.size()) ? entries[t] : 0;
}

// A row of n entries going back and forth between nodes 1 and 2.
std::vector<int> BackAndForth(int n)
{
    std::vector<int> row;
    for (int t = 0; t < n; ++t) row.push_back(1 + t % 2);
    return row;
}

// Marks a car that is not drawn; negative, so it cannot be mistaken for a cell offset, of which 0
// is a valid one.
const int kNone = -1;
// Offsets of the sprite cells. Even slots use teal, odd slots blue, and a waiting car is red
// whatever its slot. Each colour's mask lies 15 further on, so blue takes 30 and 45.
const int kTeal = 0, kBlue = 30, kRed = 60;

// The two blits of a sprite whose node-centred position is (x, y).
std::vector<Blit> Sprite(int x, int y, int cell)
{
    // The order matters: the mask is ANDed first to clear the car's shape, then the picture is
    // ORed into the hole. The square is 15 pixels wide, from x - 7 up to but not including x + 8,
    // with the node in its middle.
    return {{x - 7, y - 7, cell + 15, SRCAND}, {x - 7, y - 7, cell, SRCPAINT}};
}

struct SpriteCase {
    const char* name;
    int slot;
    std::vector<int> row;
    // Counts from 1. The step shown is (frame - 1) / 4, held at 199, and the remainder is the
    // sub-step: frame 6 is step 1, sub-step 1.
    UINT frame;
    int step; // that the frame shows
    int x, y; // where the car is drawn
    int cell; // kNone: not drawn
};

// A moving car advances 9 pixels per frame: on frame 4 it is 3 sub-steps past node 1, at 36 + 27 =
// 63. A wait spreads the next move over all its steps, with the elapsed frames divided by the
// length of the wait and rounded down. With two steps, frame 4 gives 3 / 2 = 1, so 36 + 9 = 45;
// with three, frame 12 gives 11 / 3 = 3, so 36 + 27 = 63.
const SpriteCase kSprites[] = {
    {"start of a road, even slot teal", 0, {1, 2, 3}, 1, 0, 36, 36, kTeal},
    {"odd slot blue", 1, {1, 2, 3}, 1, 0, 36, 36, kBlue},
    {"moving right, last sub-step", 0, {1, 2}, 4, 0, 63, 36, kTeal},
    {"moving left", 0, {2, 1}, 3, 0, 54, 36, kTeal},
    {"moving down", 0, {1, 6}, 2, 0, 36, 45, kTeal},
    {"moving up", 3, {6, 1}, 4, 0, 36, 45, kBlue},
    {"second road", 0, {1, 2, 3}, 6, 1, 81, 36, kTeal},
    {"on its last node, first frame of the step", 0, {1, 2}, 5, 1, 72, 36, kTeal},
    {"on its last node, later frame", 0, {1, 2}, 6, 1, kNone, kNone, kNone},
    {"arrived", 0, {1, 2}, 9, 2, kNone, kNone, kNone},
    {"waiting, start of the wait", 0, {1, 1, 2}, 1, 0, 36, 36, kRed},
    {"waiting creeps at half speed", 0, {1, 1, 2}, 4, 0, 45, 36, kRed},
    {"waiting, last frame of the wait", 0, {1, 1, 2}, 8, 1, 63, 36, kRed},
    {"moving again after the wait", 0, {1, 1, 2}, 9, 2, 72, 36, kTeal},
    {"waiting three steps creeps at a third", 2, {1, 1, 1, 6}, 12, 2, 36, 63, kRed},
    {"waiting on the last node stays", 0, {1, 2, 2}, 7, 1, 72, 36, kRed},
    {"waiting on the last node, later step", 0, {1, 2, 2}, 10, 2, 72, 36, kRed},
    {"a full row, its last entry", 0, BackAndForth(200), 797, 199, 72, 36, kTeal},
    {"a full row of one node waits to its end", 0, std::vector<int>(200, 1), 797, 199, 36, 36, kRed},
    {"a frame past the row's end shows step 199", 0, std::vector<int>(200, 1), 5000, 199, 36, 36, kRed},
    {"a node number beyond the grid", 0, {26, 1}, 1, 0, kNone, kNone, kNone},
    {"a negative entry", 0, {-3, 1}, 1, 0, kNone, kNone, kNone},
    {"a number beyond the node table", 0, {1000000, 1}, 1, 0, kNone, kNone, kNone},
    {"moving toward a node beyond the grid", 0, {1, 999}, 2, 0, kNone, kNone, kNone},
    {"waiting before a node beyond the grid", 0, {1, 1, 900}, 1, 0, kNone, kNone, kNone},
    {"waiting on a node beyond the grid", 0, {40, 40, 1}, 1, 0, kNone, kNone, kNone},
};

} // namespace

TEST_F(RunTest, EachCarIsDrawnAtItsPlaceInItsColour)
{
    for (const SpriteCase& c : kSprites) {
        SCOPED_TRACE(c.name);
        ResetRunValues();
        ClearTable();
        PutRow(c.slot, c.row);
        ClearLogs();

        EXPECT_EQ(c.step, m_pView->DrawFrame(c.frame, g_table, FALSE));

        std::vector<Blit> expected = c.cell == kNone ? std::vector<Blit>{} : Sprite(c.x, c.y, c.cell);
        EXPECT_EQ(expected, Blits());
        CRect drawn = c.cell == kNone ? CRect() : CRect(c.x - 7, c.y - 7, c.x + 8, c.y + 8);
        EXPECT_EQ(drawn, g_rcPrevCar[c.slot]);
        EXPECT_EQ(0, fake::Rec().liveGdiObjects);
        EXPECT_EQ(0, fake::Rec().liveWindowDCs);
    }
}

TEST_F(RunTest, RoutesThroughEmptyNodeSlotsOrGarbageDrawOnlyTheSoundCars)
{
    // Node numbers start at 1 and the array at 0, hence index 3 for node 4.
    m_pView->m_nodes[3].Clear(); // node 4 lies in the grid but its slot is empty
    ClearTable();
    PutRow(0, {4, 5});
    PutRow(1, {3, 4});
    // The smallest int, written as a subtraction because 2147483648 does not fit an int literal.
    // Together with the largest int in the next row it shows that extreme entries are rejected
    // before they serve as an index.
    PutRow(2, {-2147483647 - 1, 5});
    PutRow(3, {2147483647, 2147483647});
    PutRow(5, {6, 7});
    PutRow(29, std::vector<int>(200, 901));
    // With the overlay on, its lines are also worked out from these rows; only the sprites are
    // compared.
    m_pApp->m_bShowInfo = 1;
    struct Expect {
        UINT frame;
        std::vector<std::vector<Blit>> sprites;
    };
    // On frames 1 and 2 only slot 5 has both its current and its next node in the grid, moving
    // from node 6 at (36, 72) to 45. Frame 800 is step 199, when the short routes have ended and
    // slot 29 still holds a number beyond the grid.
    const Expect frames[] = {
        {1, {Sprite(36, 72, kBlue)}},
        {2, {Sprite(45, 72, kBlue)}},
        // Step 1: cars 0 and 2 have reached node 5, a node of the grid, and are drawn there.
        {5, {Sprite(180, 36, kTeal), Sprite(180, 36, kTeal), Sprite(72, 72, kBlue)}},
        {800, {}},
    };
    for (const Expect& e : frames) {
        SCOPED_TRACE(e.frame);
        ClearLogs();
        m_pView->DrawFrame(e.frame, g_table, FALSE);
        std::vector<Blit> expected;
        for (const auto& sprite : e.sprites) expected.insert(expected.end(), sprite.begin(), sprite.end());
        EXPECT_EQ(expected, Blits());
    }
}

TEST_F(RunTest, TwoCarsOnOneNodeAreBothDrawnTheHigherSlotOnTop)
{
    ClearTable();
    PutRow(0, {1, 2});
    PutRow(1, {1, 6});

    m_pView->DrawFrame(1, g_table, FALSE);
    std::vector<Blit> expected = Sprite(36, 36, kTeal);
    for (const Blit& b : Sprite(36, 36, kBlue)) expected.push_back(b);
    EXPECT_EQ(expected, Blits());
    // The cars had no earlier squares, so there is nothing to invalidate.
    EXPECT_TRUE(Invalidations().empty());

    // Each old square keeps what neither new square covers, plus the 2 transparent pixels.
    ClearLogs();
    m_pView->DrawFrame(2, g_table, FALSE);
    // The new squares begin at 38, one across and the other down. Each cuts the old square (29,
    // 29, 44, 44) at 38 + 2 = 40 on its own axis, which leaves the same corner for both cars.
    expected = Sprite(45, 36, kTeal);
    for (const Blit& b : Sprite(36, 45, kBlue)) expected.push_back(b);
    EXPECT_EQ(expected, Blits());
    EXPECT_EQ((std::vector<CRect>{CRect(29, 29, 40, 40), CRect(29, 29, 40, 40)}), Invalidations());
}

TEST_F(RunTest, TheOldSquareIsTrimmedToWhatTheCarsNewSquareLeaves)
{
    struct Case {
        const char* name;
        std::vector<int> row;
        UINT lastFrame;               // frames 1 to this one are drawn in turn
        std::vector<CRect> invalidated; // by the last frame
    };
    const Case cases[] = {
        {"moving right", {1, 2}, 2, {CRect(29, 29, 40, 44)}},
        {"moving left", {2, 1}, 2, {CRect(69, 29, 80, 44)}},
        {"moving down", {1, 6}, 2, {CRect(29, 29, 44, 40)}},
        {"moving up", {6, 1}, 2, {CRect(29, 69, 44, 80)}},
        {"reaching the next node", {1, 2}, 5, {CRect(56, 29, 67, 44)}},
        {"gone from its last node", {1, 2}, 6, {CRect(65, 29, 80, 44)}},
        {"gone for a frame already", {1, 2}, 7, {}},
        {"waiting without moving", {1, 1, 2}, 2, {}},
        {"waiting, creeping on", {1, 1, 2}, 3, {CRect(29, 29, 40, 44)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetRunValues();
        ClearTable();
        PutRow(0, c.row);
        for (UINT frame = 1; frame <= c.lastFrame; ++frame) {
            ClearLogs();
            m_pView->DrawFrame(frame, g_table, FALSE);
        }
        EXPECT_EQ(c.invalidated, Invalidations());
    }
}

TEST_F(RunTest, AFrameInvalidatesTheSquaresLeftAllAtOnce)
{
    // Three cars step on from nodes 1, 3 and 11: each leaves its old square.
    ClearTable();
    PutRow(0, {1, 2, 3});
    PutRow(1, {3, 4, 5});
    PutRow(2, {11, 12, 13});
    m_pView->DrawFrame(1, g_table, FALSE);
    ClearLogs();
    // Jumping from frame 1 to 5 moves each car a full 36 pixels, more than the 15 of a sprite, so
    // each of the three has an old square to invalidate.
    m_pView->DrawFrame(5, g_table, FALSE);
    ASSERT_EQ(3u, fake::Rec().invalidations.size());
    // Entries with the same call number came from a single call, so the whole update reaches the
    // window together.
    for (const fake::Invalidation& inv : fake::Rec().invalidations)
        EXPECT_EQ(fake::Rec().invalidations[0].call, inv.call) << "one call to the window for all the squares";
}

// The rule for what an old square leaves: car 0's new square is (29, 29, 44, 44), the one it has waiting
// on node 1; the old square given belongs to car 0 itself or to car 1, which is not drawn.
TEST(SquareLeftBehind, AnOldSquareIsTrimmedAgainstItsOwnAndTheOtherNewSquares)
{
    struct Case {
        const char* name;
        int car;
        CRect old;
        bool afterRepaint;
        CRect left;
    };
    const Case cases[] = {
        {"own, touching on the left", 0, CRect(14, 29, 29, 44), false, CRect(14, 29, 31, 44)},
        {"own, touching on the right", 0, CRect(44, 29, 59, 44), false, CRect(44, 29, 59, 44)},
        {"own, touching above", 0, CRect(29, 14, 44, 29), false, CRect(29, 14, 44, 29)},
        {"own, overlapped from above", 0, CRect(29, 20, 44, 35), false, CRect(29, 20, 44, 31)},
        {"own, in place", 0, CRect(29, 29, 44, 44), false, CRect()},
        {"other, overlapped on the right", 1, CRect(31, 29, 46, 44), false, CRect(42, 29, 46, 44)},
        {"other, overlapped on the left", 1, CRect(20, 29, 35, 44), false, CRect(20, 29, 31, 44)},
        {"other, covered across", 1, CRect(30, 29, 43, 44), false, CRect()},
        {"other, overlapped below", 1, CRect(29, 31, 44, 46), false, CRect(29, 42, 44, 46)},
        {"other, overlapped above", 1, CRect(29, 20, 44, 35), false, CRect(29, 20, 44, 31)},
        {"other, covered down", 1, CRect(29, 30, 44, 43), false, CRect()},
        {"other, touching is not trimmed", 1, CRect(14, 29, 29, 44), false, CRect(14, 29, 29, 44)},
        {"other, diagonal", 1, CRect(35, 35, 50, 50), false, CRect(35, 35, 50, 50)},
        {"after a repaint of the whole view the old square goes whole", 1, CRect(31, 29, 46, 44), true,
         CRect(31, 29, 46, 44)},
    };
    CRect rcNew[kRouteCars];
    rcNew[0] = CRect(29, 29, 44, 44);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CRect left = SquareLeftBehind(c.old, c.car, rcNew, c.afterRepaint);
        if (c.left.IsRectEmpty())
            EXPECT_TRUE(left.IsRectEmpty());
        else
            EXPECT_EQ(c.left, left);
    }
}

// A frame invalidates what its cars' squares of the frame before left, in one call, and keeps its own
// squares for the next: car 0 waits on node 1 while car 1 leaves node 6 for node 7.
TEST_F(RunTest, AFrameInvalidatesWhatTheFrameBeforeLeft)
{
    ClearTable();
    PutRow(0, {1, 1, 1});
    PutRow(1, {6, 7, 8});
    m_pView->DrawFrame(1, g_table, FALSE);
    EXPECT_EQ(CRect(29, 29, 44, 44), g_rcPrevCar[0]);
    EXPECT_EQ(CRect(29, 65, 44, 80), g_rcPrevCar[1]);
    ClearLogs();
    m_pView->DrawFrame(2, g_table, FALSE);  // car 1 is 9 pixels on, toward node 7
    EXPECT_EQ(CRect(38, 65, 53, 80), g_rcPrevCar[1]);
    EXPECT_EQ(std::vector<CRect>{CRect(29, 65, 40, 80)}, Invalidations()) << "car 0 stayed in place";
}

// The overlay's lines in both forms, with the figures of a set that the run control fetched: the normal
// replay of routes of three and two entries, then the best solution, whose first car takes a step more.
TEST_F(RunTest, TheOverlayWritesItsLinesInBothForms)
{
    scripted::RouteSet set = MakeSet({{1, 2, 3}, {6, 7}}, 12);
    SetRow(set.bestRoute[0], {1, 2, 3, 4});
    SetRow(set.bestRoute[1], {6, 7});
    set.rangeStart = 6;
    set.totalTime = 5;
    set.comparisons = 10;
    set.bestGeneration = 8;
    set.shortestTotal = 4;
    set.averageTotal = 6;
    ASSERT_EQ(CommandResult::Done, fake::Command(m_pFrame, ID_VIEW_SHOWINFO));
    m_pView->OnRunArtificialLife();
    scripted::QueueSet(set);
    ClearLogs();
    Tick();  // frame 1, step 0
    ASSERT_EQ(8u, Texts().size());
    EXPECT_EQ("0,60:総時間：0／5", Texts().at(3)) << "nothing travelled at step 0";
    EXPECT_EQ(1, g_bOverlayShown);

    for (int nFrame = 2; nFrame < 5; ++nFrame) Tick();
    ClearLogs();
    Tick();  // frame 5, step 1: each car has moved once
    EXPECT_EQ((std::vector<std::string>{"0,0:12 世代目(6 ～ 10)", "0,20:車の台数：2台", "0,40:時間：1／2",
                                        "0,60:総時間：2／5", "0,80:最良解：8 世代", "0,100:最短総時間：4",
                                        "0,120:平均総時間：6", "0,140:ﾀﾞﾌﾞﾙｸﾘｯｸ：次へ"}),
              Texts());
    for (const fake::DrawOp& op : fake::Ops(fake::DrawOp::Text)) EXPECT_FALSE(op.inPaint);

    m_pView->OnShowBest();
    Tick();  // the best solution is prepared at once
    ASSERT_EQ("最良解表示 人工生命 8 世代目", Title());
    for (int nFrame = 1; nFrame < 13; ++nFrame) Tick();
    ClearLogs();
    Tick();  // its frame 13, step 3: the second car has arrived and adds no more
    EXPECT_EQ((std::vector<std::string>{"0,0:-*-最良解表示-*-", "0,20:8 世代", "0,40:車の台数：2台",
                                        "0,60:時間：3／3", "0,80:総時間：4／4", "0,100:ﾀﾞﾌﾞﾙｸﾘｯｸ：",
                                        "0,120:   最良解表示終了"}),
              Texts());
}

TEST_F(RunTest, SwitchingTheOverlayOffRepaintsOnceThenDrawsNoText)
{
    ClearTable();
    PutRow(0, {1, 2, 3});
    m_pApp->m_bShowInfo = 1;
    m_pView->DrawFrame(1, g_table, FALSE);

    m_pApp->m_bShowInfo = 0;
    ClearLogs();
    // The overlay's text lies outside the cars' squares, so trimming cannot erase it; the whole
    // window is invalidated once, guided by g_bOverlayShown, while the car is still drawn.
    m_pView->DrawFrame(2, g_table, FALSE);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(1, WholeInvalidations());
    EXPECT_EQ(0, g_bOverlayShown);
    EXPECT_EQ(2u, Blits().size());

    ClearLogs();
    // The flag is now 0, so a further frame must not repaint the whole window again, which would
    // make the animation flicker.
    m_pView->DrawFrame(3, g_table, FALSE);
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(0, WholeInvalidations());
}

TEST_F(RunTest, ASpacingOfZeroDrawsEveryCarOnTheOriginOneStepPerFrame)
{
    // With no distance between nodes there are no sub-steps to divide a step into, so this guards
    // against a division by zero.
    m_pView->m_nSpacing = 0;
    m_pView->m_nOriginX = 50;
    m_pView->m_nOriginY = 60;
    ClearTable();
    PutRow(0, {1, 2, 3});
    for (UINT frame = 1; frame <= 3; ++frame) {
        SCOPED_TRACE(frame);
        ClearLogs();
        // Frame 3 already shows step 2, where a spacing of 36 would still show step 0. The car is
        // still drawn on its last node, since this is the first frame of that step.
        EXPECT_EQ(static_cast<int>(frame) - 1, m_pView->DrawFrame(frame, g_table, FALSE));
        EXPECT_EQ(Sprite(50, 60, kTeal), Blits());
    }
}

// The view's geometry, its repaint of roads and marks, the start-up banner and its dismissal, on the fake.
#include "tests/support/Fixture.h"

#include "kinds/SolverKinds.h"
#include "res/Version.h"
#include "res/resource.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string RopName(DWORD rop)
{
    switch (rop) {
    case SRCAND: return "SRCAND";
    case SRCPAINT: return "SRCPAINT";
    case SRCCOPY: return "SRCCOPY";
    default: return "rop?";
    }
}

// One recorded drawing call as a line of text, so that a wrong repaint shows as a readable diff.
std::string Describe(const fake::DrawOp& op)
{
    std::ostringstream out;
    if (!op.inPaint) out << "(outside the repaint) ";
    switch (op.kind) {
    case fake::DrawOp::Line:
        out << "line " << op.x1 << "," << op.y1 << " " << op.x2 << "," << op.y2 << " pen " << op.penColor << "/"
            << op.penWidth;
        break;
    case fake::DrawOp::Blit:
        out << "blit " << op.x1 << "," << op.y1 << " " << op.x2 << "x" << op.y2 << " from " << op.srcBitmap << "@"
            << op.srcX << "," << op.srcY << " " << RopName(op.rop);
        break;
    case fake::DrawOp::Text: out << "text " << op.x1 << "," << op.y1 << " " << op.text; break;
    case fake::DrawOp::Ellipse: out << "ellipse " << op.x1 << "," << op.y1 << " " << op.x2 << "," << op.y2; break;
    }
    return out.str();
}

std::vector<std::string> Recorded()
{
    std::vector<std::string> out;
    for (const fake::DrawOp& op : fake::Rec().ops) out.push_back(Describe(op));
    return out;
}

// Expected calls, in the fake's words: a road in the default pen (black, 1 pixel) ...
std::string Road(int x1, int y1, int x2, int y2)
{
    std::ostringstream out;
    out << "line " << x1 << "," << y1 << " " << x2 << "," << y2 << " pen 0/1";
    return out.str();
}

// ... and one mark, the two blits of its pair of cells around the node at (x, y).
std::vector<std::string> Mark(int x, int y, int m)
{
    std::ostringstream and_, paint;
    and_ << "blit " << x - 7 << "," << y - 7 << " 15x15 from " << IDB_MARKS << "@" << 30 * m - 30 << ",0 SRCAND";
    paint << "blit " << x - 7 << "," << y - 7 << " 15x15 from " << IDB_MARKS << "@" << 30 * m - 15 << ",0 SRCPAINT";
    return {and_.str(), paint.str()};
}

class ViewTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(StartProgram());
        ASSERT_NE(nullptr, m_pView);
    }

    // The view's client area is the frame's less the status bar.
    void SetViewSize(int nWidth, int nHeight)
    {
        fake::Rec().clientWidth = nWidth;
        fake::Rec().clientHeight = nHeight + fake::Rec().statusBarHeight;
    }

    void LoadFullGrid(int nColumns, int nRows)
    {
        m_pApp->m_nColumns = nColumns;
        m_pApp->m_nRows = nRows;
        m_pView->BuildGrid(nColumns, nRows);
    }

    std::vector<std::string> Repaint()
    {
        fake::ClearLog();
        fake::Paint(m_pView);
        EXPECT_EQ(0, fake::Rec().liveGdiObjects) << "a bitmap or memory context outlived the repaint";
        return Recorded();
    }
    // A repaint of part of the view, as the animation's invalidated squares ask for one.
    std::vector<std::string> Repaint(const CRect& rcPart)
    {
        return Repaint(std::vector<CRect>{rcPart});
    }
    std::vector<std::string> Repaint(const std::vector<CRect>& parts)
    {
        fake::ClearLog();
        fake::Paint(m_pView, parts);
        EXPECT_EQ(0, fake::Rec().liveGdiObjects) << "a bitmap or memory context outlived the repaint";
        return Recorded();
    }
};

// ---- spacing ----

struct SpacingCase {
    int width, height, columns, rows;
    int spacing;
};

class SpacingTest : public ::testing::TestWithParam<SpacingCase> {};

std::string SizeName(int width, int height, int columns, int rows)
{
    return std::to_string(width) + "x" + std::to_string(height) + "_grid" + std::to_string(columns) + "x" +
           std::to_string(rows);
}

TEST_P(SpacingTest, LargestMultipleOfNineThatLeavesMoreThanSevenPixels)
{
    const SpacingCase& c = GetParam();
    EXPECT_EQ(c.spacing, CTarnelView::CalcSpacing(c.width, c.height, c.columns, c.rows));
}

INSTANTIATE_TEST_SUITE_P(Boundaries, SpacingTest,
                         ::testing::Values(SpacingCase{1000, 700, 10, 10, 72},
                                           // 9 leaves 8 pixels: taken; 18 would leave none.
                                           SpacingCase{17, 100, 2, 2, 9},
                                           // 9 leaves exactly 7: not even that.
                                           SpacingCase{16, 100, 2, 2, 0},
                                           SpacingCase{100, 16, 2, 2, 0},
                                           SpacingCase{26, 100, 2, 2, 18},
                                           SpacingCase{25, 100, 2, 2, 9},
                                           // The tighter direction decides.
                                           SpacingCase{400, 1000, 10, 10, 36},
                                           SpacingCase{1000, 700, 20, 5, 45},
                                           // One column: only the height shrinks.
                                           SpacingCase{1000, 700, 1, 10, 72},
                                           // A single node shrinks nothing and must still end.
                                           SpacingCase{1000, 700, 1, 1, 0}),
                         [](const ::testing::TestParamInfo<SpacingCase>& info) {
                             const SpacingCase& c = info.param;
                             return SizeName(c.width, c.height, c.columns, c.rows);
                         });

// ---- geometry of the repaint ----

struct GeometryCase {
    int width, height, columns, rows;
    int spacing, originX, originY;
    int firstColumnX, lastColumnX, firstRowY, lastRowY;
};

class GeometryTest : public ViewTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(GeometryTest, RepaintCentresTheGrid)
{
    const GeometryCase& c = GetParam();
    SetViewSize(c.width, c.height);
    LoadFullGrid(c.columns, c.rows);
    Repaint();
    EXPECT_EQ(c.spacing, m_pView->m_nSpacing);
    EXPECT_EQ(c.originX, m_pView->m_nOriginX);
    EXPECT_EQ(c.originY, m_pView->m_nOriginY);
    EXPECT_EQ(c.firstColumnX, m_pView->NodePosition(1, 1).x);
    EXPECT_EQ(c.lastColumnX, m_pView->NodePosition(c.columns, 1).x);
    EXPECT_EQ(c.firstRowY, m_pView->NodePosition(1, 1).y);
    EXPECT_EQ(c.lastRowY, m_pView->NodePosition(1, c.rows).y);
}

INSTANTIATE_TEST_SUITE_P(Sizes, GeometryTest,
                         ::testing::Values(GeometryCase{1000, 700, 10, 10, 72, 104, -46, 176, 824, 26, 674},
                                           GeometryCase{400, 1000, 10, 10, 36, 2, 302, 38, 362, 338, 662},
                                           // An odd remainder: column 1 at 145 / 2 = 72.
                                           GeometryCase{1000, 700, 20, 5, 45, 27, 215, 72, 927, 260, 440},
                                           // Too small for 9 pixels a step: every node at the centre.
                                           GeometryCase{50, 40, 10, 10, 0, 25, 20, 25, 25, 20, 20}),
                         [](const ::testing::TestParamInfo<GeometryCase>& info) {
                             const GeometryCase& c = info.param;
                             return SizeName(c.width, c.height, c.columns, c.rows);
                         });

TEST_F(ViewTest, TooSmallAClientDrawsEveryRoadAtOnePoint)
{
    SetViewSize(50, 40);
    LoadFullGrid(5, 5);
    std::vector<std::string> ops = Repaint();
    ASSERT_EQ(40u, ops.size()); // 20 roads across, 20 down
    for (const std::string& op : ops) EXPECT_EQ(Road(25, 20, 25, 20), op);
}

TEST_F(ViewTest, AResizedClientGetsItsGeometryAtTheNextRepaint)
{
    SetViewSize(1000, 700);
    LoadFullGrid(10, 10);
    Repaint();
    SetViewSize(400, 1000);
    EXPECT_EQ(72, m_pView->m_nSpacing) << "only the repaint recomputes the geometry";
    Repaint();
    EXPECT_EQ(36, m_pView->m_nSpacing);
    EXPECT_EQ(2, m_pView->m_nOriginX);
}

// ---- roads and marks ----

// A 3 × 2 grid in a 100 × 100 client: spacing 45, origin (−40, −18); columns at x 5, 50, 95 and rows at
// y 27, 72. The road between nodes 2 and 5 is removed; node 1 is a start, 5 a goal, 3 both. The table
// still holds a 5 × 5 grid behind the first six slots, one of its nodes marked: none of it may show.
TEST_F(ViewTest, RepaintDrawsRoadsThenMarksOfTheGridOnly)
{
    SetViewSize(100, 100);
    m_pView->BuildGrid(5, 5);
    m_pView->m_nodes[10].AddMark(1);
    LoadFullGrid(3, 2);
    m_pView->m_nodes[1].SetDown(0);
    m_pView->m_nodes[4].SetUp(0);
    m_pView->m_nodes[0].AddMark(1);
    m_pView->m_nodes[4].AddMark(2);
    m_pView->m_nodes[2].AddMark(1);
    m_pView->m_nodes[2].AddMark(2);

    std::vector<std::string> expected;
    auto add = [&](const std::vector<std::string>& more) { expected.insert(expected.end(), more.begin(), more.end()); };
    add({Road(5, 27, 50, 27), Road(5, 27, 5, 72)});
    add(Mark(5, 27, 1));
    add({Road(50, 27, 95, 27)});
    add({Road(95, 27, 95, 72)});
    add(Mark(95, 27, 3));
    add({Road(5, 72, 50, 72)});
    add({Road(50, 72, 95, 72)});
    add(Mark(50, 72, 2));

    EXPECT_EQ(expected, Repaint());
    EXPECT_EQ(45, m_pView->m_nSpacing);
    EXPECT_EQ(-40, m_pView->m_nOriginX);
    EXPECT_EQ(-18, m_pView->m_nOriginY);
}

// The same grid repainted in part: what lies wholly outside the part would be clipped away, so only the
// roads and marks that reach into it are drawn, a road's last pixel and a mark's edge included.
TEST_F(ViewTest, ARepaintOfPartOfTheViewDrawsWhatReachesIntoIt)
{
    SetViewSize(100, 100);
    LoadFullGrid(3, 2);
    m_pView->m_nodes[0].AddMark(1);
    m_pView->m_nodes[4].AddMark(2);
    Repaint();
    struct Case {
        const char* name;
        CRect part;
        std::vector<std::string> drawn;
    };
    const std::vector<std::string> nothing;
    auto with = [](std::vector<std::string> drawn, const std::vector<std::string>& more) {
        drawn.insert(drawn.end(), more.begin(), more.end());
        return drawn;
    };
    const Case cases[] = {
        {"on the middle of the top road only", CRect(70, 20, 80, 30), {Road(50, 27, 95, 27)}},
        {"inside a square of roads", CRect(60, 35, 90, 65), nothing},
        {"a node where roads meet, under its mark", CRect(50, 72, 51, 73),
         with({Road(50, 27, 50, 72), Road(5, 72, 50, 72), Road(50, 72, 95, 72)}, Mark(50, 72, 2))},
        {"the pixel after a road's end", CRect(95, 73, 96, 74), nothing},
        {"the corner of node 1 with its mark", CRect(0, 20, 8, 30), with({Road(5, 27, 50, 27), Road(5, 27, 5, 72)}, Mark(5, 27, 1))},
        {"the edge of a mark only", CRect(56, 78, 58, 80), Mark(50, 72, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.drawn, Repaint(c.part));
    }
}

// The pixels a recorded road or mark covers at most: a road from its start to its end, both included; a
// mark its cell.
CRect Extent(const fake::DrawOp& op)
{
    if (op.kind == fake::DrawOp::Line) {
        return CRect(std::min(op.x1, op.x2), std::min(op.y1, op.y2), std::max(op.x1, op.x2) + 1, std::max(op.y1, op.y2) + 1);
    }
    return CRect(op.x1, op.y1, op.x1 + op.x2, op.y1 + op.y2);
}

bool Meets(const CRect& a, const CRect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Several parts repainted at once, as the squares that a frame's cars leave make one repaint: of the whole
// view's calls exactly those that meet one of the parts (as far as they lie in the client area), each once
// and in the same order, so that the marks still cover the ends of their roads. The grid is thinned and
// marked, and its first and last nodes' marks reach past the client area's edges.
TEST_F(ViewTest, ARepaintOfSeveralPartsDrawsWhatMeetsAnyOfThemInOrder)
{
    SetViewSize(280, 230); // 6 × 5: spacing 54; columns at x 5, 59, ..., 275 and rows at y 7, 61, ..., 223
    LoadFullGrid(6, 5);
    for (int n : {0, 8, 9, 15, 22, 29}) m_pView->m_nodes[n].AddMark(1 + n % 2);
    m_pView->m_nodes[2].AddMark(2);
    m_pView->m_nodes[8].SetRight(0); // the road from node 9 to node 10 is gone
    m_pView->m_nodes[9].SetLeft(0);
    m_pView->m_nodes[13].SetDown(0); // and that from node 14 to node 20
    m_pView->m_nodes[19].SetUp(0);
    Repaint();
    const std::vector<fake::DrawOp> whole = fake::Rec().ops;
    ASSERT_EQ(6u * 4 + 5 * 5 - 2 + 2 * 7, whole.size()) << "roads across and down, less two, and seven marks";

    // A car's square, its sprite's cell centred on a point.
    auto square = [](CPoint p) { return CRect(p.x - 7, p.y - 7, p.x + 8, p.y + 8); };
    auto node = [&](int x, int y) { return m_pView->NodePosition(x, y); };
    auto between = [&](int x, int y, int dx, int dy, int nPixels) {
        CPoint p = node(x, y);
        return CPoint(p.x + dx * nPixels, p.y + dy * nPixels);
    };
    struct Case {
        const char* name;
        std::vector<CRect> parts;
    };
    const Case cases[] = {
        {"none", {}},
        {"one square on a road", {square(between(2, 2, 1, 0, 27))}},
        // Their bounding box holds most of the grid, none of which meets either of them.
        {"two squares far apart", {square(between(2, 2, 1, 0, 27)), square(between(5, 4, 0, 1, 27))}},
        {"overlapping squares on a marked node", {square(node(4, 2)), square(between(4, 2, 1, 0, 9))}},
        {"squares edge to edge across a node", {square(between(3, 3, -1, 0, 8)), square(between(3, 3, 1, 0, 7))}},
        {"where a road is gone", {square(between(3, 2, 1, 0, 27)), square(between(2, 3, 0, 1, 27))}},
        {"squares cut by the client area's corners", {CRect(-20, -20, 3, 3), CRect(270, 220, 300, 260)}},
        // The first node's mark reaches into it, but the system repaints nothing outside the client area.
        {"a square beyond the left edge", {CRect(-20, 0, -1, 15)}},
        {"a strip of one pixel along a column's roads", {CRect(113, 0, 114, 230)}},
        {"the view in two halves", {CRect(0, 0, 280, 100), CRect(0, 100, 280, 230)}},
        {"many squares of a frame", {square(node(1, 1)), square(between(1, 1, 1, 0, 18)), square(between(2, 4, 0, -1, 36)),
                                     square(node(6, 5)), square(between(6, 4, -1, 0, 45)), square(node(3, 5)),
                                     square(between(5, 1, 0, 1, 9))}},
    };
    const CRect client(0, 0, 280, 230);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> expected;
        for (const fake::DrawOp& op : whole) {
            bool bMeets = false;
            for (const CRect& part : c.parts) {
                CRect inside(std::max(part.left, client.left), std::max(part.top, client.top),
                             std::min(part.right, client.right), std::min(part.bottom, client.bottom));
                if (!inside.IsRectEmpty() && Meets(Extent(op), inside)) bMeets = true;
            }
            if (bMeets) expected.push_back(Describe(op));
        }
        EXPECT_EQ(expected, Repaint(c.parts));
    }
    // The whole view's repaint is the same as before the parts.
    std::vector<std::string> described;
    for (const fake::DrawOp& op : whole) described.push_back(Describe(op));
    EXPECT_EQ(described, Repaint());
}

// A road goes one spacing right of the node that holds it, wherever the neighbour it names lies, and a
// node sits where its own column and row say, not where its slot would put it.
TEST_F(ViewTest, PositionsComeFromEachNodesOwnColumnAndRow)
{
    SetViewSize(100, 100); // 2 × 1: spacing 90, origin (−85, −40)
    m_pApp->m_nColumns = 2;
    m_pApp->m_nRows = 1;
    m_pView->m_nodes[0].Set(1, 2, 1, 0, 7, 0, 0);
    m_pView->m_nodes[1].Set(2, 1, 1, 0, 0, 0, 0);
    m_pView->m_nodes[1].AddMark(2);

    std::vector<std::string> expected = {Road(95, 50, 185, 50)};
    std::vector<std::string> mark = Mark(5, 50, 2);
    expected.insert(expected.end(), mark.begin(), mark.end());
    EXPECT_EQ(expected, Repaint());
}

TEST_F(ViewTest, ALoadedProblemIsDrawnInsteadOfTheBanner)
{
    ASSERT_EQ(1, m_pView->m_bSplash);
    SetViewSize(100, 100);
    LoadFullGrid(3, 2);
    Repaint();
    for (const fake::DrawOp& op : fake::Ops(fake::DrawOp::Blit)) EXPECT_NE(static_cast<UINT>(IDB_BANNER), op.srcBitmap);
    EXPECT_TRUE(fake::Ops(fake::DrawOp::Text).empty());
}

// ---- the banner ----

struct BannerCase {
    int width, height;
    int x, y;
};

class BannerTest : public ViewTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(BannerTest, BannerAndCreditsAboveTheMiddle)
{
    const BannerCase& c = GetParam();
    SetViewSize(c.width, c.height);
    Repaint();
    std::vector<fake::DrawOp> blits = fake::Ops(fake::DrawOp::Blit);
    ASSERT_EQ(1u, blits.size());
    std::ostringstream banner;
    banner << "blit " << c.x << "," << c.y << " 481x70 from " << IDB_BANNER << "@0,0 SRCCOPY";
    EXPECT_EQ(banner.str(), Describe(blits[0]));

    // The credits: the release's version as res/Version.h writes it, and the solvers the release has.
    std::string strWords;
    for (int k = 0; k < kSolverKindCount; ++k)
        if (!kSolverKinds[k].bTestOnly) strWords += (strWords.empty() ? "" : " / ") + std::string(kSolverKinds[k].pszWord);
    const std::string strSolvers = "解法: " + strWords;
    struct Credit {
        int dx, dy;
        std::string text;
    };
    const Credit credits[] = {
        {90, 80, "渋滞を考慮した最適経路問題"},
        {90, 105, std::string("Korvane Version ") + KORVANE_VERSION_TEXT},
        {140, 130, strSolvers},
        {180, 160, "経路交換: Pelcan.dll"},
    };
    std::vector<fake::DrawOp> texts = fake::Ops(fake::DrawOp::Text);
    ASSERT_EQ(4u, texts.size());
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.x + credits[i].dx, texts[i].x1) << "credit line " << i;
        EXPECT_EQ(c.y + credits[i].dy, texts[i].y1) << "credit line " << i;
        EXPECT_EQ(credits[i].text, texts[i].text) << "credit line " << i;
    }
    for (int k = 0; k < kSolverKindCount; ++k) {
        if (kSolverKinds[k].bTestOnly) {
            EXPECT_EQ(std::string::npos, texts[2].text.find(kSolverKinds[k].pszWord)) << "a kind of the tests is no solver of the release";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BannerTest,
                         ::testing::Values(BannerCase{1000, 700, 259, 290},
                                           // Narrower than the banner: halves truncated toward zero.
                                           BannerCase{400, 101, -40, -9}, BannerCase{481, 120, 0, 0}),
                         [](const ::testing::TestParamInfo<BannerCase>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

TEST_F(ViewTest, HideSplashInvalidatesOnceThenTheViewStaysBlank)
{
    fake::ClearLog();
    m_pView->HideSplash();
    ASSERT_EQ(1u, fake::Rec().invalidations.size());
    EXPECT_TRUE(fake::Rec().invalidations[0].whole);
    EXPECT_EQ(TRUE, fake::Rec().invalidations[0].erase);
    EXPECT_EQ(0, m_pView->m_bSplash);

    m_pView->HideSplash();
    EXPECT_EQ(1u, fake::Rec().invalidations.size()) << "the banner is dismissed only once";
    EXPECT_TRUE(Repaint().empty());
}

TEST_F(ViewTest, LeftClickDismissesTheBannerRightClickLeavesIt)
{
    fake::ClearLog();
    fake::RButtonDown(m_pView, 10, 10);
    EXPECT_EQ(1, m_pView->m_bSplash);
    EXPECT_TRUE(fake::Rec().invalidations.empty());

    fake::LButtonDown(m_pView, 10, 10);
    EXPECT_EQ(0, m_pView->m_bSplash);
    EXPECT_EQ(1u, fake::Rec().invalidations.size());
}

} // namespace

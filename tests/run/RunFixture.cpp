// The ground of the run tests (see RunFixture.h).
#include "tests/run/RunFixture.h"

// The grid and the two cars are set after StartProgram, because the view and the application's
// tables are used here as the started program left them. Spacing and origin are assigned after
// BuildGrid, so these are the last values written before a test begins. The logs are cleared at
// the end, so that a test counts its own calls and not those of the start.
void RunTest::SetUp()
{
    ProgramTest::SetUp();
    ResetRunValues();
    ASSERT_TRUE(StartProgram());
    ASSERT_NE(nullptr, m_pView);
    m_pApp->m_nColumns = 5;
    m_pApp->m_nRows = 5;
    m_pView->BuildGrid(5, 5);
    m_pApp->m_cars[0] = {1, 3};
    m_pApp->m_cars[1] = {6, 8};
    m_pView->m_nSpacing = kSpacing;
    m_pView->m_nOriginX = 0;
    m_pView->m_nOriginY = 0;
    m_pView->m_bSplash = 0;
    ClearLogs();
}

void RunTest::ClearLogs()
{
    fake::ClearLog();
    scripted::State().calls.clear();
    scripted::State().times.clear();
}

UINT RunTest::ArmedTimer() const
{
    const auto& armed = fake::Rec().armedTimers;
    EXPECT_LE(armed.size(), 1u) << "the view arms one timer at a time";
    return armed.empty() ? 0 : armed.begin()->first;
}

void RunTest::Tick() { ASSERT_TRUE(fake::FireArmedTimer(m_pView)) << "no timer armed"; }

void RunTest::StartReplay(const scripted::RouteSet& set)
{
    // The set is queued between the start of the run and the tick, so that this first tick fetches
    // it. Clearing the logs last hides the run's start from the test.
    m_pView->OnRunArtificialLife();
    scripted::QueueSet(set);
    Tick();
    ClearLogs();
}

void SetRow(int row[kRouteSteps], std::initializer_list<int> entries)
{
    // Zeroing the row first gives {1, 2, 3} the rest 0. The list may hold at most kRouteSteps
    // entries.
    for (int t = 0; t < kRouteSteps; ++t) row[t] = 0;
    int t = 0;
    for (int e : entries) row[t++] = e;
}

scripted::RouteSet MakeSet(std::initializer_list<std::initializer_list<int>> rows, int nGeneration)
{
    scripted::RouteSet set;
    int i = 0;
    for (auto row : rows) SetRow(set.route[i++], row);
    set.generation = nGeneration;
    return set;
}

std::vector<Blit> Blits()
{
    std::vector<Blit> out;
    // Reading the sprites also checks what they have in common, so a wrong size or source row
    // fails in whichever test asks for them.
    for (const fake::DrawOp& op : fake::Ops(fake::DrawOp::Blit)) {
        EXPECT_EQ(132u, op.srcBitmap);
        EXPECT_EQ(15, op.x2);
        EXPECT_EQ(15, op.y2);
        EXPECT_EQ(0, op.srcY);
        EXPECT_FALSE(op.inPaint);
        out.push_back({op.x1, op.y1, op.srcX, op.rop});
    }
    return out;
}

std::vector<std::string> Texts()
{
    std::vector<std::string> out;
    for (const fake::DrawOp& op : fake::Ops(fake::DrawOp::Text))
        out.push_back(std::to_string(op.x1) + "," + std::to_string(op.y1) + ":" + op.text);
    return out;
}

std::vector<CRect> Invalidations()
{
    std::vector<CRect> out;
    for (const fake::Invalidation& inv : fake::Rec().invalidations) {
        EXPECT_TRUE(inv.erase);
        out.push_back(inv.whole ? CRect(-1, -1, -1, -1) : inv.rect);
    }
    return out;
}

int WholeInvalidations()
{
    int n = 0;
    for (const fake::Invalidation& inv : fake::Rec().invalidations) n += inv.whole ? 1 : 0;
    return n;
}

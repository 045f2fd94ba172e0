// Fuzz target: any bytes as a set of routes and statistics that a solver publishes. The exchange hands the
// set over whole, and the view replays it on a small grid (on the recording fake), the best solution
// included, then stops, without reading or writing out of bounds whatever the entries hold.
#include "app/TarnelApp.h"
#include "exchange/Pelcan.h"
#include "exchange/PelcanNative.h"
#include "exchange/SolverLink.h"
#include "platform/fake/Fake.h"
#include "run/RunState.h"
#include "tests/support/ExchangeSupport.h"
#include "tests/support/ProgramOnFake.h"
#include "view/TarnelView.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

void Require(bool ok)
{
    if (!ok) std::abort();
}

// The program for the whole run, closed at its end before its exchange goes.
struct CProgram {
    std::unique_ptr<CTarnelApp> pApp;
    ~CProgram() { CloseProgramOnFake(pApp); }
};

CTarnelView* TheView()
{
    static CPrivateExchange s_exchange("Fuzz");
    static CProgram s_program;
    std::unique_ptr<CTarnelApp>& s_pApp = s_program.pApp;
    static CTarnelView* s_pView = nullptr;
    if (!s_pView) {
        fake::Reset();
        // A small client area gives the smallest spacing, one frame per step, so a whole replay is short.
        fake::Rec().clientWidth = 60;
        fake::Rec().clientHeight = 80;
        CMainFrame* pFrame = nullptr;
        Require(StartProgramOnFake(s_pApp, pFrame, s_pView) && s_pView);
        s_pApp->m_nColumns = 5;
        s_pApp->m_nRows = 5;
        s_pView->BuildGrid(5, 5);
        for (int i = 0; i < 3; ++i) s_pApp->m_cars[i] = {1 + i, 25 - i};
        fake::Paint(s_pView);
        Require(s_pView->m_nSpacing == 9);
    }
    return s_pView;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CTarnelView* pView = TheView();
    static CRouteSet s_set;
    std::memset(&s_set, 0, sizeof s_set);
    const bool bShowBest = size > 0 && (data[0] & 1);
    if (size > 1) std::memcpy(&s_set, data + 1, size - 1 < sizeof s_set ? size - 1 : sizeof s_set);

    // The exchange delivers exactly what was published, once.
    {
        InitParameter();
        CSolverLink link;
        Require(link.Attach());
        link.Publish(s_set);
        static int route[kRouteCars][kRouteSteps], best[kRouteCars][kRouteSteps];
        int gen, total, bestGen, shortest, comparisons, rangeStart, average;
        Require(GetRoute(&route[0][0], &gen, &total, &best[0][0], &bestGen, &shortest, &comparisons, &rangeStart,
                         &average) != 0);
        Require(std::memcmp(route, s_set.nRoute, sizeof route) == 0 && std::memcmp(best, s_set.nBestRoute, sizeof best) == 0);
        Require(gen == s_set.nGeneration && total == s_set.nTotalTime && bestGen == s_set.nBestGeneration &&
                shortest == s_set.nShortestTotal && comparisons == s_set.nComparisons &&
                rangeStart == s_set.nRangeStart && average == s_set.nAverageTotal);
        Require(GetRoute(&route[0][0], &gen, &total, &best[0][0], &bestGen, &shortest, &comparisons, &rangeStart,
                         &average) == 0);
        link.End();
    }

    // The view replays it: a run, the set, the best solution when asked, then the stop.
    pView->OnRunArtificialLife();
    CSolverLink link;
    Require(link.Attach());
    link.Publish(s_set);
    pView->m_pApp->m_bShowInfo = 1;
    for (int tick = 0; tick < 450 && fake::FireArmedTimer(pView); ++tick) {
        if (tick == 3 && bShowBest) pView->OnShowBest();
        if (tick % 50 == 0) fake::ClearLog();
    }
    pView->OnRunStop();
    link.End();
    for (int tick = 0; tick < 5 && fake::FireArmedTimer(pView); ++tick) {
    }
    Require(fake::Rec().armedTimers.empty());
    fake::ClearLog();
    return 0;
}

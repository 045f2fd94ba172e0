// korvane-frame-bench: what one animation frame, one timer tick of a replay and one repaint cost on a
// 20 × 20 grid with 30 cars, measured on the recording fake against the 100 ms tick.
#include "app/MainFrame.h"
#include "app/TarnelApp.h"
#include "platform/fake/Fake.h"
#include "run/RunState.h"
#include "tests/bench/BenchProblem.h"
#include "tests/support/ProgramOnFake.h"
#include "tests/support/ScriptedExchange.h"
#include "tests/support/TempFolder.h"
#include "view/TarnelView.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using benchproblem::kCars;
using benchproblem::kColumns;
using benchproblem::kRows;
using benchproblem::RouteLength;
const int kClientWidth = 1280;
const int kClientHeight = 960;
// The view's timer period: the time one tick may take before the animation falls behind.
const double kTickSeconds = 0.1;

// The program as the benchmarks find it: started on the fake, with a problem and a set of routes.
struct Bench {
    std::unique_ptr<CTempFolder> pFolder;
    std::unique_ptr<CTarnelApp> pApp;
    CMainFrame* pFrame = nullptr;
    CTarnelView* pView = nullptr;
    scripted::RouteSet set;
    int nPerStep = 0;   // frames per time step at the view's spacing
};

Bench g_bench;

void MakeRoutes(const CNode* nodes, scripted::RouteSet& set)
{
    const int nTravelled = benchproblem::MakeRoutes(nodes, set.route, set.bestRoute);
    set.generation = 120;
    set.totalTime = nTravelled;
    set.bestGeneration = 95;
    set.shortestTotal = nTravelled - 40;
    set.comparisons = 120;
    set.rangeStart = 116;
    set.averageTotal = nTravelled + 55;
}

void ClearLogs()
{
    fake::ClearLog();
    scripted::State().calls.clear();
    scripted::State().times.clear();
}

UINT ArmedFrame()
{
    const auto& armed = fake::Rec().armedTimers;
    return armed.empty() ? 0 : armed.begin()->first;
}

// Ends the replay on display and fetches the set again, as a double-click does: the view is then
// replaying, frame 1 drawn and frame 2 armed.
void RestartReplay()
{
    if (g_bench.pView->m_bRunning && ArmedFrame() != 0) {
        g_bench.pView->RunDoubleClick();
        fake::FireArmedTimer(g_bench.pView);
    }
    scripted::QueueSet(g_bench.set);
    fake::FireArmedTimer(g_bench.pView);
    ClearLogs();
}

// The last frame that a tick draws without ending the replay: frames of later steps reach the last step.
UINT LastReplayingFrame() { return static_cast<UINT>(g_nLastStep * g_bench.nPerStep); }

int CountSprites()
{
    int n = 0;
    for (const fake::DrawOp& op : fake::Ops(fake::DrawOp::Blit)) n += op.rop == SRCPAINT ? 1 : 0;
    return n;
}

bool Fail(const char* pszWhat)
{
    std::fprintf(stderr, "korvane-frame-bench: %s\n", pszWhat);
    return false;
}

// The program started as the tests start it, with the problem, a paint for the geometry and one
// replay begun; checks that the replay really draws cars, so that nothing below measures an empty frame.
bool SetUpProgram()
{
    g_bench.pFolder = std::make_unique<CTempFolder>("bench");
    if (!g_bench.pFolder->Enter()) return Fail("cannot enter a working folder");
    scripted::Reset();
    PrepareFake(g_bench.pFolder->Path());
    fake::Rec().clientWidth = kClientWidth;
    fake::Rec().clientHeight = kClientHeight;
    if (!StartProgramOnFake(g_bench.pApp, g_bench.pFrame, g_bench.pView)) return Fail("the program did not start");
    if (!g_bench.pView) return Fail("no view");
    CTarnelView& view = *g_bench.pView;
    CTarnelApp& app = *g_bench.pApp;

    app.m_nColumns = kColumns;
    app.m_nRows = kRows;
    view.BuildGrid(kColumns, kRows);
    MakeRoutes(view.m_nodes, g_bench.set);
    for (int i = 0; i < kCars; ++i) {
        int nStart = g_bench.set.route[i][0];
        int nGoal = g_bench.set.route[i][RouteLength(i) - 1];
        app.m_cars[i] = {nStart, nGoal};
        view.m_nodes[nStart - 1].AddMark(1);
        view.m_nodes[nGoal - 1].AddMark(2);
    }
    view.m_bSplash = 0;
    app.m_bShowInfo = 1;
    fake::Paint(&view);
    g_bench.nPerStep = view.m_nSpacing / 9;
    if (g_bench.nPerStep < 1) return Fail("the client area gives the grid no spacing");

    view.OnRunArtificialLife();
    ClearLogs();
    scripted::QueueSet(g_bench.set);
    fake::FireArmedTimer(&view);
    if (ArmedFrame() != 2 || g_nLastStep != kRouteSteps - 2) return Fail("the replay did not begin");
    if (CountSprites() != kCars || fake::Ops(fake::DrawOp::Text).size() != 8)
        return Fail("frame 1 did not draw every car and the overlay");
    ClearLogs();
    return true;
}

void TearDownProgram()
{
    CloseProgramOnFake(g_bench.pApp);
    g_bench.pFolder.reset();
}

// The drawing operations recorded per operation: it shows what was measured.
void Report(benchmark::State& state, size_t nOps)
{
    state.counters["ops"] = benchmark::Counter(static_cast<double>(nOps), benchmark::Counter::kAvgIterations);
}

// The console table, then each benchmark's real time per operation as a share of the tick. The share is
// written out plainly: as a counter the console would show 0.0095 as "9.5m".
class CBudgetReporter : public benchmark::ConsoleReporter {
public:
    explicit CBudgetReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.error_occurred || run.aggregate_unit == benchmark::kPercentage) continue;
            double dSeconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            m_shares.push_back({run.benchmark_name(), dSeconds});
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::FILE* out = stdout;
        std::fprintf(out, "\nShare of the 100 ms timer tick (real time per operation):\n");
        for (const Share& share : m_shares)
            std::fprintf(out, "  %-32s %9.2f us  budget_%% = %.4f\n", share.strName.c_str(), share.dSeconds * 1e6,
                         100.0 * share.dSeconds / kTickSeconds);
        std::fflush(out);
    }

private:
    struct Share {
        std::string strName;
        double dSeconds;
    };
    std::vector<Share> m_shares;
};

// One frame with the normal overlay, over the successive frames of a replay.
void BM_Frame(benchmark::State& state)
{
    RestartReplay();
    CTarnelView& view = *g_bench.pView;
    const UINT nLast = LastReplayingFrame();
    UINT nFrame = 2;
    size_t nOps = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(view.DrawFrame(nFrame, g_nRoute, FALSE));
        if (++nFrame > nLast) {
            state.PauseTiming();
            nOps += fake::Rec().ops.size();
            ClearLogs();
            nFrame = 2;
            state.ResumeTiming();
        }
    }
    nOps += fake::Rec().ops.size();
    ClearLogs();
    Report(state, nOps);
}

// One tick while replaying: the timer killed, the frame drawn, the next frame armed. The tick that ends
// the replay and the fetch that starts it again are left out of the timing.
void BM_Tick(benchmark::State& state)
{
    RestartReplay();
    CTarnelView& view = *g_bench.pView;
    const UINT nLast = LastReplayingFrame();
    size_t nOps = 0;
    for (auto _ : state) {
        UINT nFrame = ArmedFrame();
        if (nFrame > nLast || nFrame < 2) {
            state.PauseTiming();
            nOps += fake::Rec().ops.size();
            RestartReplay();
            nFrame = ArmedFrame();
            state.ResumeTiming();
        }
        fake::FireTimer(&view, nFrame);
    }
    nOps += fake::Rec().ops.size();
    ClearLogs();
    if (!view.m_bRunning || view.m_bShowBest) state.SkipWithError("the view left the replay");
    Report(state, nOps);
}

// The repaint of the grid's roads and endpoint marks, which follows every change of replay.
void BM_Repaint(benchmark::State& state)
{
    const int kClearEvery = 64;
    CTarnelView& view = *g_bench.pView;
    ClearLogs();
    size_t nOps = 0;
    int nPainted = 0;
    for (auto _ : state) {
        fake::Paint(&view);
        if (++nPainted == kClearEvery) {
            state.PauseTiming();
            nOps += fake::Rec().ops.size();
            ClearLogs();
            nPainted = 0;
            state.ResumeTiming();
        }
    }
    nOps += fake::Rec().ops.size();
    ClearLogs();
    Report(state, nOps);
}

BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Tick)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Repaint)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!SetUpProgram()) return 1;

    CRect client;
    g_bench.pView->GetClientRect(&client);
    char scene[160];
    std::snprintf(scene, sizeof scene, "%d x %d nodes, %d cars, view %d x %d, spacing %d (%d frames per step), overlay on",
                  kColumns, kRows, kCars, client.Width(), client.Height(), g_bench.pView->m_nSpacing, g_bench.nPerStep);
    benchmark::AddCustomContext("scene", scene);
    benchmark::AddCustomContext("ops", "drawing operations recorded per operation");
    benchmark::AddCustomContext("note", "measured on the recording fake, which stores every call in vectors: its share "
                                        "is an upper bound of the window layer's overhead, GDI's own drawing is not in it");

    CBudgetReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_Color
                                                   : benchmark::ConsoleReporter::OO_None);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    TearDownProgram();
    return 0;
}

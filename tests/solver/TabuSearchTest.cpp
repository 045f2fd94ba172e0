// The tabu search's own mechanisms on congested problems: moves refused as tabu, aspiration by the best
// set, moves to worse sets, totals kept too long left, no refusals without the tabu list, the shared
// start as generation 1, legal sets throughout, and runs that repeat themselves from the same seed.
#include "solver/Judge.h"
#include "solver/Planner.h"
#include "solver/Solvers.h"
#include "solver/TabuSearch.h"

#include "Instances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

using solvertest::Crowd;

// Two flows through the middle of an 8 x 8 grid, west to east and north to south, six cars each.
solver::Problem Crossing()
{
    solver::Problem problem = solver::MakeFullGrid(8, 8);
    for (int i = 0; i < 12; ++i) {
        const int from = 3 + i % 4;
        const int to = 3 + (i * 2 + 1) % 4;
        if (i % 2 == 0) {
            problem.cars.push_back(CarTrip{(from - 1) * 8 + 1, (to - 1) * 8 + 8});  // west to east
        } else {
            problem.cars.push_back(CarTrip{from, 7 * 8 + to});  // north to south
        }
    }
    return problem;
}

struct Fixture {
    const char* pszName;
    solver::Problem problem;
};

std::vector<Fixture> Fixtures() { return {{"Crossing", Crossing()}, {"Crowd", Crowd()}}; }

// What one iteration reported, with the checks every iteration must pass.
struct Iteration {
    long nBest = 0;
    long nCurrent = 0;
    long nRefused = 0;
};

long Extra(const solver::CSearch& search, const char* pszName)
{
    std::vector<std::pair<std::string, long>> extras = search.TraceExtras();
    for (const auto& extra : search.TraceExtrasAfterProblem()) extras.push_back(extra);
    for (const auto& extra : extras) {
        if (extra.first == pszName) return extra.second;
    }
    ADD_FAILURE() << "no trace figure " << pszName;
    return -1;
}

// Runs nIterations after the start, judging every set the search holds.
std::vector<Iteration> RunIterations(const solver::Problem& problem, std::uint32_t nSeed, bool bTabuList, int nIterations)
{
    solver::CTabuSearch search(problem, nSeed, solver::TabuMemory{bTabuList, true});
    search.Step();
    EXPECT_TRUE(search.HasBest());
    std::vector<Iteration> iterations;
    for (int k = 0; k < nIterations; ++k) {
        search.Step();
        Iteration it;
        it.nBest = search.BestTotal();
        it.nCurrent = search.CurrentTotal();
        it.nRefused = Extra(search, "tabu_refused");
        const solver::Verdict best = solver::Judge(problem, search.Best());
        EXPECT_TRUE(best.ok) << "iteration " << k << ": " << best.reason;
        EXPECT_EQ(best.total, it.nBest);
        EXPECT_TRUE(search.HasCurrent());
        const solver::Verdict current = solver::Judge(problem, search.Current());
        EXPECT_TRUE(current.ok) << "iteration " << k << ": " << current.reason;
        EXPECT_EQ(current.total, it.nCurrent);
        EXPECT_EQ(Extra(search, "current"), it.nCurrent);
        EXPECT_GE(it.nCurrent, it.nBest);
        iterations.push_back(it);
        if (::testing::Test::HasFailure()) break;
    }
    return iterations;
}

TEST(TabuSearch, TraceFiguresAreNamedInOrder)
{
    const solver::Problem problem = Crossing();
    solver::CTabuSearch search(problem, 1);
    for (int k = 0; k < 3; ++k) {
        search.Step();
        auto extras = search.TraceExtras();
        ASSERT_EQ(extras.size(), 3u);
        for (const auto& extra : search.TraceExtrasAfterProblem()) extras.push_back(extra);
        ASSERT_EQ(extras.size(), 6u);
        EXPECT_EQ(extras[0].first, "current");
        EXPECT_EQ(extras[1].first, "tabu_refused");
        EXPECT_EQ(extras[2].first, "aspirations");
        EXPECT_EQ(extras[3].first, "plateau_tabu");
        EXPECT_EQ(extras[4].first, "returns");
        EXPECT_EQ(extras[5].first, "uphill");
    }
}

// Figures summed over a few seeds' runs.
struct Totals {
    int nIterations = 0;
    int nRefusing = 0;  // iterations with a move refused as tabu
    int nAbove = 0;     // iterations whose current set is worse than the best
};

Totals RunSeeds(const solver::Problem& problem, bool bTabuList, int nIterations)
{
    Totals totals;
    for (std::uint32_t nSeed = 1; nSeed <= 3; ++nSeed) {
        for (const Iteration& it : RunIterations(problem, nSeed, bTabuList, nIterations)) {
            ++totals.nIterations;
            totals.nRefusing += it.nRefused > 0 ? 1 : 0;
            totals.nAbove += it.nCurrent > it.nBest ? 1 : 0;
        }
    }
    return totals;
}

// On the crossing the best sets are soon found; once the current set has kept its total too long, that
// total turns tabu and the search goes to worse sets.
TEST(TabuSearch, TakesWorseMovesWhenItsTotalIsTabu)
{
    const Totals totals = RunSeeds(Crossing(), true, 60);
    ASSERT_FALSE(HasFailure());
    EXPECT_GT(totals.nAbove, 0);
}

// The ablations that the benchmark and korvane-solve run by name are the search with the memories they
// name turned off: dorvik-notabu repeats it without the tabu list, dorvik-nomemory without either, and the
// long-term memory sets the two apart once the search has gone back after a stall.
TEST(TabuSearch, NamedAblationsTurnOffTheMemoriesTheyName)
{
    const solver::Problem problem = Crossing();
    struct Case {
        const char* pszName;
        solver::TabuMemory memory;
    };
    const Case cases[] = {{"dorvik", {true, true}}, {"dorvik-notabu", {false, true}}, {"dorvik-nomemory", {false, false}}};
    std::vector<std::vector<solver::Routes>> runs;
    for (const Case& c : cases) {
        const solver::NamedSearch* pNamed = solver::FindSearch(c.pszName);
        ASSERT_NE(pNamed, nullptr) << c.pszName;
        std::unique_ptr<solver::CSearch> named = pNamed->make(problem, 3);
        solver::CTabuSearch direct(problem, 3, c.memory);
        std::vector<solver::Routes> run;
        for (int k = 0; k < 1000; ++k) {
            named->Step();
            direct.Step();
            ASSERT_EQ(named->Current(), direct.Current()) << c.pszName << ", iteration " << k;
            run.push_back(direct.Current());
        }
        runs.push_back(run);
    }
    EXPECT_NE(runs[1], runs[2]);
}

class TabuMechanismTest : public ::testing::TestWithParam<int> {};

// The trace counts each total that turns tabu (plateau_tabu) when the current set has kept it, after which
// no move goes to a set of that total for kPlateauTenure iterations unless a return (traced in returns,
// which forgets the list) comes first; the moves refused are counted too, and none is ever taken (aspirations).
TEST_P(TabuMechanismTest, TracesEachTotalThatTurnsTabu)
{
    const solver::Problem problem = Fixtures()[static_cast<size_t>(GetParam())].problem;
    int nPlateaus = 0;
    long nRefused = 0;
    for (std::uint32_t nSeed = 1; nSeed <= 2; ++nSeed) {
        solver::CTabuSearch search(problem, nSeed);
        search.Step();
        long nBanned = -1;
        int nBanUntil = 0;
        long nLastPlateaus = 0;
        long nReturns = 0;
        for (int k = 0; k < 400; ++k) {
            const long nKept = search.CurrentTotal();
            const solver::Routes before = search.Current();
            search.Step();
            const long nPlateausNow = Extra(search, "plateau_tabu");
            if (Extra(search, "returns") != nReturns) {
                nReturns = Extra(search, "returns");
                nBanned = -1;
            }
            // It leaves the total, or stands still when nothing else is allowed.
            if (nBanned >= 0 && search.Generation() < nBanUntil && search.CurrentTotal() == nBanned) {
                EXPECT_EQ(search.Current(), before) << "seed " << nSeed << ", iteration " << search.Generation();
            }
            nRefused += Extra(search, "tabu_refused");
            EXPECT_EQ(Extra(search, "aspirations"), 0);
            if (nPlateausNow == nLastPlateaus) continue;
            ASSERT_EQ(nPlateausNow, nLastPlateaus + 1);
            nLastPlateaus = nPlateausNow;
            ++nPlateaus;
            // The total that turned tabu is the one the set kept.
            EXPECT_EQ(search.CurrentTotal(), nKept);
            nBanned = nKept;
            nBanUntil = search.Generation() + 1 + solver::kPlateauTenure;
        }
    }
    EXPECT_GT(nPlateaus, 0);
    EXPECT_GT(nRefused, 0);
}

TEST_P(TabuMechanismTest, WithoutTheTabuListRefusesNothing)
{
    const Totals totals = RunSeeds(Fixtures()[static_cast<size_t>(GetParam())].problem, false, 60);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(totals.nRefusing, 0);
}

TEST_P(TabuMechanismTest, TheTabuListChangesTheCourse)
{
    const Fixture fixture = Fixtures()[static_cast<size_t>(GetParam())];
    solver::CTabuSearch with(fixture.problem, 5);
    solver::CTabuSearch without(fixture.problem, 5, solver::TabuMemory{false, true});
    bool bApart = false;
    for (int k = 0; k < 60 && !bApart; ++k) {
        with.Step();
        without.Step();
        bApart = with.Current() != without.Current();
    }
    EXPECT_TRUE(bApart);
}

TEST_P(TabuMechanismTest, RepeatsItselfFromTheSameSeed)
{
    const Fixture fixture = Fixtures()[static_cast<size_t>(GetParam())];
    solver::CTabuSearch a(fixture.problem, 11);
    solver::CTabuSearch b(fixture.problem, 11);
    for (int k = 0; k < 40; ++k) {
        a.Step();
        b.Step();
        ASSERT_EQ(a.Current(), b.Current()) << "iteration " << k;
        ASSERT_EQ(a.TraceExtras(), b.TraceExtras()) << "iteration " << k;
        ASSERT_EQ(a.TraceExtrasAfterProblem(), b.TraceExtrasAfterProblem()) << "iteration " << k;
        ASSERT_EQ(a.AverageTotal(), b.AverageTotal()) << "iteration " << k;
    }
    EXPECT_EQ(a.Best(), b.Best());
    EXPECT_EQ(a.BestGeneration(), b.BestGeneration());
}

TEST_P(TabuMechanismTest, StartsFromTheBestSharedStartingSet)
{
    const Fixture fixture = Fixtures()[static_cast<size_t>(GetParam())];
    solver::CTabuSearch search(fixture.problem, 4);
    search.Step();
    ASSERT_TRUE(search.HasBest());
    solver::CRouteBuilder builder(fixture.problem, 4);
    const std::vector<solver::StartingSet> sets = builder.StartingSets(solver::kStartingOrders);
    ASSERT_FALSE(sets.empty());
    const solver::StartingSet& best = sets[solver::CRouteBuilder::BestOf(sets)];
    EXPECT_EQ(search.Best(), best.routes);
    EXPECT_EQ(search.BestTotal(), best.nTotal);
    EXPECT_EQ(search.CurrentTotal(), best.nTotal);
    EXPECT_EQ(Extra(search, "tabu_refused"), 0);
}

// After a stall the search goes back: with the long-term memory to each of the best sets of its stretches
// in turn, so that some returns go to a set other than the best; without it always to the best set.
// Every set gone back to is legal.
TEST_P(TabuMechanismTest, GoesBackToEliteSetsOtherThanTheBest)
{
    const solver::Problem problem = Fixtures()[static_cast<size_t>(GetParam())].problem;
    for (const bool bLongTerm : {true, false}) {
        int nReturns = 0;
        int nElsewhere = 0;
        for (std::uint32_t nSeed = 1; nSeed <= 2; ++nSeed) {
            solver::CTabuSearch search(problem, nSeed, solver::TabuMemory{true, bLongTerm});
            search.Step();
            for (int k = 0; k < 1000; ++k) {
                const solver::Routes best = search.Best();
                const int nBefore = search.Returns();
                search.Step();
                if (search.Returns() == nBefore) continue;
                ASSERT_EQ(search.Returns(), nBefore + 1);
                ++nReturns;
                const solver::Verdict verdict = solver::Judge(problem, search.ReturnedTo());
                EXPECT_TRUE(verdict.ok) << verdict.reason;
                if (search.ReturnedTo() != best) ++nElsewhere;
            }
        }
        EXPECT_GE(nReturns, 2);
        if (bLongTerm) {
            EXPECT_GT(nElsewhere, 0);
        } else {
            EXPECT_EQ(nElsewhere, 0);
        }
    }
}

// On a return with the long-term memory, the cars planned anew are ones the moves have changed least: none
// of them had been moved more often than any car left alone. Without the memory nothing is counted.
TEST_P(TabuMechanismTest, PlansTheCarsMovedLeastAnewOnAReturn)
{
    const solver::Problem problem = Fixtures()[static_cast<size_t>(GetParam())].problem;
    const int nCars = problem.CarCount();
    for (const bool bLongTerm : {true, false}) {
        int nReturns = 0;
        for (std::uint32_t nSeed = 1; nSeed <= 2; ++nSeed) {
            solver::CTabuSearch search(problem, nSeed, solver::TabuMemory{true, bLongTerm});
            search.Step();
            for (int k = 0; k < 1000; ++k) {
                std::vector<long> moves(static_cast<size_t>(nCars));
                for (int car = 0; car < nCars; ++car) moves[static_cast<size_t>(car)] = search.Moves(car);
                const int nBefore = search.Returns();
                search.Step();
                if (!bLongTerm) {
                    for (int car = 0; car < nCars; ++car) ASSERT_EQ(search.Moves(car), 0) << "car " << car;
                }
                if (search.Returns() == nBefore) continue;
                ++nReturns;
                std::vector<char> bReplanned(static_cast<size_t>(nCars), 0);
                for (int car : search.ReplannedOnReturn()) bReplanned[static_cast<size_t>(car)] = 1;
                long nMostReplanned = 0;
                long nLeastLeft = std::numeric_limits<long>::max();
                for (int car = 0; car < nCars; ++car) {
                    const long n = moves[static_cast<size_t>(car)];
                    if (bReplanned[static_cast<size_t>(car)]) {
                        nMostReplanned = std::max(nMostReplanned, n);
                    } else {
                        nLeastLeft = std::min(nLeastLeft, n);
                    }
                }
                EXPECT_GE(search.ReplannedOnReturn().size(), 2u);
                EXPECT_LE(nMostReplanned, nLeastLeft) << "seed " << nSeed << ", return " << search.Returns();
            }
        }
        EXPECT_GE(nReturns, 2);
    }
}

// With the tabu list a total that the current set has kept for kPlateauHold iterations in a row turns
// tabu for kPlateauTenure: in those iterations the search makes no move to a set of that total (it leaves
// it, or stands still when nothing else is allowed), and it leaves some such totals. A return to an elite
// set starts the count afresh. Without the list it goes on moving among sets of such a total.
TEST_P(TabuMechanismTest, LeavesATotalKeptTooLongAndStaysOffIt)
{
    const solver::Problem problem = Fixtures()[static_cast<size_t>(GetParam())].problem;
    for (const bool bTabuList : {true, false}) {
        int nOnto = 0;  // moves to a set of a tabu total
        int nLeft = 0;  // totals left while they were tabu
        for (std::uint32_t nSeed = 1; nSeed <= 2; ++nSeed) {
            solver::CTabuSearch search(problem, nSeed, solver::TabuMemory{bTabuList, true});
            search.Step();
            std::vector<solver::Routes> sets;
            std::vector<long> totals;
            std::vector<int> returns;
            for (int k = 0; k < 1500; ++k) {
                search.Step();
                sets.push_back(search.Current());
                totals.push_back(search.CurrentTotal());
                returns.push_back(search.Returns());
            }
            // Runs of iterations with one total and no return between them.
            size_t nBegin = 0;
            for (size_t i = 1; i <= totals.size(); ++i) {
                if (i < totals.size() && totals[i] == totals[nBegin] && returns[i] == returns[nBegin]) continue;
                if (i - nBegin > static_cast<size_t>(solver::kPlateauHold)) {
                    // The iteration in which the total had been kept kPlateauHold times after the first.
                    const size_t nTurned = nBegin + solver::kPlateauHold;
                    const size_t nEnd = std::min(totals.size(), nTurned + 1 + solver::kPlateauTenure);
                    for (size_t j = nTurned + 1; j < nEnd && returns[j] == returns[nBegin]; ++j) {
                        if (sets[j] != sets[j - 1] && totals[j] == totals[nBegin]) ++nOnto;
                    }
                    if (i < nEnd && returns[i] == returns[nBegin]) ++nLeft;
                }
                nBegin = i;
            }
        }
        if (bTabuList) {
            EXPECT_EQ(nOnto, 0);
            EXPECT_GT(nLeft, 0);
        } else {
            EXPECT_GT(nOnto, 0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, TabuMechanismTest, ::testing::Range(0, static_cast<int>(Fixtures().size())),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(Fixtures()[static_cast<size_t>(info.param)].pszName); });

} // namespace

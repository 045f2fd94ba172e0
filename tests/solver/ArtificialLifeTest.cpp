// Evarin's own mechanisms: a crossed child keeps the good parts of both parents, the population keeps
// several different sets alive, and the crossing and the deaths act in a run.
#include "solver/ArtificialLife.h"
#include "solver/Judge.h"

#include "Instances.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using solver::Route;
using solver::Routes;

// A line of nine nodes with a queue at each end: two cars 1 -> 3 and two cars 7 -> 9. Each queue costs 2 + 3
// at best; a set whose cars both wait a step needlessly in one queue costs two steps more there.
solver::Problem TwoQueues() { return solvertest::Grid(9, 1, {{1, 3}, {1, 3}, {7, 9}, {7, 9}}); }
const Routes kWestGood = {{1, 2, 3}, {1, 1, 2, 3}};
const Routes kWestLate = {{1, 1, 2, 3}, {1, 1, 1, 2, 3}};
// Its second car first: planned anew in car order, the queue would come out the other way round.
const Routes kEastGood = {{7, 7, 8, 9}, {7, 8, 9}};
const Routes kEastLate = {{7, 7, 8, 9}, {7, 7, 7, 8, 9}};

solver::CArtificialLife::Individual Parent(const Routes& west, const Routes& east)
{
    solver::CArtificialLife::Individual individual;
    individual.order = {0, 1, 2, 3};
    individual.routes = {west[0], west[1], east[0], east[1]};
    individual.nTotal = solver::TotalTime(individual.routes);
    return individual;
}

TEST(Crossing, CombineKeepsEachParentsRoutesWhereAskedAndPlansTheRestAnew)
{
    const solver::Problem problem = TwoQueues();
    solver::CRouteBuilder builder(problem, 1);
    const solver::CArtificialLife::Individual a = Parent(kWestGood, kEastLate);
    const solver::CArtificialLife::Individual b = Parent(kWestLate, kEastGood);
    Routes child;
    ASSERT_TRUE(builder.Combine(a.routes, b.routes, {0, 0, 1, 1}, {0, 1, 2, 3}, child));
    EXPECT_EQ(child, (Routes{kWestGood[0], kWestGood[1], kEastGood[0], kEastGood[1]}));
    EXPECT_EQ(solver::Judge(problem, child).total, 10);

    // b's first west route does not fit beside a's second one (both take 1 -> 2 in step 1): it is
    // planned anew, around a's.
    ASSERT_TRUE(builder.Combine(a.routes, b.routes, {1, 0, 0, 0}, {0, 1, 2, 3}, child));
    const solver::Verdict verdict = solver::Judge(problem, child);
    ASSERT_TRUE(verdict.ok) << verdict.reason;
    EXPECT_EQ(child[1], kWestGood[1]);
    EXPECT_EQ(child[0], (Route{1, 2, 3}));
}

TEST(Crossing, AChildOfTwoParentsCanKeepTheGoodPartsOfBoth)
{
    // Each parent has one queue right and one wrong (12 each); a line between the queues gives a child
    // with both right (10).
    const solver::Problem problem = TwoQueues();
    solver::CArtificialLife evolution(problem, 3);
    const solver::CArtificialLife::Individual a = Parent(kWestGood, kEastLate);
    const solver::CArtificialLife::Individual b = Parent(kWestLate, kEastGood);
    ASSERT_EQ(a.nTotal, 12);
    ASSERT_EQ(b.nTotal, 12);
    std::set<long> totals;
    const Routes both = {kWestGood[0], kWestGood[1], kEastGood[0], kEastGood[1]};
    for (int k = 0; k < 60; ++k) {
        solver::CArtificialLife::Individual child;
        ASSERT_TRUE(evolution.Cross(a, b, child));
        const solver::Verdict verdict = solver::Judge(problem, child.routes);
        ASSERT_TRUE(verdict.ok) << verdict.reason;
        EXPECT_EQ(verdict.total, child.nTotal);
        std::multiset<int> genes(child.order.begin(), child.order.end());
        EXPECT_EQ(genes, (std::multiset<int>{0, 1, 2, 3})) << "the child's genes are an order of the cars";
        totals.insert(child.nTotal);
        if (child.nTotal == 10) {
            EXPECT_EQ(child.routes, both) << "the good queues are the parents' own routes";
        }
    }
    EXPECT_TRUE(totals.count(10)) << "no child took the good queue of each parent";
    EXPECT_TRUE(totals.count(12)) << "every line fell between the queues";
}

TEST(Population, AnIdenticalCopyDoesNotMakeASetYoung)
{
    // Two cars on a line, each alone on its one shortest route: every set is the same, every mutant an
    // identical copy of its parent, so every set has lived unchanged since the start.
    const solver::Problem problem = solvertest::Grid(8, 1, {{1, 4}, {5, 8}});
    solver::CArtificialLife evolution(problem, 6);
    for (int k = 0; k < 30; ++k) evolution.Step();
    ASSERT_FALSE(evolution.Population().empty());
    for (const solver::CArtificialLife::Individual& individual : evolution.Population()) EXPECT_EQ(individual.nAge, 29);
    EXPECT_EQ(evolution.AgeDeaths(), 0);
}

TEST(Population, KeepsSeveralTotalsAliveAndItsMechanismsAct)
{
    const solver::Problem problem = solvertest::Crowd();
    solver::CArtificialLife evolution(problem, 5);
    solver::CArtificialLife solo(problem, 5, 1, false);
    int nSeveral = 0;
    int nSpread = 0;
    long nDeathsTraced = 0;
    const int nGenerations = 150;
    for (int k = 0; k < nGenerations; ++k) {
        evolution.Step();
        solo.Step();
        auto extras = evolution.TraceExtras();
        ASSERT_EQ(extras.size(), 1u);
        for (const auto& extra : evolution.TraceExtrasAfterProblem()) extras.push_back(extra);
        ASSERT_EQ(extras.size(), 3u);
        EXPECT_EQ(extras[0].first, "distinct");
        EXPECT_EQ(extras[1].first, "spread");
        EXPECT_EQ(extras[2].first, "deaths");
        EXPECT_GE(extras[0].second, 1);
        EXPECT_LE(extras[0].second, solver::kStartingOrders);
        nSeveral += extras[0].second > 1 ? 1 : 0;
        // The members differ in their routes, not only in their totals, and no more than every car.
        EXPECT_LE(extras[1].second, problem.CarCount());
        nSpread += extras[1].second > 0 ? 1 : 0;
        nDeathsTraced += extras[2].second;
        EXPECT_EQ(solo.TraceExtras()[0].second, 1) << "a population of one holds one total";
        EXPECT_EQ(solo.TraceExtrasAfterProblem()[0].second, 0) << "a population of one has no pair to differ";
        // The average is of the whole population, so it is no better than its best.
        EXPECT_GE(evolution.AverageTotal(), evolution.BestTotal());
    }
    EXPECT_GE(nSeveral, nGenerations * 9 / 10);
    EXPECT_GE(nSpread, nGenerations * 9 / 10);
    // Sets die by age, and the trace counts each death in its generation.
    EXPECT_GT(evolution.AgeDeaths(), 0);
    EXPECT_EQ(nDeathsTraced, evolution.AgeDeaths());
    EXPECT_EQ(solo.AgeDeaths(), 0);
    EXPECT_GT(evolution.CrossedChildren(), 0);
    EXPECT_GT(evolution.CrossedSurvivors(), 0);
    EXPECT_GT(evolution.Deaths(), 0);
    // The best, stalled, is crossed with partners; its walk over sets of one total leaves them alive.
    EXPECT_GT(evolution.BestCrossings(), 0);
    EXPECT_GT(evolution.KeptPredecessors(), 0);
    EXPECT_EQ(solo.CrossedChildren(), 0);
    EXPECT_EQ(solo.BestCrossings(), 0);
    EXPECT_LE(evolution.BestTotal(), evolution.AverageTotal());
}

} // namespace

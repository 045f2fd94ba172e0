// Planning single cars against taken roads, and the moves on whole route sets that both solvers make.
#include "solver/Judge.h"
#include "solver/Planner.h"

#include "Instances.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

namespace {

using solver::CPlanner;
using solver::CReservations;
using solver::CRouteBuilder;
using solver::Route;
using solver::Routes;
using solvertest::Grid;

// A car order of the problem: the longest trips first, or the shortest, ties in file order.
std::vector<int> ByTripLength(CRouteBuilder& builder, bool bLongFirst)
{
    std::vector<int> order(static_cast<size_t>(builder.GetProblem().CarCount()));
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int nA = builder.Planner().Distance(a), nB = builder.Planner().Distance(b);
        return bLongFirst ? nA > nB : nA < nB;
    });
    return order;
}

TEST(Planner, WaitsForATakenRoadAndPassesOneTakenTheOtherWay)
{
    const solver::Problem problem = Grid(3, 1, {{1, 3}, {1, 3}, {3, 1}});
    CPlanner planner(problem);
    CReservations reserved(problem);
    reserved.Add({1, 2, 3});
    Route route;
    ASSERT_TRUE(planner.Plan(1, reserved, route));
    EXPECT_EQ(route, (Route{1, 1, 2, 3}));
    ASSERT_TRUE(planner.Plan(2, reserved, route));
    EXPECT_EQ(route, (Route{3, 2, 1}));
    reserved.Remove({1, 2, 3});
    EXPECT_TRUE(reserved.IsEmpty());
}

TEST(Planner, TakesADetourWhenItArrivesSooner)
{
    // 1 2 3 / 4 5 6: with 1 -> 2 taken in steps 0 to 2, going round by 4 5 6 arrives at step 4, not 5.
    const solver::Problem problem = Grid(3, 2, {{1, 3}});
    CPlanner planner(problem);
    CReservations reserved(problem);
    reserved.Add({1, 2, 3});
    reserved.Add({1, 1, 2, 3});
    reserved.Add({1, 1, 1, 2, 3});
    Route route;
    ASSERT_TRUE(planner.Plan(0, reserved, route));
    EXPECT_EQ(route, (Route{1, 4, 5, 6, 3}));
}

TEST(Planner, GivesUpWhenTheCarCannotArriveByTheLastStep)
{
    // 199 steps along the line are just possible; one wait at the start makes 200.
    const solver::Problem problem = Grid(200, 1, {{1, 200}});
    CPlanner planner(problem);
    CReservations reserved(problem);
    Route route;
    EXPECT_TRUE(planner.Plan(0, reserved, route));
    EXPECT_EQ(route.size(), 200u);
    reserved.Add({1, 2, 1});
    EXPECT_FALSE(planner.Plan(0, reserved, route));
    EXPECT_TRUE(route.empty());
}

// The earliest step in which a car can reach its goal against the table, by plain breadth over every
// node at every step (waits allowed, the goal ending the trip); -1 when not by the last step.
int EarliestArrival(const solver::Problem& problem, int car, const CReservations& reserved)
{
    const CarTrip& trip = problem.cars[static_cast<size_t>(car)];
    std::vector<char> bAt(static_cast<size_t>(problem.NodeCount()) + 1, 0);
    bAt[static_cast<size_t>(trip.start)] = 1;
    if (trip.start == trip.goal) return 0;
    for (int step = 0; step + 1 < kRouteSteps; ++step) {
        std::vector<char> bNext = bAt;
        for (int node = 1; node <= problem.NodeCount(); ++node) {
            if (!bAt[static_cast<size_t>(node)] || node == trip.goal) continue;
            for (int dir = 0; dir < solver::kDirections; ++dir) {
                const int next = problem.Neighbour(node, dir);
                if (next != 0 && reserved.IsFree(node, dir, step)) bNext[static_cast<size_t>(next)] = 1;
            }
        }
        if (bNext[static_cast<size_t>(trip.goal)]) return step + 1;
        bAt.swap(bNext);
    }
    return -1;
}

// Empty when the route takes the car from its start to its goal along roads free in the table.
std::string WhyNotARoute(const solver::Problem& problem, int car, const CReservations& reserved, const Route& route)
{
    const CarTrip& trip = problem.cars[static_cast<size_t>(car)];
    if (route.empty() || route.front() != trip.start || route.back() != trip.goal) return "wrong ends";
    for (size_t t = 0; t + 1 < route.size(); ++t) {
        if (route[t] == trip.goal) return "passes its goal at step " + std::to_string(t);
        if (route[t] == route[t + 1]) continue;
        const int dir = problem.DirectionOf(route[t], route[t + 1]);
        if (dir < 0) return "no road at step " + std::to_string(t);
        if (!reserved.IsFree(route[t], dir, static_cast<int>(t))) return "a full road at step " + std::to_string(t);
    }
    return "";
}

TEST(Planner, ArrivesAsEarlyAsASearchOverEveryStepOnRandomTables)
{
    // Tables of random walks, some of them crowding the same roads, on a crowd's thinned grid; each car
    // planned against them with and without random ties.
    const solver::Problem problem = solvertest::Crowd();
    std::mt19937 random(11);
    CPlanner planner(problem);
    int nDelayed = 0;
    for (int table = 0; table < 12; ++table) {
        CReservations reserved(problem);
        std::vector<Route> walks;
        for (int w = 0; w < 10 * table; ++w) {
            Route walk{1 + solver::Draw(random, problem.NodeCount())};
            for (int step = 0; step < 40; ++step) {
                const int next = problem.Neighbour(walk.back(), solver::Draw(random, solver::kDirections));
                walk.push_back(next != 0 && solver::Chance(random, 80) ? next : walk.back());
            }
            reserved.Add(walk);
            walks.push_back(walk);
        }
        for (int car = 0; car < problem.CarCount(); ++car) {
            const int nEarliest = EarliestArrival(problem, car, reserved);
            for (std::mt19937* pRandom : {static_cast<std::mt19937*>(nullptr), &random}) {
                Route route;
                ASSERT_EQ(planner.Plan(car, reserved, route, pRandom), nEarliest >= 0) << "table " << table << " car " << car;
                if (nEarliest < 0) continue;
                EXPECT_EQ(static_cast<int>(route.size()) - 1, nEarliest) << "table " << table << " car " << car;
                EXPECT_EQ(WhyNotARoute(problem, car, reserved, route), "") << "table " << table << " car " << car;
            }
            if (nEarliest > planner.Distance(car)) ++nDelayed;
        }
        for (const Route& walk : walks) reserved.Remove(walk);
        EXPECT_TRUE(reserved.IsEmpty());
    }
    EXPECT_GT(nDelayed, 50) << "the tables hold cars up";
}

TEST(Planner, RoadDirectionAgreesWithTheGrid)
{
    for (const auto& size : {std::make_pair(1, 5), std::make_pair(5, 1), std::make_pair(2, 2), std::make_pair(4, 3)}) {
        const solver::Problem problem = solver::MakeFullGrid(size.first, size.second);
        for (int node = 1; node <= problem.NodeCount(); ++node) {
            for (int dir = 0; dir < solver::kDirections; ++dir) {
                const int next = problem.Neighbour(node, dir);
                if (next == 0) continue;
                EXPECT_EQ(solver::RoadDirection(problem.nColumns, node, next), dir) << size.first << "x" << size.second << " node " << node;
            }
        }
    }
}

TEST(Planner, KnowsWhenACarIsTooFarAway)
{
    EXPECT_FALSE(CPlanner(Grid(200, 1, {{1, 200}, {200, 1}})).AnyCarTooFar());
    EXPECT_TRUE(CPlanner(Grid(201, 1, {{1, 200}, {1, 201}})).AnyCarTooFar());
}

TEST(RouteBuilder, PlanningInOrderGivesTheFirstCarItsShortestRoute)
{
    const solver::Problem problem = Grid(3, 1, {{1, 3}, {1, 3}});
    CRouteBuilder builder(problem, 1);
    for (std::vector<int> order : {std::vector<int>{0, 1}, std::vector<int>{1, 0}}) {
        const int first = order[0];
        Routes routes;
        ASSERT_TRUE(builder.PlanInOrder(order, routes));
        EXPECT_EQ(routes[static_cast<size_t>(first)].size(), 3u);
        EXPECT_EQ(routes[static_cast<size_t>(1 - first)].size(), 4u);
    }
}

TEST(RouteBuilder, EveryMoveKeepsTheSetLegal)
{
    const solver::Problem problem = solvertest::Crowd();
    struct MoveCase {
        const char* pszName;
        std::function<bool(CRouteBuilder&, Routes&, int)> move;
    };
    const MoveCase moves[] = {
        {"PlanFirst", [](CRouteBuilder& b, Routes& r, int car) { return b.PlanFirst(r, car); }},
        {"Cascade", [](CRouteBuilder& b, Routes& r, int car) { return b.Cascade(r, {car}); }},
        {"ReplanSome", [](CRouteBuilder& b, Routes& r, int car) { return b.ReplanSome(r, car, 4); }},
        {"ReplanNear", [](CRouteBuilder& b, Routes& r, int car) { return b.ReplanNear(r, car); }},
        {"Move", [](CRouteBuilder& b, Routes& r, int car) { return b.Move(r, car); }},
    };
    for (const MoveCase& m : moves) {
        CRouteBuilder builder(problem, 2);
        std::vector<int> order = ByTripLength(builder, true);
        Routes routes;
        ASSERT_TRUE(builder.PlanInOrder(order, routes));
        for (int k = 0; k < 40; ++k) {
            const int car = (k * 7) % problem.CarCount();
            Routes moved = routes;
            ASSERT_TRUE(m.move(builder, moved, car)) << m.pszName;
            const solver::Verdict verdict = solver::Judge(problem, moved);
            ASSERT_TRUE(verdict.ok) << m.pszName << " for car " << car << ": " << verdict.reason;
            routes = moved;
        }
    }
}

TEST(RouteBuilder, ReplanSeesTheSetItIsGivenWhateverItWorkedOnBefore)
{
    // Moves on two different sets in turn, some results dropped, some failing: each time the first car
    // re-planned arrives as early as the others of the set it was given let it, and the sets stay legal.
    const solver::Problem problem = solvertest::Crowd();
    CRouteBuilder builder(problem, 7);
    std::vector<std::vector<int>> orders = {ByTripLength(builder, true), ByTripLength(builder, false)};
    Routes sets[2];
    for (int k = 0; k < 2; ++k) ASSERT_TRUE(builder.PlanInOrder(orders[static_cast<size_t>(k)], sets[k]));
    ASSERT_NE(sets[0], sets[1]);
    CPlanner planner(problem);
    std::mt19937 random(3);
    for (int k = 0; k < 60; ++k) {
        Routes& routes = sets[k % 2];
        Routes moved = routes;
        std::vector<int> cars;
        for (int n = 1 + solver::Draw(random, 5); n > 0; --n) cars.push_back(solver::Draw(random, problem.CarCount()));
        if (k % 5 == 0) cars.push_back(cars.front());  // a car named twice keeps its last plan
        CReservations others(problem);
        for (int car = 0; car < problem.CarCount(); ++car) {
            if (std::find(cars.begin(), cars.end(), car) == cars.end()) others.Add(routes[static_cast<size_t>(car)]);
        }
        const int nEarliest = EarliestArrival(problem, cars.front(), others);
        if (builder.Replan(moved, cars)) {
            const solver::Verdict verdict = solver::Judge(problem, moved);
            ASSERT_TRUE(verdict.ok) << "move " << k << ": " << verdict.reason;
            if (std::count(cars.begin(), cars.end(), cars.front()) == 1) {
                EXPECT_EQ(static_cast<int>(moved[static_cast<size_t>(cars.front())].size()) - 1, nEarliest) << "move " << k;
            }
            for (int car = 0; car < problem.CarCount(); ++car) {
                if (std::find(cars.begin(), cars.end(), car) != cars.end()) continue;
                EXPECT_EQ(moved[static_cast<size_t>(car)], routes[static_cast<size_t>(car)]) << "move " << k << " car " << car;
            }
        } else {
            EXPECT_EQ(moved, routes) << "move " << k;
        }
        if (k % 3 != 0) routes = moved;
        // A cascade and a whole move in between, on the same set.
        Routes cascaded = routes;
        ASSERT_TRUE(builder.Cascade(cascaded, {cars.back()}));
        ASSERT_TRUE(solver::Judge(problem, cascaded).ok) << "cascade after move " << k;
        if (k % 4 == 0) routes = cascaded;
    }
}

TEST(RouteBuilder, ReplanLeavesTheSetAsItWasWhenACarCannotArrive)
{
    // On a line of 200 nodes car 0 arrives just in time when alone; car 1 in its way first makes it late.
    const solver::Problem problem = Grid(200, 1, {{1, 200}, {1, 3}});
    CRouteBuilder builder(problem, 8);
    Routes routes = {{}, {1, 1, 2, 3}};
    for (int node = 1; node <= 200; ++node) routes[0].push_back(node);
    ASSERT_TRUE(solver::Judge(problem, routes).ok);
    const Routes before = routes;
    EXPECT_FALSE(builder.Replan(routes, {1, 0}));
    EXPECT_EQ(routes, before);
    // The next move sees the set as it is, not the plans of the failed one.
    EXPECT_TRUE(builder.Replan(routes, {0, 1}));
    EXPECT_EQ(routes, before);
}

TEST(RouteBuilder, CascadeLetsACarGoFirstAndPushesBackOnlyThoseInItsWay)
{
    // Car 1 waits behind car 0; car 2 goes the other way with a needless wait.
    const solver::Problem problem = Grid(4, 1, {{1, 4}, {1, 4}, {4, 1}});
    CRouteBuilder builder(problem, 4);
    Routes routes = {{1, 2, 3, 4}, {1, 1, 2, 3, 4}, {4, 4, 3, 2, 1}};
    ASSERT_TRUE(builder.Cascade(routes, {1}));
    EXPECT_EQ(routes[1], (Route{1, 2, 3, 4}));
    EXPECT_EQ(routes[0], (Route{1, 1, 2, 3, 4}));
    EXPECT_EQ(routes[2], (Route{4, 4, 3, 2, 1}));
}

TEST(RouteBuilder, CascadeOnACrowdGivesTheFirstCarItsShortestRoute)
{
    const solver::Problem problem = solvertest::Crowd();
    CRouteBuilder builder(problem, 4);
    std::vector<int> order = ByTripLength(builder, true);
    Routes routes;
    ASSERT_TRUE(builder.PlanInOrder(order, routes));
    const std::vector<int> delayed = builder.DelayedCars(routes);
    ASSERT_FALSE(delayed.empty());
    const int car = delayed.back();
    ASSERT_TRUE(builder.Cascade(routes, {car}));
    EXPECT_EQ(static_cast<int>(routes[static_cast<size_t>(car)].size()) - 1, builder.Planner().Distance(car));
    EXPECT_TRUE(solver::Judge(problem, routes).ok);
}

} // namespace

namespace {

long TotalSpread(const std::vector<solver::StartingSet>& sets)
{
    long nLow = sets.front().nTotal, nHigh = sets.front().nTotal;
    for (const solver::StartingSet& set : sets) {
        nLow = std::min(nLow, set.nTotal);
        nHigh = std::max(nHigh, set.nTotal);
    }
    return nHigh - nLow;
}

TEST(RouteBuilder, StartingSetsArePlannedCarAfterCarAndNothingMore)
{
    // Each set is its order planned car after car: every car arrives as early as the cars before it in
    // the order let it, and no later car changed that (no polish). The orders differ.
    const solver::Problem problem = solvertest::Crowd();
    solver::CRouteBuilder builder(problem, 6);
    const std::vector<solver::StartingSet> sets = builder.StartingSets(6);
    ASSERT_EQ(sets.size(), 6u);
    solver::CPlanner planner(problem);
    std::set<std::vector<int>> orders;
    for (const solver::StartingSet& set : sets) {
        const solver::Verdict verdict = solver::Judge(problem, set.routes);
        ASSERT_TRUE(verdict.ok) << verdict.reason;
        EXPECT_EQ(verdict.total, set.nTotal);
        std::vector<int> sorted = set.order;
        std::sort(sorted.begin(), sorted.end());
        for (int car = 0; car < problem.CarCount(); ++car) EXPECT_EQ(sorted[static_cast<size_t>(car)], car);
        orders.insert(set.order);
        solver::CReservations before(problem);
        for (int car : set.order) {
            solver::Route earliest;
            ASSERT_TRUE(planner.Plan(car, before, earliest));
            EXPECT_EQ(earliest.size(), set.routes[static_cast<size_t>(car)].size()) << "car " << car;
            before.Add(set.routes[static_cast<size_t>(car)]);
        }
    }
    EXPECT_EQ(orders.size(), sets.size());
    EXPECT_GT(TotalSpread(sets), 0) << "random orders give sets of different totals on a crowd";
}

}  // namespace

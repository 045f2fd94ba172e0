// Planning one car at a time through space and time: the table of roads already taken in each step, the
// earliest-arrival search for one car against it, and the re-planning moves both solvers build on.
#ifndef SOLVER_PLANNER_H
#define SOLVER_PLANNER_H

#include "solver/Problem.h"

#include <cstdint>
#include <random>
#include <vector>

namespace solver {

// How many random car orders the shared start plans: Evarin's first population, and the orders Dorvik
// and the climber take the best of.
constexpr int kStartingOrders = 24;

// Draws that come out the same in every build: the standard distributions may differ between libraries
// and between 32- and 64-bit builds, the Mersenne twister's own numbers do not. Uniform in 0 .. nBound - 1;
// nBound must be positive.
int Draw(std::mt19937& random, int nBound);
// True with nPercent percent chance.
bool Chance(std::mt19937& random, int nPercent);
// A uniformly random permutation of the items, by Draw.
void Shuffle(std::vector<int>& items, std::mt19937& random);

// A car order and the routes planned from it car after car, with their total.
struct StartingSet {
    std::vector<int> order;
    Routes routes;
    long nTotal = 0;
};

// How many cars use each road in each direction in each step.
class CReservations {
public:
    explicit CReservations(const Problem& problem);

    bool IsFree(int node, int dir, int step) const { return m_load[Index(node, dir, step)] < kRoadCapacity; }
    int Load(int node, int dir, int step) const { return m_load[Index(node, dir, step)]; }
    // The first step from step to nLast in which the road is free, -1 when there is none.
    int FirstFree(int node, int dir, int step, int nLast) const
    {
        const std::uint8_t* pLoad = &m_load[Index(node, dir, 0)];
        for (; step <= nLast; ++step) {
            if (pLoad[static_cast<size_t>(step) * kDirections] < kRoadCapacity) return step;
        }
        return -1;
    }
    // The routes must obey the moves rule (each step a wait or one road).
    void Add(const Route& route);
    void Remove(const Route& route);
    // True when no road is taken, as between the planning moves.
    bool IsEmpty() const;

private:
    // A node's four roads in one step lie side by side, and its steps one after another.
    size_t Index(int node, int dir, int step) const
    {
        return (static_cast<size_t>(node - 1) * kRouteSteps + static_cast<size_t>(step)) * kDirections + static_cast<size_t>(dir);
    }
    void Change(const Route& route, int delta);

    const Problem& m_problem;
    std::vector<std::uint8_t> m_load;
    std::vector<std::uint8_t> m_directionOf;  // the road's direction by the node numbers' difference, from -nColumns
};

// The direction of the road that a route takes from node `from` to node `to` on a grid of nColumns
// columns; `to` must be a grid neighbour of `from` (as in every route that obeys the moves rule), found
// from the node numbers alone. A wait (`to` == `from`) gives kLeft.
inline int RoadDirection(int nColumns, int from, int to)
{
    static_assert(kUp == 0 && kRight == 1 && kDown == 2 && kLeft == 3, "the directions in the node file's order");
    const int nDifference = to - from;
    // Up or down before right or left: in a single column the next node is the one below.
    const int bVertical = nDifference == nColumns || nDifference == -nColumns;
    const int bForward = nDifference > 0;
    return bVertical ? 2 * bForward : 3 - 2 * bForward;
}

// The earliest-arrival route of one car against the roads others have taken. Nodes hold any number of
// cars, so a car that reaches a node sooner can do all that a later one can (it waits); the search is
// therefore over nodes and their earliest arrivals (an A* with the road distance to the goal as its
// estimate, each road taken in the first step it is free), not over every node at every step.
class CPlanner {
public:
    explicit CPlanner(const Problem& problem);

    // The car's shortest distance, -1 when it cannot reach its goal.
    int Distance(int car) const { return m_distance[static_cast<size_t>(car)]; }
    // False when every car can arrive by the last step if alone.
    bool AnyCarTooFar() const;
    // The route of car that arrives first without a road over its capacity; false when it cannot arrive
    // by the last step. With pRandom, equally good routes are chosen among at random.
    bool Plan(int car, const CReservations& reserved, Route& route, std::mt19937* pRandom = nullptr);
    // The single-car plans made so far (calls of Plan): the searches' effort in a unit that does not depend
    // on the machine.
    std::int64_t Plans() const { return m_nPlans; }

private:
    // What the current search knows of a node.
    struct Mark {
        std::uint32_t nReached = 0;  // the search that reached it
        int nArrival = 0;            // its earliest arrival so far
        int nFrom = 0;               // the node it was reached from
    };

    void Trace(int start, int goal, Route& route) const;

    const Problem& m_problem;
    std::vector<int> m_distance;
    std::vector<std::vector<int>> m_distanceTo;  // per car: steps from every node to its goal
    std::vector<Mark> m_marks;                   // per node
    std::uint32_t m_nSearch = 0;
    std::int64_t m_nPlans = 0;  // 64 bits: a long run of the 32-bit programs passes 2^31
    // The open nodes by estimate: one stack per estimate, each entry a node packed with its arrival in the
    // high bits, so that a stack sorted once holds its latest arrivals on top.
    std::vector<std::vector<std::uint32_t>> m_open;
};

// The moves both solvers make on whole route sets: planning cars in an order, and taking some cars' routes
// out and planning them again against the rest. The reservation table is empty between calls; a second one
// keeps the roads of the set last re-planned or cascaded.
class CRouteBuilder {
public:
    CRouteBuilder(const Problem& problem, std::uint32_t nSeed);

    const Problem& GetProblem() const { return m_problem; }
    std::mt19937& Random() { return m_random; }
    CPlanner& Planner() { return m_planner; }
    const CPlanner& Planner() const { return m_planner; }

    // Plans the cars one after another in this order, each against those before it. When a car cannot
    // arrive in time it is moved to the front and the planning starts over; false when that fails too.
    bool PlanInOrder(std::vector<int>& order, Routes& routes);
    // Takes the routes of the given cars out and plans them again in that order against all others.
    // False, with the routes unchanged, when one of them cannot arrive in time.
    bool Replan(Routes& routes, const std::vector<int>& cars);
    // Cars that arrive later than their shortest distance.
    std::vector<int> DelayedCars(const Routes& routes) const;
    // The cars whose roads stand in the way of car's unhindered route, in car order.
    std::vector<int> Blockers(const Routes& routes, int car);
    // The shared start of every search: nCount random car orders, each planned car after car
    // (PlanInOrder, so a car that cannot arrive moves to the front of its order), and nothing more. Orders
    // that cannot be planned are left out; empty when the problem has no solution.
    std::vector<StartingSet> StartingSets(int nCount);
    // The index of the set with the lowest total, the first of equals; the sets must not be empty.
    static size_t BestOf(const std::vector<StartingSet>& sets);
    // The best of the kStartingOrders starting sets (BestOf of StartingSets), where a search of one set
    // starts; false, with routes and nTotal unchanged, when the problem has no solution.
    bool BestStartingSet(Routes& routes, long& nTotal);
    // A move that lets a car go first: its route and those of its blockers are planned again, it before
    // them. False, with the routes unchanged, when one of them cannot arrive in time.
    bool PlanFirst(Routes& routes, int car);
    // A move that lets cars go first and pushes the rest back as far as needed: the given cars, then every
    // car whose route now runs into one planned before it, are planned again, each against those planned
    // before it. The cars it leaves alone keep their routes.
    bool Cascade(Routes& routes, const std::vector<int>& first);
    // A move on a few cars: car (if not -1) and nOthers random others planned again in a random order.
    bool ReplanSome(Routes& routes, int car, int nOthers);
    // A move on the cars near a spot where car waits (or a spot on its way): those within a few roads and
    // steps of it are planned again in a random order.
    bool ReplanNear(Routes& routes, int car);
    // The cars of that move, car among them, in the random order it plans them in.
    std::vector<int> NearCars(const Routes& routes, int car);
    // One of the moves above, drawn at random, made for car (-1: for a random car).
    bool Move(Routes& routes, int car);
    // The crossing of two sets: the child keeps a's route of every car with fromB 0 and b's route of every
    // car with fromB 1 that fits beside those (taken in the given order); the cars left are planned anew
    // in that order against all the kept ones. False, with child unchanged, when one cannot arrive in time.
    bool Combine(const Routes& a, const Routes& b, const std::vector<char>& fromB, const std::vector<int>& order, Routes& child);
    // True when the route uses no road that the reservation table has full at that step.
    bool Fits(const Route& route) const;

private:
    // Brings m_held to the roads of routes, entering only the routes that differ from m_heldRoutes.
    void Hold(const Routes& routes);

    const Problem& m_problem;
    CPlanner m_planner;
    CReservations m_reserved;
    // The roads of the set that Replan or Cascade worked on last (as it left it), which the next one mostly
    // repeats; within a cascade, those of the cars it has not reached.
    CReservations m_held;
    Routes m_heldRoutes;
    std::vector<int> m_overloads;  // Cascade's scratch: the steps in which a new route overloads a road
    std::vector<int> m_state;      // Cascade's scratch: per car, whether it is left, queued or planned
    std::vector<int> m_queue;      // Cascade's scratch: the cars to plan, in order
    Routes m_cascaded;             // Cascade's scratch: the routes planned
    std::vector<int> m_cars;       // ReplanSome's scratch: the cars it plans
    std::vector<int> m_lastOf;  // Replan's scratch: per car, where it comes last in the cars planned
    Routes m_planned;           // Replan's scratch: the routes planned
    std::mt19937 m_random;
};

}  // namespace solver

#endif

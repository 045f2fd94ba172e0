// Space-time planning of single cars against taken roads, and the re-planning moves on route sets.
#include "solver/Planner.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <numeric>

namespace solver {

namespace {

// Shares of the moves; the rest plan a car and a few random others anew, which finds the most for its
// cost. The cascade is the dearest move and is only needed now and then.
// In percent.
constexpr int kPlanFirstRate = 10;
constexpr int kCascadeRate = 5;
constexpr int kNearRate = 15;
// The most random others planned anew with a car.
constexpr int kMostOthers = 8;
// How far a spot's neighbourhood reaches, in roads and in steps, and how many cars it holds at most.
constexpr int kNearRoads = 2;
constexpr int kNearSteps = 3;
constexpr int kNearCars = 8;

// Every order of the four directions, for trying a state's roads in a random one.
constexpr int kOrderCount = 24;
constexpr int kOrders[kOrderCount][kDirections] = {
    {0, 1, 2, 3}, {0, 1, 3, 2}, {0, 2, 1, 3}, {0, 2, 3, 1}, {0, 3, 1, 2}, {0, 3, 2, 1},
    {1, 0, 2, 3}, {1, 0, 3, 2}, {1, 2, 0, 3}, {1, 2, 3, 0}, {1, 3, 0, 2}, {1, 3, 2, 0},
    {2, 0, 1, 3}, {2, 0, 3, 1}, {2, 1, 0, 3}, {2, 1, 3, 0}, {2, 3, 0, 1}, {2, 3, 1, 0},
    {3, 0, 1, 2}, {3, 0, 2, 1}, {3, 1, 0, 2}, {3, 1, 2, 0}, {3, 2, 0, 1}, {3, 2, 1, 0},
};

}  // namespace

int Draw(std::mt19937& random, int nBound)
{
    // Rejection keeps the draw uniform: values in the last partial block of nBound are drawn again.
    const std::uint32_t nRange = static_cast<std::uint32_t>(nBound);
    const std::uint32_t nLimit = 0xFFFFFFFFu - 0xFFFFFFFFu % nRange;
    std::uint32_t nValue;
    do {
        nValue = static_cast<std::uint32_t>(random());
    } while (nValue >= nLimit);
    return static_cast<int>(nValue % nRange);
}

bool Chance(std::mt19937& random, int nPercent) { return Draw(random, 100) < nPercent; }

void Shuffle(std::vector<int>& items, std::mt19937& random)
{
    for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[static_cast<size_t>(Draw(random, static_cast<int>(i)))]);
}

CReservations::CReservations(const Problem& problem)
    : m_problem(problem),
      m_load(static_cast<size_t>(problem.NodeCount()) * kDirections * kRouteSteps, 0),
      m_directionOf(2 * static_cast<size_t>(problem.nColumns) + 1, 0)
{
    for (int nDifference = -problem.nColumns; nDifference <= problem.nColumns; ++nDifference) {
        m_directionOf[static_cast<size_t>(nDifference + problem.nColumns)] = static_cast<std::uint8_t>(RoadDirection(problem.nColumns, 0, nDifference));
    }
}

void CReservations::Change(const Route& route, int delta)
{
    const int* pNodes = route.data();
    const size_t nMoves = route.empty() ? 0 : route.size() - 1;
    const std::uint8_t* pDirectionOf = m_directionOf.data() + m_problem.nColumns;
    std::uint8_t* pLoad = m_load.data();
    for (size_t t = 0; t < nMoves; ++t) {
        const int from = pNodes[t];
        const int nDifference = pNodes[t + 1] - from;
        // A wait changes nothing: it adds 0 to one of its node's roads, which spares the loop a branch.
        std::uint8_t& nLoad = pLoad[Index(from, pDirectionOf[nDifference], static_cast<int>(t))];
        nLoad = static_cast<std::uint8_t>(nLoad + (nDifference != 0 ? delta : 0));
    }
}

void CReservations::Add(const Route& route) { Change(route, 1); }
void CReservations::Remove(const Route& route) { Change(route, -1); }

bool CReservations::IsEmpty() const
{
    return std::all_of(m_load.begin(), m_load.end(), [](std::uint8_t n) { return n == 0; });
}

CPlanner::CPlanner(const Problem& problem)
    : m_problem(problem),
      m_marks(static_cast<size_t>(problem.NodeCount())),
      m_open(static_cast<size_t>(kRouteSteps))
{
    // Cars often share a goal; one distance table per goal is enough.
    std::vector<int> tableOfGoal(static_cast<size_t>(problem.NodeCount()) + 1, -1);
    std::vector<std::vector<int>> tables;
    for (const CarTrip& car : problem.cars) {
        int& nTable = tableOfGoal[static_cast<size_t>(car.goal)];
        if (nTable < 0) {
            nTable = static_cast<int>(tables.size());
            tables.push_back(DistancesTo(problem, car.goal));
        }
        m_distanceTo.push_back(tables[static_cast<size_t>(nTable)]);
        m_distance.push_back(m_distanceTo.back()[static_cast<size_t>(car.start - 1)]);
    }
}

bool CPlanner::AnyCarTooFar() const
{
    return std::any_of(m_distance.begin(), m_distance.end(), [](int d) { return d < 0 || d > kRouteSteps - 1; });
}

void CPlanner::Trace(int start, int goal, Route& route) const
{
    route.resize(static_cast<size_t>(m_marks[static_cast<size_t>(goal - 1)].nArrival) + 1);
    int node = goal;
    while (node != start) {
        const Mark& mark = m_marks[static_cast<size_t>(node - 1)];
        const int from = mark.nFrom;
        // The car waits on the node it came from from its arrival there until it takes the road.
        const int nLeft = mark.nArrival - 1;
        route[static_cast<size_t>(mark.nArrival)] = node;
        for (int step = m_marks[static_cast<size_t>(from - 1)].nArrival; step <= nLeft; ++step) route[static_cast<size_t>(step)] = from;
        node = from;
    }
}

bool CPlanner::Plan(int car, const CReservations& reserved, Route& route, std::mt19937* pRandom)
{
    const CarTrip& trip = m_problem.cars[static_cast<size_t>(car)];
    const std::vector<int>& toGoal = m_distanceTo[static_cast<size_t>(car)];
    ++m_nPlans;
    route.clear();
    if (Distance(car) < 0 || Distance(car) > kRouteSteps - 1) return false;
    if (trip.start == trip.goal) {
        route.push_back(trip.start);
        return true;
    }
    // A new search number marks every node unreached at once; only when the numbers run out are the marks
    // cleared.
    if (m_nSearch == std::numeric_limits<std::uint32_t>::max()) {
        std::fill(m_marks.begin(), m_marks.end(), Mark());
        m_nSearch = 0;
    }
    const std::uint32_t nSearch = ++m_nSearch;
    const int nLast = kRouteSteps - 1;
    const int nGoal = trip.goal;
    // Equally good nodes are taken in an order drawn once per search from the caller's generator and then
    // from a linear congruential sequence on it, which is cheap and the same in every build.
    std::uint32_t nDraw = pRandom ? static_cast<std::uint32_t>((*pRandom)()) : 0u;
    auto draw = [&nDraw]() {
        nDraw = nDraw * 1664525u + 1013904223u;
        return nDraw;
    };
    auto entry = [](int nArrival, std::uint32_t nTie, int node) {
        return (static_cast<std::uint32_t>(nArrival) << 24) | ((nTie >> 18) << 10) | static_cast<std::uint32_t>(node - 1);
    };

    // One order of the four directions for the whole search, so that equally early routes lean the same
    // way at every node: on the crossing instances this did at least as well per second as an order drawn
    // at every node, and it costs less.
    const int* pOrder = kOrders[pRandom ? ((draw() >> 16) * kOrderCount) >> 16 : 0];
    const std::array<int, kDirections>* pNeighbours = m_problem.neighbours.data();
    const int* pToGoal = toGoal.data();
    Mark* pMarks = m_marks.data();
    const int nStartF = pToGoal[trip.start - 1];
    Mark& start = pMarks[trip.start - 1];
    start.nReached = nSearch;
    start.nArrival = 0;
    start.nFrom = 0;
    m_open[static_cast<size_t>(nStartF)].push_back(entry(0, 0, trip.start));
    int nTopF = nStartF;
    // Estimates never fall along a route, so the stacks are taken lowest estimate first. A node's
    // successors of the same estimate arrive one step later than any node on its stack, so a stack sorted
    // when its turn comes stays sorted: the latest arrival, the nearest to its goal, comes off first.
    for (int nF = nStartF; nF <= nTopF; ++nF) {
        std::vector<std::uint32_t>& open = m_open[static_cast<size_t>(nF)];
        if (open.size() > 1) std::sort(open.begin(), open.end());
        while (!open.empty()) {
            const std::uint32_t nEntry = open.back();
            open.pop_back();
            const int node = static_cast<int>(nEntry & 0x3FFu) + 1;
            Mark& mark = pMarks[node - 1];
            // A node reached sooner since this entry was made has been taken already; once taken, a node
            // is not reached sooner again (the estimate never falls along a road).
            if (static_cast<int>(nEntry >> 24) != mark.nArrival) continue;
            const int nArrival = mark.nArrival;
            const int nFrom = mark.nFrom;
            if (node == nGoal) {
                Trace(trip.start, nGoal, route);
                for (int g = nF; g <= nTopF; ++g) m_open[static_cast<size_t>(g)].clear();
                return true;
            }
            const std::array<int, kDirections>& neighbours = pNeighbours[node - 1];
            for (int k = 0; k < kDirections; ++k) {
                const int dir = pOrder[k];
                const int next = neighbours[static_cast<size_t>(dir)];
                // The node it came from was reached sooner than it can be again.
                if (next == 0 || next == nFrom) continue;
                const int nToGoal = pToGoal[next - 1];
                // Leaving in step nLeft, the car arrives next door in step nLeft + 1.
                const int nLeft = reserved.FirstFree(node, dir, nArrival, nLast - 1 - nToGoal);
                if (nLeft < 0) continue;
                Mark& reached = pMarks[next - 1];
                if (reached.nReached == nSearch && reached.nArrival <= nLeft + 1) continue;
                reached.nReached = nSearch;
                reached.nArrival = nLeft + 1;
                reached.nFrom = node;
                const int nNextF = nLeft + 1 + nToGoal;
                if (next == nGoal && nNextF == nF) {
                    // The goal is reached at the estimate being taken, which no open node can beat.
                    Trace(trip.start, nGoal, route);
                    for (int g = nF; g <= nTopF; ++g) m_open[static_cast<size_t>(g)].clear();
                    return true;
                }
                m_open[static_cast<size_t>(nNextF)].push_back(entry(nLeft + 1, draw(), next));
                nTopF = std::max(nTopF, nNextF);
            }
        }
    }
    return false;
}

CRouteBuilder::CRouteBuilder(const Problem& problem, std::uint32_t nSeed)
    : m_problem(problem), m_planner(problem), m_reserved(problem), m_held(problem), m_random(nSeed)
{
}

bool CRouteBuilder::PlanInOrder(std::vector<int>& order, Routes& routes)
{
    Routes planned(static_cast<size_t>(m_problem.CarCount()));
    for (int attempt = 0; attempt <= m_problem.CarCount(); ++attempt) {
        int nFailed = -1;
        for (int car : order) {
            Route& route = planned[static_cast<size_t>(car)];
            if (!m_planner.Plan(car, m_reserved, route, &m_random)) {
                nFailed = car;
                break;
            }
            m_reserved.Add(route);
        }
        for (int car : order) {
            if (car == nFailed) break;
            m_reserved.Remove(planned[static_cast<size_t>(car)]);
        }
        if (nFailed < 0) {
            routes = std::move(planned);
            return true;
        }
        order.erase(std::find(order.begin(), order.end(), nFailed));
        order.insert(order.begin(), nFailed);
    }
    return false;
}

void CRouteBuilder::Hold(const Routes& routes)
{
    if (m_heldRoutes.size() != routes.size()) {
        for (const Route& route : m_heldRoutes) m_held.Remove(route);
        m_heldRoutes.assign(routes.size(), Route());
    }
    for (size_t i = 0; i < routes.size(); ++i) {
        if (m_heldRoutes[i] == routes[i]) continue;
        m_held.Remove(m_heldRoutes[i]);
        m_held.Add(routes[i]);
        m_heldRoutes[i] = routes[i];
    }
}

bool CRouteBuilder::Replan(Routes& routes, const std::vector<int>& cars)
{
    // The table of the set last re-planned is kept, so only the routes that differ from it are entered.
    Hold(routes);
    // Where a car is named twice, its last plan is the one it keeps.
    m_lastOf.assign(routes.size(), -1);
    for (size_t k = 0; k < cars.size(); ++k) {
        const size_t car = static_cast<size_t>(cars[k]);
        if (m_lastOf[car] < 0) m_held.Remove(routes[car]);
        m_lastOf[car] = static_cast<int>(k);
    }
    if (m_planned.size() < cars.size()) m_planned.resize(cars.size());
    size_t nDone = 0;
    for (; nDone < cars.size(); ++nDone) {
        if (!m_planner.Plan(cars[nDone], m_held, m_planned[nDone], &m_random)) break;
        m_held.Add(m_planned[nDone]);
    }
    if (nDone < cars.size()) {
        for (size_t k = 0; k < nDone; ++k) m_held.Remove(m_planned[k]);
        for (size_t k = 0; k < cars.size(); ++k) {
            const size_t car = static_cast<size_t>(cars[k]);
            if (m_lastOf[car] == static_cast<int>(k)) m_held.Add(routes[car]);
        }
        return false;
    }
    for (size_t k = 0; k < cars.size(); ++k) {
        const size_t car = static_cast<size_t>(cars[k]);
        if (m_lastOf[car] != static_cast<int>(k)) {
            m_held.Remove(m_planned[k]);
            continue;
        }
        m_heldRoutes[car] = m_planned[k];
        routes[car].swap(m_planned[k]);
    }
    return true;
}

std::vector<int> CRouteBuilder::DelayedCars(const Routes& routes) const
{
    std::vector<int> cars;
    for (int car = 0; car < m_problem.CarCount(); ++car) {
        if (static_cast<int>(routes[static_cast<size_t>(car)].size()) - 1 > m_planner.Distance(car)) cars.push_back(car);
    }
    return cars;
}

std::vector<int> CRouteBuilder::Blockers(const Routes& routes, int car)
{
    // The car's route when the roads are all free, then every other car on one of its roads at that step.
    Route free;
    if (!m_planner.Plan(car, m_reserved, free, &m_random)) return {};
    // A road carries one car a step, so a car is in the way where it takes one of those roads at that step.
    static_assert(kRoadCapacity == 1, "a blocker shares a road with the free route");
    std::vector<int> blockers;
    for (int other = 0; other < m_problem.CarCount(); ++other) {
        if (other == car) continue;
        const Route& route = routes[static_cast<size_t>(other)];
        const size_t nSteps = std::min(route.size(), free.size());
        for (size_t t = 0; t + 1 < nSteps; ++t) {
            if (route[t] == free[t] && route[t + 1] == free[t + 1] && free[t] != free[t + 1]) {
                blockers.push_back(other);
                break;
            }
        }
    }
    return blockers;
}

std::vector<StartingSet> CRouteBuilder::StartingSets(int nCount)
{
    std::vector<StartingSet> sets;
    if (m_planner.AnyCarTooFar()) return sets;
    std::vector<int> order(static_cast<size_t>(m_problem.CarCount()));
    std::iota(order.begin(), order.end(), 0);
    for (int k = 0; k < nCount; ++k) {
        Shuffle(order, m_random);
        StartingSet set;
        set.order = order;
        if (!PlanInOrder(set.order, set.routes)) continue;
        set.nTotal = 0;
        for (const Route& route : set.routes) set.nTotal += static_cast<long>(route.size()) - 1;
        sets.push_back(std::move(set));
    }
    return sets;
}

size_t CRouteBuilder::BestOf(const std::vector<StartingSet>& sets)
{
    size_t nBest = 0;
    for (size_t i = 1; i < sets.size(); ++i) {
        if (sets[i].nTotal < sets[nBest].nTotal) nBest = i;
    }
    return nBest;
}

bool CRouteBuilder::BestStartingSet(Routes& routes, long& nTotal)
{
    std::vector<StartingSet> sets = StartingSets(kStartingOrders);
    if (sets.empty()) return false;
    StartingSet& best = sets[BestOf(sets)];
    routes = std::move(best.routes);
    nTotal = best.nTotal;
    return true;
}

bool CRouteBuilder::PlanFirst(Routes& routes, int car)
{
    std::vector<int> cars = Blockers(routes, car);
    Shuffle(cars, m_random);
    cars.insert(cars.begin(), car);
    return Replan(routes, cars);
}

bool CRouteBuilder::Cascade(Routes& routes, const std::vector<int>& first)
{
    enum { kLeft, kQueued, kPlanned };
    std::vector<int>& state = m_state;
    state.assign(routes.size(), kLeft);
    std::vector<int>& queue = m_queue;
    queue.clear();
    // The cars planned so far are in m_reserved, those not reached in m_held.
    Hold(routes);
    for (int car : first) {
        if (state[static_cast<size_t>(car)] != kLeft) continue;
        state[static_cast<size_t>(car)] = kQueued;
        queue.push_back(car);
        m_held.Remove(routes[static_cast<size_t>(car)]);
    }
    Routes& planned = m_cascaded;
    planned.resize(routes.size());
    bool bOk = true;
    for (size_t nNext = 0; nNext < queue.size(); ++nNext) {
        const int car = queue[nNext];
        Route& route = planned[static_cast<size_t>(car)];
        if (!m_planner.Plan(car, m_reserved, route, &m_random)) {
            bOk = false;
            break;
        }
        m_reserved.Add(route);
        state[static_cast<size_t>(car)] = kPlanned;
        // Only the roads of the route just planned can now carry too many cars.
        m_overloads.clear();
        for (size_t t = 0; t + 1 < route.size(); ++t) {
            if (route[t] == route[t + 1]) continue;
            const int dir = RoadDirection(m_problem.nColumns, route[t], route[t + 1]);
            if (m_reserved.Load(route[t], dir, static_cast<int>(t)) + m_held.Load(route[t], dir, static_cast<int>(t)) > kRoadCapacity) {
                m_overloads.push_back(static_cast<int>(t));
            }
        }
        const size_t nBefore = queue.size();
        if (!m_overloads.empty()) {
            for (int other = 0; other < m_problem.CarCount(); ++other) {
                if (state[static_cast<size_t>(other)] != kLeft) continue;
                const Route& old = routes[static_cast<size_t>(other)];
                for (int step : m_overloads) {
                    const size_t t = static_cast<size_t>(step);
                    if (t + 1 >= old.size() || old[t] != route[t] || old[t + 1] != route[t + 1]) continue;
                    const int dir = RoadDirection(m_problem.nColumns, route[t], route[t + 1]);
                    if (m_reserved.Load(route[t], dir, step) + m_held.Load(route[t], dir, step) > kRoadCapacity) {
                        m_held.Remove(old);
                        state[static_cast<size_t>(other)] = kQueued;
                        queue.push_back(other);
                        break;
                    }
                }
            }
        }
        // Cars pushed back by the same car have no order of their own.
        for (size_t i = queue.size(); i > nBefore + 1; --i) {
            std::swap(queue[i - 1], queue[nBefore + static_cast<size_t>(Draw(m_random, static_cast<int>(i - nBefore)))]);
        }
    }
    for (size_t i = 0; i < routes.size(); ++i) {
        if (state[i] == kPlanned) m_reserved.Remove(planned[i]);
    }
    if (!bOk) {
        for (size_t i = 0; i < routes.size(); ++i) {
            if (state[i] != kLeft) m_held.Add(routes[i]);
        }
        return false;
    }
    for (size_t i = 0; i < routes.size(); ++i) {
        if (state[i] != kPlanned) continue;
        m_held.Add(planned[i]);
        m_heldRoutes[i] = planned[i];
        routes[i].swap(planned[i]);
    }
    return true;
}

bool CRouteBuilder::ReplanSome(Routes& routes, int car, int nOthers)
{
    std::vector<int>& others = m_cars;
    others.clear();
    for (int i = 0; i < m_problem.CarCount(); ++i) {
        if (i != car) others.push_back(i);
    }
    Shuffle(others, m_random);
    others.resize(std::min(others.size(), static_cast<size_t>(std::max(nOthers, 0))));
    if (car >= 0) others.push_back(car);
    Shuffle(others, m_random);
    return Replan(routes, others);
}

std::vector<int> CRouteBuilder::NearCars(const Routes& routes, int car)
{
    const Route& own = routes[static_cast<size_t>(car)];
    std::vector<int> waits;
    for (size_t t = 0; t + 1 < own.size(); ++t) {
        if (own[t] == own[t + 1]) waits.push_back(static_cast<int>(t));
    }
    const int nSpot = waits.empty() ? Draw(m_random, static_cast<int>(own.size()))
                                    : waits[static_cast<size_t>(Draw(m_random, static_cast<int>(waits.size())))];
    const int node = own[static_cast<size_t>(nSpot)];
    std::vector<int> near;
    for (int other = 0; other < m_problem.CarCount(); ++other) {
        if (other == car) continue;
        const Route& route = routes[static_cast<size_t>(other)];
        const int nLast = std::min(static_cast<int>(route.size()) - 1, nSpot + kNearSteps);
        for (int t = std::max(0, nSpot - kNearSteps); t <= nLast; ++t) {
            const int n = route[static_cast<size_t>(t)];
            if (std::abs(m_problem.ColumnOf(n) - m_problem.ColumnOf(node)) + std::abs(m_problem.RowOf(n) - m_problem.RowOf(node)) <= kNearRoads) {
                near.push_back(other);
                break;
            }
        }
    }
    Shuffle(near, m_random);
    if (near.size() > kNearCars - 1) near.resize(kNearCars - 1);
    near.push_back(car);
    Shuffle(near, m_random);
    return near;
}

bool CRouteBuilder::ReplanNear(Routes& routes, int car) { return Replan(routes, NearCars(routes, car)); }

bool CRouteBuilder::Move(Routes& routes, int car)
{
    if (car < 0) car = Draw(m_random, m_problem.CarCount());
    const int nDraw = Draw(m_random, 100);
    if (nDraw < kPlanFirstRate) return PlanFirst(routes, car);
    if (nDraw < kPlanFirstRate + kCascadeRate) return Cascade(routes, {car});
    if (nDraw < kPlanFirstRate + kCascadeRate + kNearRate) return ReplanNear(routes, car);
    return ReplanSome(routes, car, 1 + Draw(m_random, kMostOthers));
}

}  // namespace solver

namespace solver {

bool CRouteBuilder::Fits(const Route& route) const
{
    for (size_t t = 0; t + 1 < route.size(); ++t) {
        if (route[t] == route[t + 1]) continue;
        if (!m_reserved.IsFree(route[t], RoadDirection(m_problem.nColumns, route[t], route[t + 1]), static_cast<int>(t))) return false;
    }
    return true;
}

bool CRouteBuilder::Combine(const Routes& a, const Routes& b, const std::vector<char>& fromB, const std::vector<int>& order, Routes& child)
{
    Routes made(a.size());
    std::vector<char> bKept(a.size(), 0);
    for (size_t car = 0; car < a.size(); ++car) {
        if (fromB[car]) continue;
        made[car] = a[car];
        m_reserved.Add(made[car]);
        bKept[car] = 1;
    }
    for (int car : order) {
        const size_t c = static_cast<size_t>(car);
        if (!fromB[c] || !Fits(b[c])) continue;
        made[c] = b[c];
        m_reserved.Add(made[c]);
        bKept[c] = 1;
    }
    std::vector<int> planned;
    bool bOk = true;
    for (int car : order) {
        const size_t c = static_cast<size_t>(car);
        if (bKept[c]) continue;
        if (!m_planner.Plan(car, m_reserved, made[c], &m_random)) {
            bOk = false;
            break;
        }
        m_reserved.Add(made[c]);
        planned.push_back(car);
    }
    for (size_t car = 0; car < a.size(); ++car) {
        if (bKept[car]) m_reserved.Remove(made[car]);
    }
    for (int car : planned) m_reserved.Remove(made[static_cast<size_t>(car)]);
    if (!bOk) return false;
    child = std::move(made);
    return true;
}

}  // namespace solver

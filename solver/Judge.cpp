// The route judge: every rule of the routing problem checked on a whole set of routes.
#include "solver/Judge.h"

#include <map>
#include <tuple>

namespace solver {

namespace {

Verdict Refuse(const std::string& strReason)
{
    Verdict verdict;
    verdict.reason = strReason;
    return verdict;
}

std::string CarName(size_t i) { return "car " + std::to_string(i + 1); }

}  // namespace

long TotalTime(const Routes& routes)
{
    long nTotal = 0;
    for (const Route& route : routes) nTotal += static_cast<long>(route.size()) - 1;
    return nTotal;
}

Verdict Judge(const Problem& problem, const Routes& routes)
{
    if (routes.size() != problem.cars.size()) {
        return Refuse(std::to_string(routes.size()) + " routes for " + std::to_string(problem.cars.size()) + " cars");
    }
    // (from node, direction, departure step) -> cars on that road then.
    std::map<std::tuple<int, int, int>, int> load;
    for (size_t i = 0; i < routes.size(); ++i) {
        const Route& route = routes[i];
        const CarTrip& car = problem.cars[i];
        if (route.empty()) return Refuse(CarName(i) + " has no route");
        if (static_cast<int>(route.size()) > kRouteSteps) {
            return Refuse(CarName(i) + " arrives at step " + std::to_string(route.size() - 1) + ", after the last step");
        }
        if (route.front() != car.start) return Refuse(CarName(i) + " does not start on its start node");
        if (route.back() != car.goal) return Refuse(CarName(i) + " does not end on its goal");
        for (size_t t = 0; t + 1 < route.size(); ++t) {
            // A car leaves the network on reaching its goal, so its row cannot go on from there.
            if (route[t] == car.goal) return Refuse(CarName(i) + " reaches its goal at step " + std::to_string(t) + " before its route ends");
            if (route[t + 1] == route[t]) continue;
            const int dir = problem.DirectionOf(route[t], route[t + 1]);
            if (dir < 0) {
                return Refuse(CarName(i) + " goes from node " + std::to_string(route[t]) + " to node " +
                              std::to_string(route[t + 1]) + " at step " + std::to_string(t) + " without a road");
            }
            if (++load[std::make_tuple(route[t], dir, static_cast<int>(t))] > kRoadCapacity) {
                return Refuse(CarName(i) + " takes the road from node " + std::to_string(route[t]) + " to node " +
                              std::to_string(route[t + 1]) + " at step " + std::to_string(t) + " beyond its capacity");
            }
        }
    }
    Verdict verdict;
    verdict.ok = true;
    verdict.total = TotalTime(routes);
    return verdict;
}

}  // namespace solver

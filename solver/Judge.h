// The one checker of route sets: whether routes obey the problem's rules, and their total travel time.
#ifndef SOLVER_JUDGE_H
#define SOLVER_JUDGE_H

#include "solver/Problem.h"

#include <string>

namespace solver {

struct Verdict {
    bool ok = false;
    long total = 0;      // the sum of the cars' arrival steps when ok
    std::string reason;  // why not, naming the car and step, when not ok
};

// Accepts routes when there is one per car, each starts on its car's start at step 0, moves along one
// road or waits per step, reaches its goal only at its last entry, has at most kRouteSteps entries, and no
// road carries more than kRoadCapacity cars in one direction in one step.
Verdict Judge(const Problem& problem, const Routes& routes);

// The sum of the routes' arrival steps (entries minus one), without checking them.
long TotalTime(const Routes& routes);

}  // namespace solver

#endif

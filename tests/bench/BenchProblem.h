// The problem that both animation benchmarks replay (korvane-frame-bench on the fake, korvane-draw-bench
// through the real window layer): a 20 × 20 grid with 30 cars and long replays. The routes are seeded
// random walks along the grid's roads with waits (about one step in seven): a quarter of the rows fill all
// 200 steps, a quarter have 199 entries (so the replay's last step is 198), the rest 120 to 198 entries.
#ifndef TESTS_BENCH_BENCHPROBLEM_H
#define TESTS_BENCH_BENCHPROBLEM_H

#include "exchange/RouteTable.h"
#include "model/Node.h"

#include <random>

namespace benchproblem {

const int kColumns = 20;
const int kRows = 20;
const int kCars = 30;
const double kWaitChance = 0.15;

// A walk along the grid's roads from a random node: mostly moving on (not straight back where it came
// from while another road is there), sometimes waiting a step. nLength entries, then 0.
inline void Walk(std::mt19937& rng, const CNode* nodes, int row[kRouteSteps], int nLength)
{
    std::uniform_int_distribution<int> anyNode(1, kColumns * kRows);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    int cur = anyNode(rng);
    int from = 0;
    for (int t = 0; t < kRouteSteps; ++t) {
        if (t >= nLength) {
            row[t] = 0;
            continue;
        }
        if (t > 0 && chance(rng) >= kWaitChance) {
            const CNode& node = nodes[cur - 1];
            int ways[4];
            int nWays = 0;
            for (int n : {node.GetUp(), node.GetRight(), node.GetDown(), node.GetLeft()})
                if (n != 0 && n != from) ways[nWays++] = n;
            if (nWays == 0) ways[nWays++] = from; // a dead end: only back
            from = cur;
            cur = ways[std::uniform_int_distribution<int>(0, nWays - 1)(rng)];
        }
        row[t] = cur;
    }
}

// Rows of every length a solver gives: the full 200 steps, 199 (which sets the replay's last step to
// 198, since a full row has no end to count), and shorter ones whose cars arrive early.
inline int RouteLength(int nCar)
{
    switch (nCar % 4) {
    case 0: return kRouteSteps;
    case 1: return kRouteSteps - 1;
    default: return 120 + (nCar * 13) % 79;
    }
}

// The current and the best routes of the 30 cars on the grid of nodes; returns the steps the current
// cars travel in all.
inline int MakeRoutes(const CNode* nodes, int route[kRouteCars][kRouteSteps], int best[kRouteCars][kRouteSteps])
{
    std::mt19937 rng(20);
    int nTravelled = 0;
    for (int i = 0; i < kCars; ++i) {
        Walk(rng, nodes, route[i], RouteLength(i));
        Walk(rng, nodes, best[i], RouteLength(i + 1));
        nTravelled += RouteLength(i) - 1;
    }
    return nTravelled;
}

} // namespace benchproblem

#endif

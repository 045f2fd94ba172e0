// The sampler: the search of the test kind, as simple as a real search can be, so that every part of the
// program and of the build that serves a kind serves one more.
#ifndef SOLVER_SAMPLER_H
#define SOLVER_SAMPLER_H

#include "solver/Planner.h"
#include "solver/Solvers.h"

namespace solver {

// Starts from the best of the shared starting sets. Each generation plans the cars car after car in one
// more random order and keeps that set when it is better.
class CSampler : public CSearch {
public:
    CSampler(const Problem& problem, std::uint32_t nSeed);
    void Step() override;
    std::int64_t Plans() const override { return m_builder.Planner().Plans(); }

private:
    CRouteBuilder m_builder;
    Routes m_routes;
    long m_nTotal = 0;
};

}  // namespace solver

#endif

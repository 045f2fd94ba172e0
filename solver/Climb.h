// The hill-climbing baseline: one route set, improved by the shared moves alone.
#ifndef SOLVER_CLIMB_H
#define SOLVER_CLIMB_H

#include "solver/Planner.h"
#include "solver/Solvers.h"

namespace solver {

// Starts from the best of the shared starting sets. Each generation makes one of the shared moves
// (CRouteBuilder::Move) on a copy of the set, mostly for a car that arrives late, and keeps the copy when
// it is no worse. What the named searches do beyond it is measured against it.
class CClimb : public CSearch {
public:
    CClimb(const Problem& problem, std::uint32_t nSeed);
    void Step() override;
    std::int64_t Plans() const override { return m_builder.Planner().Plans(); }

private:
    CRouteBuilder m_builder;
    Routes m_routes;
    long m_nTotal = 0;
};

}  // namespace solver

#endif

// The hill climber: a move at a time, kept when it does no worse.
#include "solver/Climb.h"

#include "solver/Judge.h"

namespace solver {

namespace {

// Percent of moves made for a car that arrives late, when there is one.
constexpr int kDelayedRate = 70;

}  // namespace

CClimb::CClimb(const Problem& problem, std::uint32_t nSeed) : m_builder(problem, nSeed) {}

void CClimb::Step()
{
    if (!m_bSolvable) return;
    BeginGeneration();
    if (m_routes.empty()) {
        StartFromBestSet(m_builder, m_routes, m_nTotal);
        return;
    }
    std::mt19937& random = m_builder.Random();
    const std::vector<int> delayed = m_builder.DelayedCars(m_routes);
    int car = -1;
    if (!delayed.empty() && Chance(random, kDelayedRate)) car = delayed[static_cast<size_t>(Draw(random, static_cast<int>(delayed.size())))];
    Routes moved = m_routes;
    if (m_builder.Move(moved, car)) {
        const long nTotal = TotalTime(moved);
        if (nTotal <= m_nTotal) {
            m_routes = std::move(moved);
            m_nTotal = nTotal;
        }
    }
    Record(m_routes, m_nTotal, m_nTotal);
}

}  // namespace solver

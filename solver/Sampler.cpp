// The sampler: random car orders, planned car after car, the best kept.
#include "solver/Sampler.h"

#include "solver/Judge.h"

#include <numeric>

namespace solver {

CSampler::CSampler(const Problem& problem, std::uint32_t nSeed) : m_builder(problem, nSeed) {}

void CSampler::Step()
{
    if (!m_bSolvable) return;
    BeginGeneration();
    if (m_routes.empty()) {
        StartFromBestSet(m_builder, m_routes, m_nTotal);
        return;
    }
    std::vector<int> order(m_routes.size());
    std::iota(order.begin(), order.end(), 0);
    Shuffle(order, m_builder.Random());
    Routes sampled;
    if (m_builder.PlanInOrder(order, sampled)) {
        const long nTotal = TotalTime(sampled);
        Record(sampled, nTotal, nTotal);
        if (nTotal < m_nTotal) {
            m_routes = std::move(sampled);
            m_nTotal = nTotal;
        }
        return;
    }
    Record(m_routes, m_nTotal, m_nTotal);
}

}  // namespace solver

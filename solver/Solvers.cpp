// The common run interface of the solvers: bookkeeping of best and current sets, the wall-clock run and
// the route table conversion.
#include "solver/Solvers.h"

#include "solver/Evolution.h"
#include "solver/TabuSearch.h"

#include <chrono>

namespace solver {

bool ParseSolverKind(const std::string& strName, SolverKind& kind)
{
    if (strName == "evarin") {
        kind = SolverKind::kEvolution;
        return true;
    }
    if (strName == "dorvik") {
        kind = SolverKind::kTabu;
        return true;
    }
    return false;
}

const char* SolverName(SolverKind kind) { return kind == SolverKind::kEvolution ? "evarin" : "dorvik"; }

void CSearch::BeginGeneration()
{
    ++m_nGeneration;
    m_current.clear();
}

void CSearch::Record(const Routes& routes, long nTotal, long nAverage)
{
    m_current = routes;
    m_nCurrentTotal = nTotal;
    m_nAverageTotal = nAverage;
    if (!HasBest() || nTotal < m_nBestTotal) {
        m_best = routes;
        m_nBestTotal = nTotal;
        m_nBestGeneration = m_nGeneration;
    }
}

std::unique_ptr<CSearch> MakeSearch(SolverKind kind, const Problem& problem, std::uint32_t nSeed)
{
    if (kind == SolverKind::kEvolution) return std::make_unique<CEvolution>(problem, nSeed);
    return std::make_unique<CTabuSearch>(problem, nSeed);
}

Routes Solve(SolverKind kind, const Problem& problem, double dSeconds, std::uint32_t nSeed, int* pMsToFirst)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const Clock::time_point end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(dSeconds));
    auto elapsedMs = [&]() { return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count()); };
    std::unique_ptr<CSearch> search = MakeSearch(kind, problem, nSeed);
    if (pMsToFirst) *pMsToFirst = -1;
    do {
        search->Step();
        if (pMsToFirst && *pMsToFirst < 0 && search->HasBest()) *pMsToFirst = elapsedMs();
    } while (search->Solvable() && Clock::now() < end);
    return search->Solvable() ? search->Best() : Routes();
}

void RoutesToTable(const Routes& routes, int table[kRouteCars][kRouteSteps])
{
    for (int car = 0; car < kRouteCars; ++car) {
        for (int step = 0; step < kRouteSteps; ++step) {
            const bool bOn = car < static_cast<int>(routes.size()) && step < static_cast<int>(routes[static_cast<size_t>(car)].size());
            table[car][step] = bOn ? routes[static_cast<size_t>(car)][static_cast<size_t>(step)] : 0;
        }
    }
}

Routes RoutesFromTable(const int table[kRouteCars][kRouteSteps], int nCars)
{
    Routes routes;
    for (int car = 0; car < nCars && car < kRouteCars; ++car) {
        Route route;
        for (int step = 0; step < kRouteSteps && table[car][step] != 0; ++step) route.push_back(table[car][step]);
        routes.push_back(route);
    }
    return routes;
}

}  // namespace solver

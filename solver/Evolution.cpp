// The artificial-life solver: breeding, mutation and selection of route sets.
#include "solver/Evolution.h"

#include "solver/Judge.h"

#include <algorithm>

namespace solver {

namespace {

constexpr int kPopulation = 10;
constexpr int kChildren = 8;
// Share of children bred by crossing two parents' orders rather than mutating one parent's routes.
constexpr double kCrossoverRate = 0.15;
// Share of mutations that let a delayed car go first, when there is one.
constexpr double kGiveWayRate = 0.6;

}  // namespace

CEvolution::CEvolution(const Problem& problem, std::uint32_t nSeed)
    : m_problem(problem), m_builder(problem, nSeed)
{
}

void CEvolution::Populate()
{
    if (m_builder.Planner().AnyCarTooFar()) {
        m_bSolvable = false;
        return;
    }
    for (std::vector<int>& order : m_builder.StartingOrders(kPopulation)) {
        Individual individual;
        individual.order = order;
        if (!m_builder.PlanInOrder(individual.order, individual.routes)) continue;
        m_builder.Polish(individual.routes);
        individual.nTotal = TotalTime(individual.routes);
        m_population.push_back(std::move(individual));
    }
    if (m_population.empty()) {
        m_bSolvable = false;
        return;
    }
}

const CEvolution::Individual& CEvolution::Tournament()
{
    std::uniform_int_distribution<size_t> pick(0, m_population.size() - 1);
    const Individual& a = m_population[pick(m_builder.Random())];
    const Individual& b = m_population[pick(m_builder.Random())];
    return a.nTotal <= b.nTotal ? a : b;
}

std::vector<int> CEvolution::CrossOrders(const std::vector<int>& a, const std::vector<int>& b)
{
    // Order crossover: a slice of one parent in place, the other cars in the other parent's order.
    const size_t n = a.size();
    std::uniform_int_distribution<size_t> pick(0, n - 1);
    size_t nFirst = pick(m_builder.Random());
    size_t nLast = pick(m_builder.Random());
    if (nFirst > nLast) std::swap(nFirst, nLast);
    std::vector<int> child(n, -1);
    std::vector<char> bTaken(n, 0);
    for (size_t k = nFirst; k <= nLast; ++k) {
        child[k] = a[k];
        bTaken[static_cast<size_t>(a[k])] = 1;
    }
    size_t nNext = 0;
    for (int car : b) {
        if (bTaken[static_cast<size_t>(car)]) continue;
        while (child[nNext] >= 0) ++nNext;
        child[nNext] = car;
    }
    return child;
}

bool CEvolution::Breed(Individual& child)
{
    std::mt19937& random = m_builder.Random();
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    if (m_population.size() >= 2 && chance(random) < kCrossoverRate) {
        child.order = CrossOrders(Tournament().order, Tournament().order);
        if (!m_builder.PlanInOrder(child.order, child.routes)) return false;
        m_builder.Polish(child.routes);
    } else {
        child = Tournament();
        const std::vector<int> delayed = m_builder.DelayedCars(child.routes);
        int car = -1;
        if (!delayed.empty()) car = delayed[std::uniform_int_distribution<size_t>(0, delayed.size() - 1)(random)];
        bool bOk;
        if (car >= 0 && chance(random) < kGiveWayRate) {
            bOk = m_builder.PlanFirst(child.routes, car);
        } else {
            bOk = m_builder.ReplanSome(child.routes, chance(random) < 0.5 ? car : -1, std::uniform_int_distribution<int>(1, 4)(random));
        }
        if (!bOk) return false;
        // The genes drift with the car that was helped, so that crossovers carry it on.
        if (car >= 0) {
            auto it = std::find(child.order.begin(), child.order.end(), car);
            if (it != child.order.begin()) std::iter_swap(it, it - 1);
        }
    }
    child.nTotal = TotalTime(child.routes);
    return true;
}

void CEvolution::Step()
{
    if (!m_bSolvable) return;
    BeginGeneration();
    const Individual* pBest = nullptr;
    if (m_population.empty()) {
        Populate();
        if (!m_bSolvable) return;
        for (const Individual& individual : m_population) {
            if (!pBest || individual.nTotal < pBest->nTotal) pBest = &individual;
        }
    }
    Individual bestChild;
    bool bChild = false;
    if (!pBest) {
        for (int k = 0; k < kChildren; ++k) {
            Individual child;
            if (!Breed(child)) continue;
            if (!bChild || child.nTotal < bestChild.nTotal) {
                bestChild = child;
                bChild = true;
            }
            auto worst = std::max_element(m_population.begin(), m_population.end(),
                                          [](const Individual& a, const Individual& b) { return a.nTotal < b.nTotal; });
            if (child.nTotal <= worst->nTotal) *worst = std::move(child);
        }
        if (bChild) pBest = &bestChild;
    }
    long nSum = 0;
    for (const Individual& individual : m_population) nSum += individual.nTotal;
    const long nAverage = nSum / static_cast<long>(m_population.size());
    if (pBest) {
        Record(pBest->routes, pBest->nTotal, nAverage);
    } else {
        m_nAverageTotal = nAverage;
    }
}

}  // namespace solver

// The routing problem: building it from arrays or the node table, checking it, and its distance bounds.
#include "solver/Problem.h"

#include "model/Node.h"

#include <zlib.h>

#include <cstdio>
#include <deque>

namespace solver {

namespace {

int Opposite(int dir) { return (dir + 2) % kDirections; }

}  // namespace

int Problem::DirectionOf(int from, int to) const
{
    if (!IsNode(from) || !IsNode(to)) return -1;
    for (int dir = 0; dir < kDirections; ++dir) {
        if (Neighbour(from, dir) == to) return dir;
    }
    return -1;
}

void Problem::RemoveRoad(int a, int b)
{
    const int dir = DirectionOf(a, b);
    if (dir < 0) return;
    neighbours[static_cast<size_t>(a - 1)][static_cast<size_t>(dir)] = 0;
    neighbours[static_cast<size_t>(b - 1)][static_cast<size_t>(Opposite(dir))] = 0;
}

Problem MakeFullGrid(int nColumns, int nRows)
{
    Problem problem;
    if (nColumns < 1 || nRows < 1 || nColumns * nRows > kMaxNodes) return problem;
    problem.nColumns = nColumns;
    problem.nRows = nRows;
    problem.neighbours.resize(static_cast<size_t>(nColumns * nRows));
    for (int n = 1; n <= nColumns * nRows; ++n) {
        for (int dir = 0; dir < kDirections; ++dir) {
            problem.neighbours[static_cast<size_t>(n - 1)][static_cast<size_t>(dir)] = model::GridNeighbour(nColumns, nRows, n, dir);
        }
    }
    return problem;
}

std::string CheckProblem(const Problem& problem)
{
    const int nNodes = problem.NodeCount();
    if (problem.nColumns < 1 || problem.nRows < 1 || nNodes > kMaxNodes) return "the grid size is not one of 1 to 900 nodes";
    if (static_cast<int>(problem.neighbours.size()) != nNodes) return "the road table does not match the grid size";
    for (int n = 1; n <= nNodes; ++n) {
        for (int dir = 0; dir < kDirections; ++dir) {
            const int m = problem.Neighbour(n, dir);
            if (m == 0) continue;
            // A road that is not to the grid neighbour would let a car jump, and one recorded at one end
            // only would be usable in one direction.
            if (m != model::GridNeighbour(problem.nColumns, problem.nRows, n, dir) || problem.Neighbour(m, Opposite(dir)) != n) {
                return "node " + std::to_string(n) + " has a road that is not between neighbours at both ends";
            }
        }
    }
    if (problem.cars.empty()) return "there is no car";
    if (problem.CarCount() > kRouteCars) return "there are more than " + std::to_string(kRouteCars) + " cars";
    for (int i = 0; i < problem.CarCount(); ++i) {
        const CarTrip& car = problem.cars[static_cast<size_t>(i)];
        if (!problem.IsNode(car.start) || !problem.IsNode(car.goal)) {
            return "car " + std::to_string(i + 1) + " has a node outside the grid";
        }
    }
    return std::string();
}

bool BuildProblem(int nColumns, int nRows, const std::vector<std::array<int, kDirections>>& neighbours,
                  const std::vector<CarTrip>& cars, Problem& problem, std::string& strError)
{
    Problem built;
    built.nColumns = nColumns;
    built.nRows = nRows;
    built.neighbours = neighbours;
    built.cars = cars;
    strError = CheckProblem(built);
    if (!strError.empty()) return false;
    problem = std::move(built);
    return true;
}

bool BuildProblemFromNodes(const CNode* pNodes, int nColumns, int nRows, const std::vector<CarTrip>& cars,
                           Problem& problem, std::string& strError)
{
    if (nColumns < 1 || nRows < 1 || nColumns * nRows > kMaxNodes) {
        strError = "the grid size is not one of 1 to 900 nodes";
        return false;
    }
    std::vector<std::array<int, kDirections>> neighbours(static_cast<size_t>(nColumns * nRows));
    for (int n = 1; n <= nColumns * nRows; ++n) {
        const CNode& node = pNodes[n - 1];
        neighbours[static_cast<size_t>(n - 1)] = {node.GetUp(), node.GetRight(), node.GetDown(), node.GetLeft()};
    }
    return BuildProblem(nColumns, nRows, neighbours, cars, problem, strError);
}

std::string ProblemText(const Problem& problem)
{
    std::string strText = std::to_string(problem.nColumns) + " " + std::to_string(problem.nRows) + "\n";
    for (int n = 1; n <= problem.NodeCount(); ++n) {
        for (int dir = 0; dir < kDirections; ++dir) strText += (dir == 0 ? "" : " ") + std::to_string(problem.Neighbour(n, dir));
        strText += "\n";
    }
    for (const CarTrip& car : problem.cars) strText += std::to_string(car.start) + " " + std::to_string(car.goal) + "\n";
    return strText;
}

std::string ProblemHash(const Problem& problem)
{
    const std::string strText = ProblemText(problem);
    const uLong nCrc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(strText.data()), static_cast<uInt>(strText.size()));
    char szHash[9];
    std::snprintf(szHash, sizeof szHash, "%08lx", static_cast<unsigned long>(nCrc & 0xffffffffUL));
    return szHash;
}

std::vector<int> DistancesTo(const Problem& problem, int goal)
{
    std::vector<int> distance(static_cast<size_t>(problem.NodeCount()), -1);
    if (!problem.IsNode(goal)) return distance;
    // Roads carry both directions, so the distances to the goal are those from it.
    std::deque<int> queue;
    distance[static_cast<size_t>(goal - 1)] = 0;
    queue.push_back(goal);
    while (!queue.empty()) {
        const int n = queue.front();
        queue.pop_front();
        for (int dir = 0; dir < kDirections; ++dir) {
            const int m = problem.Neighbour(n, dir);
            if (m != 0 && distance[static_cast<size_t>(m - 1)] < 0) {
                distance[static_cast<size_t>(m - 1)] = distance[static_cast<size_t>(n - 1)] + 1;
                queue.push_back(m);
            }
        }
    }
    return distance;
}

std::vector<int> ShortestDistances(const Problem& problem)
{
    std::vector<int> result;
    for (const CarTrip& car : problem.cars) {
        const std::vector<int> distance = DistancesTo(problem, car.goal);
        result.push_back(problem.IsNode(car.start) ? distance[static_cast<size_t>(car.start - 1)] : -1);
    }
    return result;
}

long LowerBound(const Problem& problem)
{
    long nSum = 0;
    for (int d : ShortestDistances(problem)) {
        if (d < 0) return -1;
        nSum += d;
    }
    return nSum;
}

}  // namespace solver

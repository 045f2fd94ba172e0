// Reading a problem from node.dat and goal.dat with the program's own node file and start/goal file readers.
#include "solver/Problem.h"

#include "model/GoalFile.h"
#include "model/Node.h"
#include "model/NodeFile.h"
#include "base/File.h"

#include <vector>

namespace solver {

namespace {

bool ReadCars(const char* pszGoalPath, int nNodeCount, std::vector<CarTrip>& cars, std::string& strError)
{
    model::CGoalFileCars read;
    const std::string strFile = pszGoalPath;
    switch (model::ReadGoalFile(pszGoalPath, nNodeCount, read)) {
    case model::GoalFileFault::kNone: break;
    case model::GoalFileFault::kBadLine:
        strError = strFile + ": line " + std::to_string(read.nLines) + " is not a start/goal line";
        return false;
    case model::GoalFileFault::kNodeOutsideGrid:
        strError = strFile + ": car " + std::to_string(read.nLines) + " has a node outside the grid";
        return false;
    case model::GoalFileFault::kNoCar: strError = strFile + ": there is no car"; return false;
    }
    // Korvane uses the first cars only, so the solvers do too.
    for (int i = 0; i < read.nCars; ++i) cars.push_back(read.cars[i]);
    return true;
}

}  // namespace

bool LoadProblem(const char* pszNodePath, const char* pszGoalPath, Problem& problem, std::string& strError)
{
    // A solver program has no one to show a file error to: an unreadable file only means no problem.
    try {
        std::vector<CNode> nodes(kMaxNodes);
        int nColumns = 0;
        int nRows = 0;
        if (!model::LoadNodeFile(nodes.data(), pszNodePath, nColumns, nRows)) {
            strError = std::string(pszNodePath) + ": not a sound node file";
            return false;
        }
        std::vector<CarTrip> cars;
        if (!ReadCars(pszGoalPath, nColumns * nRows, cars, strError)) return false;
        return BuildProblemFromNodes(nodes.data(), nColumns, nRows, cars, problem, strError);
    } catch (const CFileException& e) {
        strError = std::string(e.m_strFileName.c_str()) + ": cannot be read";
        return false;
    }
}

void SaveProblem(const Problem& problem)
{
    std::vector<CNode> nodes(kMaxNodes);
    for (int n = 1; n <= problem.NodeCount(); ++n) {
        nodes[static_cast<size_t>(n - 1)].Set(n, problem.ColumnOf(n), problem.RowOf(n), problem.Neighbour(n, kUp),
                                              problem.Neighbour(n, kRight), problem.Neighbour(n, kDown),
                                              problem.Neighbour(n, kLeft));
    }
    CarTrip cars[kMaxCars] = {};
    for (int c = 0; c < problem.CarCount() && c < kMaxCars; ++c)
        cars[c] = CarTrip{problem.cars[static_cast<size_t>(c)].start, problem.cars[static_cast<size_t>(c)].goal};
    model::SaveNodeFile(nodes.data());
    model::SaveGoalFile(cars);
}

}  // namespace solver

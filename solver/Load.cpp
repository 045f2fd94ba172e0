// Reading a problem from node.dat and goal.dat with the program's own node file and start/goal file readers.
#include "solver/Problem.h"

#include "model/GoalFile.h"
#include "model/Node.h"
#include "model/NodeFile.h"
#include "base/File.h"

#include <vector>

namespace solver {

namespace {

// Why a file was refused, said both ways: for the command line's user and for Korvane's.
struct Refusal {
    std::string strError;
    std::string strForUser;
};

Refusal Refused(const std::string& strFile, const std::string& strError, const std::string& strWhy)
{
    return {strFile + ": " + strError, strFile + " を読めませんでした: " + strWhy + "。"};
}

bool ReadCars(const char* pszGoalPath, int nNodeCount, std::vector<CarTrip>& cars, Refusal& refusal)
{
    model::CGoalFileCars read;
    const std::string strFile = pszGoalPath;
    switch (model::ReadGoalFile(pszGoalPath, nNodeCount, read)) {
    case model::GoalFileFault::kNone: break;
    case model::GoalFileFault::kBadLine:
        refusal = Refused(strFile, "line " + std::to_string(read.nLines) + " is not a start/goal line",
                          std::to_string(read.nLines) + " 行目の書式が違います");
        return false;
    case model::GoalFileFault::kNodeOutsideGrid:
        refusal = Refused(strFile, "car " + std::to_string(read.nLines) + " has a node outside the grid",
                          std::to_string(read.nLines) + " 台目のノードが格子にありません");
        return false;
    case model::GoalFileFault::kNoCar:
        refusal = Refused(strFile, "there is no car", "車が1台も定義されていません");
        return false;
    }
    // Korvane uses the first cars only, so the solvers do too.
    for (int i = 0; i < read.nCars; ++i) cars.push_back(read.cars[i]);
    return true;
}

}  // namespace

bool LoadProblem(const char* pszNodePath, const char* pszGoalPath, Problem& problem, std::string& strError,
                 std::string& strForUser)
{
    Refusal refusal;
    // A solver program has no one to show a file error to: an unreadable file only means no problem.
    try {
        std::vector<CNode> nodes(kMaxNodes);
        int nColumns = 0;
        int nRows = 0;
        bool bRead = model::LoadNodeFile(nodes.data(), pszNodePath, nColumns, nRows);
        std::vector<CarTrip> cars;
        if (!bRead) {
            refusal = Refused(pszNodePath, "not a sound node file", "正しいノードファイルではありません");
        } else if (ReadCars(pszGoalPath, nColumns * nRows, cars, refusal)) {
            if (BuildProblemFromNodes(nodes.data(), nColumns, nRows, cars, problem, strError)) return true;
            refusal = {strError, std::string(pszNodePath) + " と " + pszGoalPath + " の問題を解けません: " + strError + "。"};
        }
    } catch (const CFileException& e) {
        refusal = Refused(e.m_strFileName.c_str(), "cannot be read", "ファイルを開けません");
    }
    strError = refusal.strError;
    strForUser = refusal.strForUser;
    return false;
}

bool LoadProblem(const char* pszNodePath, const char* pszGoalPath, Problem& problem, std::string& strError)
{
    std::string strForUser;
    return LoadProblem(pszNodePath, pszGoalPath, problem, strError, strForUser);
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

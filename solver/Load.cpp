// Reading a problem from node.dat and goal.dat with the program's own node file and start/goal line readers.
#include "solver/Problem.h"

#include "model/GoalFile.h"
#include "model/Node.h"
#include "model/NodeFile.h"
#include "base/File.h"

#include <vector>

namespace solver {

namespace {

bool ReadCars(const char* pszGoalPath, std::vector<Car>& cars, std::string& strError)
{
    CStdioFile file(pszGoalPath, CStdioFile::modeRead | CStdioFile::typeText);
    CString line;
    int nLine = 0;
    while (file.ReadString(line)) {
        ++nLine;
        Car car;
        if (!model::ParseGoalLine(line, car.nStart, car.nGoal)) {
            strError = std::string(pszGoalPath) + ": line " + std::to_string(nLine) + " is not a start/goal line";
            return false;
        }
        // Korvane uses the first cars only, so the solvers do too.
        if (static_cast<int>(cars.size()) < kMaxCars) cars.push_back(car);
    }
    file.Close();
    return true;
}

}  // namespace

bool LoadProblem(const char* pszNodePath, const char* pszGoalPath, Problem& problem, std::string& strError)
{
    // A solver program has no one to show a file error to: an unreadable file only means no problem.
    try {
        std::vector<CNode> nodes(MAX_NODES);
        int nColumns = 0;
        int nRows = 0;
        if (!model::LoadNodeFile(nodes.data(), pszNodePath, nColumns, nRows)) {
            strError = std::string(pszNodePath) + ": not a sound node file";
            return false;
        }
        std::vector<Car> cars;
        if (!ReadCars(pszGoalPath, cars, strError)) return false;
        return BuildProblemFromNodes(nodes.data(), nColumns, nRows, cars, problem, strError);
    } catch (const CFileException& e) {
        strError = std::string(e.m_strFileName.c_str()) + ": cannot be read";
        return false;
    }
}

}  // namespace solver

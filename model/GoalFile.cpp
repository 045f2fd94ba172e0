// Reading and writing the start/goal file.
#include "GoalFile.h"

#include "Field.h"
#include "base/File.h"

namespace model {

namespace {
const int kGoalLineLength = 7;
} // namespace

BOOL ParseGoalLine(const CString& line, int& start, int& goal)
{
    if (line.GetLength() != kGoalLineLength || line[3] != ' ') return FALSE;
    start = FieldValue(line, 0, 3);
    goal = FieldValue(line, 4, 3);
    return TRUE;
}

GoalFileFault ReadGoalFile(const char* path, int nNodeCount, CGoalFileCars& cars)
{
    cars = CGoalFileCars();
    CStdioFile file(path, CStdioFile::modeRead | CStdioFile::typeText);
    // A number below 1 names no node (and a start of 0 would read as an empty slot), so it is refused
    // like one above the grid. The table's size bounds the count in case a caller passes more.
    const int nLastNode = nNodeCount < kMaxNodes ? nNodeCount : kMaxNodes;
    CString line;
    while (file.ReadString(line)) {
        ++cars.nLines;
        int start = 0, goal = 0;
        if (!ParseGoalLine(line, start, goal)) return GoalFileFault::kBadLine;
        if (start < 1 || start > nLastNode || goal < 1 || goal > nLastNode) return GoalFileFault::kNodeOutsideGrid;
        if (cars.nCars < kMaxCars) cars.cars[cars.nCars++] = {start, goal};
    }
    file.Close();
    return cars.nLines == 0 ? GoalFileFault::kNoCar : GoalFileFault::kNone;
}

void SaveGoalFile(const CarTrip* cars)
{
    CStdioFile file("goal.dat", CStdioFile::modeCreate | CStdioFile::modeWrite | CStdioFile::typeText | CStdioFile::modeReplace);
    CString line;
    for (int j = 0; j < kMaxCars && cars[j].start != 0; ++j) {
        line.Format("%3d %3d\n", cars[j].start, cars[j].goal);
        file.WriteString(line);
    }
    file.Close();
}

} // namespace model

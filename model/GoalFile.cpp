// Writing and reading the start/goal file; the reader tests every line before it changes anything.
#include "GoalFile.h"

#include "Field.h"
#include "Node.h"
#include "Problem.h"
#include "base/File.h"

namespace model {

namespace {

const int GOAL_LINE_LENGTH = 7;

const char* const MSG_BAD_FORMAT = "ファイルの書式が違います\n再度設定を行ってください";
const char* const MSG_BAD_NODE = "このファイルのデータはノードの最大値を超えています\n再度設定を行ってください";
const char* const MSG_NO_CAR = "このファイルには1台も定義されていません";
const char* const MSG_TOO_MANY_CARS = "このファイルの車の設定が30台を超えています\n初めの30台分までをデータとして使用します";

// Writes the first nCars cars to goal.dat. When nodes is given, each car's start and goal are marked just
// before its line is written.
void WriteGoalDat(const CarTrip* cars, int nCars, CNode* nodes)
{
    CStdioFile file("goal.dat", CStdioFile::modeCreate | CStdioFile::modeWrite | CStdioFile::typeText);
    CString line;
    for (int j = 0; j < nCars; ++j) {
        if (nodes) {
            nodes[cars[j].start - 1].AddMark(1);
            nodes[cars[j].goal - 1].AddMark(2);
        }
        line.Format("%3d %3d\n", cars[j].start, cars[j].goal);
        file.WriteString(line);
    }
    file.Close();
}

} // namespace

BOOL ParseGoalLine(const CString& line, int& start, int& goal)
{
    if (line.GetLength() != GOAL_LINE_LENGTH || line[3] != ' ') return FALSE;
    start = FieldValue(line, 0, 3);
    goal = FieldValue(line, 4, 3);
    return TRUE;
}

BOOL LoadGoalFile(const char* path, CNode* nodes, CarTrip* cars, int nNodeCount,
                  const std::function<void(const char*)>& showMessage)
{
    // One reading serves both passes, so the file cannot change between the test and the load. Only the
    // first 30 cars are kept, and the first faulty line ends the reading, so a huge file chosen by
    // mistake is neither held in memory nor read to its end.
    CarTrip read[MAX_CARS] = {};
    int nLines = 0;
    {
        CStdioFile file(path, CStdioFile::modeRead | CStdioFile::typeText);
        // A number below 1 names no node (and a start of 0 would read as an empty slot), so it is
        // refused like one above the grid. The table's size bounds the count in case a caller passes more.
        const int nLastNode = nNodeCount < MAX_NODES ? nNodeCount : MAX_NODES;
        CString line;
        while (file.ReadString(line)) {
            int start = 0, goal = 0;
            if (!ParseGoalLine(line, start, goal)) {
                showMessage(MSG_BAD_FORMAT);
                return FALSE;
            }
            if (start < 1 || start > nLastNode || goal < 1 || goal > nLastNode) {
                showMessage(MSG_BAD_NODE);
                return FALSE;
            }
            if (nLines < MAX_CARS) read[nLines] = { start, goal };
            ++nLines;
        }
        file.Close();
    }
    if (nLines == 0) {
        showMessage(MSG_NO_CAR);
        return FALSE;
    }

    if (nLines > MAX_CARS) showMessage(MSG_TOO_MANY_CARS);
    const int nCars = nLines < MAX_CARS ? nLines : MAX_CARS;
    for (int i = 0; i < nCars; ++i) cars[i] = read[i];

    WriteGoalDat(cars, nCars, nodes);
    return TRUE;
}

void SaveGoalFile(const CarTrip* cars)
{
    int nCars = 0;
    while (nCars < MAX_CARS && cars[nCars].start != 0) ++nCars;
    WriteGoalDat(cars, nCars, nullptr);
}

} // namespace model

// The start/goal file: the car table as text, one 7-character line per car (start and goal node numbers,
// each right-aligned in 3 characters, one space between). goal.dat is the copy the solvers read.
#ifndef MODEL_GOAL_FILE_H
#define MODEL_GOAL_FILE_H

#include "Problem.h"
#include "base/String.h"
#include "base/Types.h"

namespace model {

// Why a start/goal file is refused; the first faulty line decides, its format before its values.
enum class GoalFileFault {
    kNone,             // the file is read
    kBadLine,          // a line is not 7 characters with a space as character 3
    kNodeOutsideGrid,  // a value names no node of the grid (above the node count, or below 1)
    kNoCar,            // the file has no line
};

// What a start/goal file holds.
struct CGoalFileCars {
    CarTrip cars[kMaxCars] = {};  // its first kMaxCars cars, in file order
    int nCars = 0;
    // Every line read: more than kMaxCars when the file holds more cars than are kept. After a fault,
    // the number of the faulty line (from 1).
    int nLines = 0;
};

// The format test of one line alone: TRUE when it is 7 characters with a space as character 3, and then
// start and goal hold its two fields; the values are not tested against any grid.
BOOL ParseGoalLine(const CString& line, int& start, int& goal);

// Reads the start/goal file at path for a grid of nNodeCount nodes into cars, and says why it is refused,
// if it is: the reading stops at the first faulty line, so a huge file chosen by mistake is neither held
// nor read to its end. Changes nothing else. Raises CFileException when the file cannot be opened.
GoalFileFault ReadGoalFile(const char* path, int nNodeCount, CGoalFileCars& cars);

// Writes goal.dat in the current directory from the car table, element 0 up to the first empty slot,
// whole or not at all, as SaveNodeFile does. Raises CFileException when the file cannot be created or
// written.
void SaveGoalFile(const CarTrip* cars);

} // namespace model

#endif

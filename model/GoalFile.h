// The start/goal file: the car table as text, one 7-character line per car (start and goal node numbers,
// each right-aligned in 3 characters, one space between). goal.dat is the copy the solvers read.
#ifndef MODEL_GOAL_FILE_H
#define MODEL_GOAL_FILE_H

#include "base/String.h"
#include "base/Types.h"

#include <functional>

class CNode;
struct CarTrip;

namespace model {

// The format test of one line alone: TRUE when it is 7 characters with a space as character 3, and then
// start and goal hold its two fields; the values are not tested against any grid.
BOOL ParseGoalLine(const CString& line, int& start, int& goal);

// Reads the start/goal file at path for a grid of nNodeCount nodes into the car table (30 slots, which
// the caller has emptied, like the marks of the 900-node table), marks the cars' start and goal nodes and
// writes the cars to goal.dat in the current directory. A file with a bad line or no line is refused
// before anything changes: showMessage gets the reason (the caller shows it with the caption "Korvane"
// and an OK button) and the result is FALSE. More than 30 cars is only a warning through showMessage;
// the first 30 are used. Raises CFileException when the file cannot be opened or goal.dat not written.
BOOL LoadGoalFile(const char* path, CNode* nodes, CarTrip* cars, int nNodeCount,
                  const std::function<void(const char*)>& showMessage);

// Writes goal.dat in the current directory from the car table, element 0 up to the first empty slot.
// Raises CFileException when the file cannot be created or written.
void SaveGoalFile(const CarTrip* cars);

} // namespace model

#endif

// The congestion-aware routing problem that the solver programs solve: the road grid, the cars, the
// route types and the distance bounds. PROBLEM.md beside this file states the rules in words.
#ifndef SOLVER_PROBLEM_H
#define SOLVER_PROBLEM_H

#include "exchange/RouteTable.h"
#include "model/Grid.h"
#include "model/Node.h"
#include "model/Problem.h"

#include <array>
#include <string>
#include <vector>

// The sizes come from the route table (kRouteCars cars, routes of at most kRouteSteps entries, so a car
// must arrive by step kRouteSteps - 1) and from the node table (kMaxNodes nodes at most).

namespace solver {

// Cars that one road carries in one direction during one step; this limit is what holds cars on nodes.
constexpr int kRoadCapacity = 1;

// Neighbour slots, in the order of the node file's fields, as the model numbers them.
using model::Direction;
using model::kDirections;
using model::kDown;
using model::kLeft;
using model::kRight;
using model::kUp;

// A car is the program's own: CarTrip, its start and goal node numbers.
using ::CarTrip;

struct Problem {
    int nColumns = 0;
    int nRows = 0;
    // Element n - 1 holds node n's neighbours up, right, down, left joined by a road; 0 = no road.
    std::vector<std::array<int, kDirections>> neighbours;
    // In goal.dat order, which is the order of the route table rows.
    std::vector<CarTrip> cars;

    int NodeCount() const { return nColumns * nRows; }
    int CarCount() const { return static_cast<int>(cars.size()); }
    bool IsNode(int n) const { return n >= 1 && n <= NodeCount(); }
    // Node joined to `node` in direction `dir`, 0 when there is no road. `node` must be a node.
    int Neighbour(int node, int dir) const { return neighbours[static_cast<size_t>(node - 1)][static_cast<size_t>(dir)]; }
    // Direction of the road from `from` to `to`, or -1 when no road joins them (or either is no node).
    int DirectionOf(int from, int to) const;
    // Removes the road between two neighbouring nodes at both of its ends (instance generators use it).
    void RemoveRoad(int a, int b);
    // Column and row of a node, from 1.
    int ColumnOf(int n) const { return model::NodeColumn(nColumns, n); }
    int RowOf(int n) const { return model::NodeRow(nColumns, n); }
};

using Route = std::vector<int>;    // a car's nodes from step 0 to its arrival
using Routes = std::vector<Route>; // one route per car, in the problem's car order

// The full grid of nColumns x nRows nodes with every road present, and no cars.
Problem MakeFullGrid(int nColumns, int nRows);

// Empty when the problem is one the solvers can work on: a grid of 1 to 900 nodes whose roads join
// neighbouring nodes at both ends, and 1 to kRouteCars cars whose nodes lie in the grid. Otherwise why not.
std::string CheckProblem(const Problem& problem);

// Builds a problem from neighbour arrays (element n - 1 for node n) and cars; false with the reason in
// strError when CheckProblem refuses it.
bool BuildProblem(int nColumns, int nRows, const std::vector<std::array<int, kDirections>>& neighbours,
                  const std::vector<CarTrip>& cars, Problem& problem, std::string& strError);

// The same from the program's node table (node n in element n - 1).
bool BuildProblemFromNodes(const CNode* pNodes, int nColumns, int nRows, const std::vector<CarTrip>& cars,
                           Problem& problem, std::string& strError);

// Reads a node file and a start/goal file. A file that cannot be read, is refused by the node file
// reader, has a badly formed line, or names a node outside the grid gives false with the reason.
// A start/goal file of more than kRouteCars lines gives its first kRouteCars cars.
bool LoadProblem(const char* pszNodePath, const char* pszGoalPath, Problem& problem, std::string& strError);
// The same, with the reason also told for the user of Korvane, whose files they are: in strForUser, one
// Japanese sentence that names the file and what is wrong with it, such as
// "goal.dat を読めませんでした: 3 行目の書式が違います。".
bool LoadProblem(const char* pszNodePath, const char* pszGoalPath, Problem& problem, std::string& strError,
                 std::string& strForUser);

// Writes the problem as node.dat and goal.dat in the current folder with the program's own writers (its
// first kMaxCars cars); raises CFileException when a file cannot be written.
void SaveProblem(const Problem& problem);

// The name of the problem in the files that the solvers leave beside it (the best set's first line, the
// trace's problem column): 8 lowercase hexadecimal digits, the CRC-32 (zlib's) of ProblemText. It comes
// from the problem as read, not from the files' bytes, so that line ends or leading zeros give the same
// name; another road, car or car order gives another.
std::string ProblemHash(const Problem& problem);
// The text hashed, every number in decimal and every line ended by "\n": "C R" (the grid's columns and
// rows), then a line "up right down left" per node from node 1 on (0 for no road), then a line
// "start goal" per car in the problem's order.
std::string ProblemText(const Problem& problem);

// Steps from every node to `goal` along roads (element n - 1 for node n); -1 where the goal is unreachable.
std::vector<int> DistancesTo(const Problem& problem, int goal);

// Each car's shortest distance from start to goal, -1 for a car that cannot reach its goal.
std::vector<int> ShortestDistances(const Problem& problem);

// The sum of the cars' shortest distances, a lower bound on the total travel time; -1 when a car cannot
// reach its goal.
long LowerBound(const Problem& problem);

}  // namespace solver

#endif

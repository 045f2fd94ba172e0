// Node files and start/goal files as the program writes them, made here without the model, so that the
// tests compare the program's files with an independent writer: "%3d" fields, CR LF line ends.
#ifndef TESTS_SUPPORT_PROBLEMFILES_H
#define TESTS_SUPPORT_PROBLEMFILES_H

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// One node line without its line end: number, column, row, then the neighbours up, right, down, left.
std::string NodeLineText(int nNumber, int nX, int nY, int nUp, int nRight, int nDown, int nLeft);

// The node file of a C × R grid whose roads neighbour(n, direction) gives (0 = none; directions up,
// right, down, left as 0 to 3).
std::string NodeFileText(int nColumns, int nRows, const std::function<int(int nNode, int nDirection)>& neighbour);

// The node file of the full C × R grid with these roads taken out (pairs of node numbers, either order).
std::string GridFileText(int nColumns, int nRows, const std::set<std::pair<int, int>>& removed = {});

// The start/goal file of these cars, (start, goal) each.
std::string GoalFileText(const std::vector<std::pair<int, int>>& cars);

#endif

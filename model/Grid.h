// The grid's numbering (node number from column and row and back, the neighbours of a node) and the
// full-grid generation. The one place that knows how nodes are numbered; where a node sits on screen is
// the view's (CTarnelView::NodePosition).
#ifndef MODEL_GRID_H
#define MODEL_GRID_H

#include "base/Types.h"

class CNode;

namespace model {

// Nodes are numbered row by row from the top, left to right, from 1; columns and rows count from 1.
inline int NodeNumber(int nColumns, int x, int y) { return nColumns * (y - 1) + x; }
inline int NodeColumn(int nColumns, int nNumber) { return (nNumber - 1) % nColumns + 1; }
inline int NodeRow(int nColumns, int nNumber) { return (nNumber - 1) / nColumns + 1; }

// The four roads of a node, in the order of the node file's fields.
enum Direction { kUp = 0, kRight = 1, kDown = 2, kLeft = 3 };
constexpr int kDirections = 4;

// The node that the road from node nNumber in direction nDirection leads to on the full grid of
// nColumns × nRows, 0 past the border. The sides are decided by column and row, so a single column has
// no roads to the side.
int GridNeighbour(int nColumns, int nRows, int nNumber, int nDirection);

// TRUE when a grid of this size has at least one node and fits the node table.
BOOL IsGridSize(int nColumns, int nRows);

// Fills elements 0 to C·R − 1 of the 900-node table with the full grid, every road present. Marks and the
// elements behind the grid are left alone; a size that IsGridSize refuses writes nothing.
void BuildGrid(CNode* nodes, int nColumns, int nRows);

} // namespace model

#endif

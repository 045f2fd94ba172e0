// Full-grid generation.
#include "Grid.h"

#include "Node.h"

namespace model {

BOOL IsGridSize(int nColumns, int nRows)
{
    // Divide rather than multiply so that no size from a file can overflow.
    return nColumns >= 1 && nRows >= 1 && nColumns <= kMaxNodes / nRows ? TRUE : FALSE;
}

int GridNeighbour(int nColumns, int nRows, int nNumber, int nDirection)
{
    const int x = NodeColumn(nColumns, nNumber);
    const int y = NodeRow(nColumns, nNumber);
    // Callers walk the directions as numbers; one that is none of the four leads nowhere.
    if (nDirection < kUp || nDirection > kLeft) return 0;
    switch (static_cast<Direction>(nDirection)) {
    case kUp: return y > 1 ? nNumber - nColumns : 0;
    case kRight: return x < nColumns ? nNumber + 1 : 0;
    case kDown: return y < nRows ? nNumber + nColumns : 0;
    case kLeft: return x > 1 ? nNumber - 1 : 0;
    }
    return 0;
}

void BuildGrid(CNode* nodes, int nColumns, int nRows)
{
    if (!IsGridSize(nColumns, nRows)) return;
    for (int y = 1; y <= nRows; ++y) {
        for (int x = 1; x <= nColumns; ++x) {
            int n = NodeNumber(nColumns, x, y);
            nodes[n - 1].Set(n, x, y, GridNeighbour(nColumns, nRows, n, kUp), GridNeighbour(nColumns, nRows, n, kRight),
                             GridNeighbour(nColumns, nRows, n, kDown), GridNeighbour(nColumns, nRows, n, kLeft));
        }
    }
}

} // namespace model

// Full-grid generation.
#include "Grid.h"

#include "Node.h"

namespace model {

BOOL IsGridSize(int nColumns, int nRows)
{
    // Divide rather than multiply so that no size from a file can overflow.
    return nColumns >= 1 && nRows >= 1 && nColumns <= MAX_NODES / nRows ? TRUE : FALSE;
}

void BuildGrid(CNode* nodes, int nColumns, int nRows)
{
    if (!IsGridSize(nColumns, nRows)) return;
    for (int y = 1; y <= nRows; ++y) {
        for (int x = 1; x <= nColumns; ++x) {
            int n = NodeNumber(nColumns, x, y);
            // The sides are decided by column and row, so a single column gets no roads to the side.
            int nUp = y > 1 ? n - nColumns : 0;
            int nRight = x < nColumns ? n + 1 : 0;
            int nDown = y < nRows ? n + nColumns : 0;
            int nLeft = x > 1 ? n - 1 : 0;
            nodes[n - 1].Set(n, x, y, nUp, nRight, nDown, nLeft);
        }
    }
}

} // namespace model

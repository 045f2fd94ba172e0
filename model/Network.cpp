// The soundness check: a walk over the roads from node 1, on fixed arrays of the table's size.
#include "Network.h"

#include "Grid.h"
#include "Node.h"

namespace model {

BOOL CheckNetwork(const CNode* nodes, int nColumns, int nRows)
{
    if (!IsGridSize(nColumns, nRows)) return FALSE;
    const int nCount = nColumns * nRows;

    // Every node enters the stack at most once, so kMaxNodes slots are enough.
    int stack[kMaxNodes];
    bool bReached[kMaxNodes] = {};
    int nTop = 0;
    int nReached = 1;
    stack[nTop++] = 1;
    bReached[0] = true;
    while (nTop > 0) {
        const CNode& node = nodes[stack[--nTop] - 1];
        const int neighbours[4] = { node.GetUp(), node.GetRight(), node.GetDown(), node.GetLeft() };
        for (int nNext : neighbours) {
            if (nNext < 1 || nNext > nCount || bReached[nNext - 1]) continue;
            bReached[nNext - 1] = true;
            ++nReached;
            stack[nTop++] = nNext;
        }
    }
    return nReached == nCount ? TRUE : FALSE;
}

} // namespace model

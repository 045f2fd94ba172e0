// The tests' own writer of node files and start/goal files.
#include "tests/support/ProblemFiles.h"

#include <cstdio>

std::string NodeLineText(int nNumber, int nX, int nY, int nUp, int nRight, int nDown, int nLeft)
{
    char szLine[64];
    std::snprintf(szLine, sizeof szLine, "%3d %3d %3d %3d %3d %3d %3d", nNumber, nX, nY, nUp, nRight, nDown, nLeft);
    return szLine;
}

std::string NodeFileText(int nColumns, int nRows, const std::function<int(int, int)>& neighbour)
{
    std::string strText;
    for (int y = 1; y <= nRows; ++y) {
        for (int x = 1; x <= nColumns; ++x) {
            const int n = (y - 1) * nColumns + x;
            strText += NodeLineText(n, x, y, neighbour(n, 0), neighbour(n, 1), neighbour(n, 2), neighbour(n, 3)) + "\r\n";
        }
    }
    return strText;
}

std::string GridFileText(int nColumns, int nRows, const std::set<std::pair<int, int>>& removed)
{
    auto gone = [&](int a, int b) { return removed.count({a, b}) || removed.count({b, a}); };
    return NodeFileText(nColumns, nRows, [&](int n, int nDirection) {
        const int x = (n - 1) % nColumns + 1, y = (n - 1) / nColumns + 1;
        int nOther = 0;
        switch (nDirection) {
        case 0: nOther = y > 1 ? n - nColumns : 0; break;
        case 1: nOther = x < nColumns ? n + 1 : 0; break;
        case 2: nOther = y < nRows ? n + nColumns : 0; break;
        default: nOther = x > 1 ? n - 1 : 0; break;
        }
        return nOther && gone(n, nOther) ? 0 : nOther;
    });
}

std::string GoalFileText(const std::vector<std::pair<int, int>>& cars)
{
    std::string strText;
    char szLine[32];
    for (const auto& car : cars) {
        std::snprintf(szLine, sizeof szLine, "%3d %3d\r\n", car.first, car.second);
        strText += szLine;
    }
    return strText;
}

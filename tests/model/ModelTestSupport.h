// Shared pieces of the model tests: a fresh working folder per test (the model writes node.dat and
// goal.dat where it runs) and whole files, from the tests' support, and grids with chosen roads removed.
#ifndef TESTS_MODEL_SUPPORT_H
#define TESTS_MODEL_SUPPORT_H

#include "model/Grid.h"
#include "model/Node.h"
#include "tests/support/ProblemFiles.h"
#include "tests/support/TempFolderTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

inline bool FileExists(const std::string& name) { return std::filesystem::exists(name); }

// A 900-node table holding the full grid of C × R.
inline std::vector<CNode> FullGrid(int nColumns, int nRows)
{
    std::vector<CNode> nodes(kMaxNodes);
    model::BuildGrid(nodes.data(), nColumns, nRows);
    return nodes;
}

// Removes the road between next-door nodes a and b (a < b) at both ends.
inline void RemoveRoad(std::vector<CNode>& nodes, int nColumns, int a, int b)
{
    // Tested in this order so that in a single column, where b = a + 1 too, the road is the one below.
    if (b == a + nColumns) {
        nodes[a - 1].SetDown(0);
        nodes[b - 1].SetUp(0);
    } else {
        ASSERT_EQ(b, a + 1) << "no road between " << a << " and " << b;
        nodes[a - 1].SetRight(0);
        nodes[b - 1].SetLeft(0);
    }
}

inline void RemoveRoads(std::vector<CNode>& nodes, int nColumns, const std::vector<std::pair<int, int>>& roads)
{
    for (const auto& road : roads) RemoveRoad(nodes, nColumns, road.first, road.second);
}

// One line of a node file as the program writes it, without the line end.
inline std::string NodeLine(const CNode& node)
{
    return NodeLineText(node.GetNumber(), node.GetX(), node.GetY(), node.GetUp(), node.GetRight(), node.GetDown(),
                        node.GetLeft());
}

#endif

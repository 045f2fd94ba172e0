// Shared pieces of the model tests: a fresh working directory per test (the model writes node.dat and
// goal.dat where it runs), whole-file reading and writing, and grids with chosen roads removed.
#ifndef TESTS_MODEL_SUPPORT_H
#define TESTS_MODEL_SUPPORT_H

#include "model/Grid.h"
#include "model/Node.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

// Each test runs in its own empty directory, removed afterwards.
class CTempDirTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldDir = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "korvane-model-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        std::filesystem::current_path(m_dir);
    }
    void TearDown() override
    {
        std::filesystem::current_path(m_oldDir);
        std::filesystem::remove_all(m_dir);
    }

    std::filesystem::path m_oldDir;
    std::filesystem::path m_dir;
};

inline void WriteText(const std::string& name, const std::string& text)
{
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string ReadText(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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
    char line[64];
    std::snprintf(line, sizeof line, "%3d %3d %3d %3d %3d %3d %3d", node.GetNumber(), node.GetX(), node.GetY(),
                  node.GetUp(), node.GetRight(), node.GetDown(), node.GetLeft());
    return line;
}

#endif

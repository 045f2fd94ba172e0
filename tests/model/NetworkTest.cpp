// Tests of the network soundness check: whole grids, cuts along rows and columns, closed blocks, the
// staircase cut, sizes that are no grid, and neighbour numbers that lead out of the grid.
#include "ModelTestSupport.h"

#include "model/Network.h"

#include <cstring>

namespace {

typedef std::vector<std::pair<int, int>> Roads;

TEST(NetworkTest, EveryFullGridUpToTheTableSizePasses)
{
    for (int nColumns = 1; nColumns <= 30; ++nColumns) {
        for (int nRows = 1; nRows <= 30; ++nRows) {
            std::vector<CNode> nodes = FullGrid(nColumns, nRows);
            EXPECT_TRUE(model::CheckNetwork(nodes.data(), nColumns, nRows)) << nColumns << "x" << nRows;
        }
    }
}

TEST(NetworkTest, FindsTheCutsOfThinnedGrids)
{
    struct Case {
        const char* name;
        int nColumns, nRows;
        Roads removed;
        BOOL expected;
    };
    const Roads block = { { 2, 7 }, { 3, 8 }, { 6, 7 }, { 8, 9 }, { 11, 12 }, { 13, 14 }, { 12, 17 }, { 13, 18 } };
    const Case cases[] = {
        { "one road in the top row", 5, 5, { { 2, 3 } }, TRUE },
        { "block of 7, 8, 12, 13 closed off", 5, 5, block, FALSE },
        { "rows 2 and 3 apart", 5, 5, { { 6, 11 }, { 7, 12 }, { 8, 13 }, { 9, 14 }, { 10, 15 } }, FALSE },
        { "bottom row apart", 5, 5, { { 16, 21 }, { 17, 22 }, { 18, 23 }, { 19, 24 }, { 20, 25 } }, FALSE },
        { "last column apart", 5, 5, { { 4, 5 }, { 9, 10 }, { 14, 15 }, { 19, 20 }, { 24, 25 } }, FALSE },
        { "staircase cut", 4, 5, { { 5, 9 }, { 6, 7 }, { 6, 10 }, { 10, 11 }, { 11, 15 }, { 12, 16 } }, FALSE },
        { "staircase with one step open", 4, 5, { { 5, 9 }, { 6, 7 }, { 6, 10 }, { 10, 11 }, { 12, 16 } }, TRUE },
        { "corner node cut off", 5, 5, { { 24, 25 }, { 20, 25 } }, FALSE },
        { "roads removed, network whole", 5, 5, { { 1, 2 }, { 7, 8 }, { 12, 13 }, { 19, 24 }, { 15, 20 } }, TRUE },
        { "single column split", 1, 4, { { 2, 3 } }, FALSE },
        { "single row split", 4, 1, { { 3, 4 } }, FALSE },
    };
    for (const Case& c : cases) {
        std::vector<CNode> nodes = FullGrid(c.nColumns, c.nRows);
        RemoveRoads(nodes, c.nColumns, c.removed);
        EXPECT_EQ(model::CheckNetwork(nodes.data(), c.nColumns, c.nRows), c.expected) << c.name;
    }
}

TEST(NetworkTest, AnySevenRoadsAroundTheBlockLeaveItJoined)
{
    const Roads block = { { 2, 7 }, { 3, 8 }, { 6, 7 }, { 8, 9 }, { 11, 12 }, { 13, 14 }, { 12, 17 }, { 13, 18 } };
    for (size_t kept = 0; kept < block.size(); ++kept) {
        Roads removed = block;
        removed.erase(removed.begin() + static_cast<long>(kept));
        std::vector<CNode> nodes = FullGrid(5, 5);
        RemoveRoads(nodes, 5, removed);
        EXPECT_TRUE(model::CheckNetwork(nodes.data(), 5, 5))
            << "kept " << block[kept].first << "-" << block[kept].second;
    }
}

TEST(NetworkTest, LeavesTheTableAsItWas)
{
    std::vector<CNode> nodes = FullGrid(4, 5);
    RemoveRoads(nodes, 4, { { 5, 9 }, { 6, 7 }, { 6, 10 }, { 10, 11 }, { 11, 15 }, { 12, 16 } });
    nodes[3].SetMark(2);
    std::vector<CNode> before = nodes;
    model::CheckNetwork(nodes.data(), 4, 5);
    for (int i = 0; i < kMaxNodes; ++i) EXPECT_EQ(NodeLine(nodes[i]), NodeLine(before[i])) << "element " << i;
    EXPECT_EQ(nodes[3].GetMark(), 2);
}

TEST(NetworkTest, RefusesASizeThatIsNoGrid)
{
    std::vector<CNode> nodes = FullGrid(30, 30);
    const int sizes[][2] = { { 0, 5 }, { 5, 0 }, { -1, 5 }, { 5, -1 }, { 31, 30 }, { 901, 1 }, { 1 << 20, 1 << 20 } };
    for (const auto& size : sizes) {
        EXPECT_FALSE(model::CheckNetwork(nodes.data(), size[0], size[1])) << size[0] << "x" << size[1];
    }
}

TEST(NetworkTest, ANeighbourOutsideTheGridIsNoRoad)
{
    // Node 4 of a 2 × 2 grid is cut off; a road from node 3 to the slot behind the grid, whose node
    // claims to lead to 4, must not join it again.
    std::vector<CNode> nodes = FullGrid(2, 2);
    RemoveRoads(nodes, 2, { { 2, 4 }, { 3, 4 } });
    nodes[2].SetRight(5);
    nodes[4].Set(5, 0, 0, 4, 0, 0, 4);
    EXPECT_FALSE(model::CheckNetwork(nodes.data(), 2, 2));

    // Numbers below 1 and above the table lead nowhere and are not looked up.
    std::vector<CNode> whole = FullGrid(3, 3);
    whole[0].SetUp(-1);
    whole[2].SetRight(901);
    whole[8].SetDown(100000);
    EXPECT_TRUE(model::CheckNetwork(whole.data(), 3, 3));
}

} // namespace

// Tests of the node record, the mark rule, the full-grid generation, the numbering, the car table and the
// fixed-width field conversion.
#include "ModelTestSupport.h"

#include "model/Field.h"
#include "model/Problem.h"

namespace {

struct NodeValues {
    int number, x, y, up, right, down, left;
};

void ExpectNode(const CNode& node, const NodeValues& v)
{
    EXPECT_EQ(node.GetNumber(), v.number);
    EXPECT_EQ(node.GetX(), v.x) << "node " << v.number;
    EXPECT_EQ(node.GetY(), v.y) << "node " << v.number;
    EXPECT_EQ(node.GetUp(), v.up) << "node " << v.number;
    EXPECT_EQ(node.GetRight(), v.right) << "node " << v.number;
    EXPECT_EQ(node.GetDown(), v.down) << "node " << v.number;
    EXPECT_EQ(node.GetLeft(), v.left) << "node " << v.number;
}

bool IsEmpty(const CNode& node)
{
    return node.GetNumber() == 0 && node.GetX() == 0 && node.GetY() == 0 && node.GetUp() == 0 &&
           node.GetRight() == 0 && node.GetDown() == 0 && node.GetLeft() == 0 && node.GetMark() == 0;
}

int RoadCount(const CNode& node)
{
    return (node.GetUp() != 0) + (node.GetRight() != 0) + (node.GetDown() != 0) + (node.GetLeft() != 0);
}

TEST(NodeTest, NewNodeIsEmptyAndClearEmptiesEveryFieldWithTheMark)
{
    CNode node;
    EXPECT_TRUE(IsEmpty(node));
    node.Set(7, 2, 2, 2, 8, 12, 6);
    node.SetMark(3);
    node.Clear();
    EXPECT_TRUE(IsEmpty(node));
}

TEST(NodeTest, SetLeavesTheMarkAndSettersChangeOneRoadEnd)
{
    CNode node;
    node.SetMark(2);
    node.Set(7, 2, 2, 2, 8, 12, 6);
    ExpectNode(node, { 7, 2, 2, 2, 8, 12, 6 });
    EXPECT_EQ(node.GetMark(), 2);
    node.SetUp(0);
    node.SetLeft(0);
    ExpectNode(node, { 7, 2, 2, 0, 8, 12, 0 });
    node.SetRight(0);
    node.SetDown(0);
    ExpectNode(node, { 7, 2, 2, 0, 0, 0, 0 });
}

TEST(NodeTest, AddMarkCombinesStartAndGoalAndNeverClears)
{
    struct Case {
        int before, kind, after;
    };
    const Case cases[] = {
        { 0, 1, 1 }, { 0, 2, 2 }, { 1, 1, 1 }, { 1, 2, 3 },
        { 2, 1, 3 }, { 2, 2, 2 }, { 3, 1, 3 }, { 3, 2, 3 },
    };
    for (const Case& c : cases) {
        CNode node;
        node.SetMark(c.before);
        node.AddMark(c.kind);
        EXPECT_EQ(node.GetMark(), c.after) << "mark " << c.before << " + kind " << c.kind;
    }
    CNode node;
    node.AddMark(1);
    node.AddMark(2);
    EXPECT_EQ(node.GetMark(), 3);
}

TEST(GridTest, FiveByFiveHasItsNumbersRoadsAndEmptyTail)
{
    std::vector<CNode> nodes = FullGrid(5, 5);
    ExpectNode(nodes[0], { 1, 1, 1, 0, 2, 6, 0 });
    ExpectNode(nodes[6], { 7, 2, 2, 2, 8, 12, 6 });
    ExpectNode(nodes[24], { 25, 5, 5, 20, 0, 0, 24 });
    for (int n = 1; n <= 25; ++n) {
        int x = (n - 1) % 5 + 1, y = (n - 1) / 5 + 1;
        int nBorders = (x == 1 || x == 5) + (y == 1 || y == 5);
        EXPECT_EQ(RoadCount(nodes[n - 1]), 4 - nBorders) << "node " << n;
    }
    for (int i = 25; i < kMaxNodes; ++i) EXPECT_TRUE(IsEmpty(nodes[i])) << "element " << i;
}

TEST(GridTest, OtherSizesPlaceTheirNodes)
{
    std::vector<CNode> big = FullGrid(20, 20);
    ExpectNode(big[399], { 400, 20, 20, 380, 0, 0, 399 });
    EXPECT_EQ(big[400].GetNumber(), 0);
    std::vector<CNode> wide = FullGrid(7, 5);
    ExpectNode(wide[7], { 8, 1, 2, 1, 9, 15, 0 });
    std::vector<CNode> largest = FullGrid(30, 30);
    ExpectNode(largest[899], { 900, 30, 30, 870, 0, 0, 899 });
}

TEST(GridTest, EveryRoadIsRecordedAtBothEndsAndStaysInTheGrid)
{
    const int sizes[][2] = { { 1, 1 }, { 1, 6 }, { 6, 1 }, { 2, 2 }, { 4, 3 }, { 5, 20 }, { 20, 20 } };
    for (const auto& size : sizes) {
        const int nColumns = size[0], nRows = size[1];
        std::vector<CNode> nodes = FullGrid(nColumns, nRows);
        for (int n = 1; n <= nColumns * nRows; ++n) {
            const CNode& node = nodes[n - 1];
            SCOPED_TRACE(testing::Message() << nColumns << "x" << nRows << " node " << n);
            EXPECT_EQ(node.GetUp(), node.GetY() > 1 ? n - nColumns : 0);
            EXPECT_EQ(node.GetDown(), node.GetY() < nRows ? n + nColumns : 0);
            EXPECT_EQ(node.GetRight(), node.GetX() < nColumns ? n + 1 : 0);
            EXPECT_EQ(node.GetLeft(), node.GetX() > 1 ? n - 1 : 0);
            if (node.GetRight() != 0) {
                EXPECT_EQ(nodes[node.GetRight() - 1].GetLeft(), n);
            }
            if (node.GetDown() != 0) {
                EXPECT_EQ(nodes[node.GetDown() - 1].GetUp(), n);
            }
        }
    }
}

TEST(GridTest, KeepsMarksAndWritesNothingForASizeThatIsNoGrid)
{
    std::vector<CNode> nodes(kMaxNodes);
    nodes[6].SetMark(3);
    model::BuildGrid(nodes.data(), 5, 5);
    EXPECT_EQ(nodes[6].GetMark(), 3);

    const int sizes[][2] = { { 0, 5 }, { 5, 0 }, { -3, 4 }, { 31, 30 }, { 900, 2 } };
    for (const auto& size : sizes) {
        std::vector<CNode> table(kMaxNodes);
        model::BuildGrid(table.data(), size[0], size[1]);
        for (int i = 0; i < kMaxNodes; ++i) ASSERT_TRUE(IsEmpty(table[i])) << size[0] << "x" << size[1];
    }
}

TEST(GridTest, NumberColumnAndRowConvertBothWays)
{
    for (int nColumns : { 1, 4, 7, 30 }) {
        for (int n = 1; n <= 60; ++n) {
            int x = model::NodeColumn(nColumns, n), y = model::NodeRow(nColumns, n);
            EXPECT_GE(x, 1);
            EXPECT_LE(x, nColumns);
            EXPECT_EQ(model::NodeNumber(nColumns, x, y), n) << nColumns << " columns";
        }
    }
    EXPECT_EQ(model::NodeNumber(7, 1, 2), 8);
    EXPECT_EQ(model::NodeRow(5, 25), 5);
}

// A node's neighbour on the full grid in each of the four directions, 0 past the border, and 0 for a
// number that names no direction (the solvers walk the directions as numbers).
TEST(GridTest, NeighbourInEachDirectionAndNoneForANumberThatIsNoDirection)
{
    struct Case {
        int nNode, nDirection, nNeighbour;
    };
    const Case cases[] = {
        {7, model::kUp, 2},     {7, model::kRight, 8},  {7, model::kDown, 12}, {7, model::kLeft, 6},
        {1, model::kUp, 0},     {1, model::kLeft, 0},   {25, model::kDown, 0}, {25, model::kRight, 0},
        {7, -1, 0},             {7, model::kDirections, 0}, {7, 99, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.nNeighbour, model::GridNeighbour(5, 5, c.nNode, c.nDirection)) << "node " << c.nNode << ", direction " << c.nDirection;
    }
}

TEST(ProblemTest, StartsEmptyAndCountsCarsUpToTheFirstEmptySlot)
{
    CProblem problem;
    EXPECT_EQ(problem.GetNodeCount(), 0);
    EXPECT_EQ(problem.GetCarCount(), 0);
    for (const CarTrip& car : problem.m_cars) {
        EXPECT_EQ(car.start, 0);
        EXPECT_EQ(car.goal, 0);
    }

    problem.m_nColumns = 7;
    problem.m_nRows = 5;
    EXPECT_EQ(problem.GetNodeCount(), 35);

    problem.m_cars[1] = { 3, 4 };
    problem.m_cars[2] = { 5, 6 };
    EXPECT_EQ(problem.GetCarCount(), 0) << "a car behind an empty first slot does not count";
    problem.m_cars[0] = { 1, 2 };
    EXPECT_EQ(problem.GetCarCount(), 3);
    for (CarTrip& car : problem.m_cars) car = { 9, 9 };
    EXPECT_EQ(problem.GetCarCount(), kMaxCars);

    problem.ClearCars();
    EXPECT_EQ(problem.GetCarCount(), 0);
    for (const CarTrip& car : problem.m_cars) EXPECT_EQ(car.goal, 0);
}

TEST(FieldTest, ConvertsLikeAtoi)
{
    struct Case {
        const char* line;
        int first, width, value;
    };
    const Case cases[] = {
        { "  7", 0, 3, 7 },     { "007", 0, 3, 7 },     { "+07", 0, 3, 7 },    { "-12", 0, 3, -12 },
        { " 1a", 0, 3, 1 },     { "abc", 0, 3, 0 },     { "   ", 0, 3, 0 },    { "\t 5", 0, 3, 5 },
        { "1 2", 0, 3, 1 },     { "- 5", 0, 3, 0 },     { "+-1", 0, 3, 0 },    { "12", 0, 3, 12 },
        { "12", 5, 3, 0 },      { "  7   2", 4, 3, 2 }, { "1234", 0, 3, 123 }, { "999", 0, 3, 999 },
        { "99999999999", 0, 11, 2147483647 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(model::FieldValue(c.line, c.first, c.width), c.value)
            << "\"" << c.line << "\" from " << c.first << " width " << c.width;
    }
}

} // namespace

// The problem: its checks, distances and bound, reading it from node.dat and goal.dat, and the route table.
#include "solver/Problem.h"
#include "solver/Solvers.h"
#include "tests/support/ProblemFiles.h"
#include "tests/support/TempFolder.h"

#include "Instances.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using solvertest::Grid;

// Nodes are numbered from 1 along each row, so with 7 columns the node below n is n + 7: 8 + 7 =
// 15. Neighbour answers 0 where no road leads on, which no node number can be mistaken for.
TEST(MakeFullGrid, JoinsEveryNeighbourAndNothingElse)
{
    const solver::Problem problem = solver::MakeFullGrid(7, 5);
    EXPECT_EQ(problem.NodeCount(), 35);
    // Node 8 is column 1, row 2.
    EXPECT_EQ(problem.Neighbour(8, solver::kUp), 1);
    EXPECT_EQ(problem.Neighbour(8, solver::kRight), 9);
    EXPECT_EQ(problem.Neighbour(8, solver::kDown), 15);
    EXPECT_EQ(problem.Neighbour(8, solver::kLeft), 0);
    // 35 = 7 * 5 is the last node, the corner where both the row and the column end.
    EXPECT_EQ(problem.Neighbour(35, solver::kRight), 0);
    EXPECT_EQ(problem.Neighbour(35, solver::kDown), 0);
    EXPECT_EQ(problem.DirectionOf(8, 9), solver::kRight);
    EXPECT_EQ(problem.DirectionOf(7, 8), -1);  // 7 ends row 1, 8 begins row 2
    // 36 is one past the last node. DirectionOf has to answer -1 for it as for any pair that no
    // road joins.
    EXPECT_EQ(problem.DirectionOf(8, 36), -1);
}

TEST(RemoveRoad, ClearsBothEnds)
{
    solver::Problem problem = solver::MakeFullGrid(3, 3);
    // The road is named from its lower end, 5, with 2 above it. The entries of both nodes must go,
    // whichever end comes first in the call.
    problem.RemoveRoad(5, 2);
    EXPECT_EQ(problem.Neighbour(5, solver::kUp), 0);
    EXPECT_EQ(problem.Neighbour(2, solver::kDown), 0);
    EXPECT_EQ(problem.DirectionOf(2, 5), -1);
    // An empty string means that CheckProblem has no objection. The grid is built with a car
    // because a problem without one is refused.
    EXPECT_EQ(solver::CheckProblem(Grid(3, 3, {{1, 9}})), "");
}

TEST(CheckProblem, RefusesWhatIsNoProblem)
{
    struct Case {
        const char* pszName;
        solver::Problem problem;
        const char* pszWhy;
    };
    solver::Problem oneEnded = Grid(3, 3, {{1, 9}});
    // neighbours is indexed by node number less 1, so entry 0 is node 1. Writing to it directly
    // leaves the other end standing, which RemoveRoad would not; the complaint then names node 2,
    // whose road back to 1 has no counterpart.
    oneEnded.neighbours[0][solver::kRight] = 0;  // 1 -> 2 gone, 2 -> 1 kept
    solver::Problem jump = Grid(3, 3, {{1, 9}});
    // Both ends are set, 3 to 4 and 4 to 3, so the road is consistent and only the positions can
    // be at fault: with 3 columns, node 4 begins the next row.
    jump.neighbours[2][solver::kRight] = 4;  // 3 is the end of its row
    jump.neighbours[3][solver::kLeft] = 3;
    solver::Problem thirtyOne = Grid(10, 10, {});
    // The cars run 1 to 100, 2 to 99 and so on up to 31 to 70. All these nodes lie in the 10 by 10
    // grid, so the number of cars is the only thing to refuse.
    for (int i = 0; i < 31; ++i) thirtyOne.cars.push_back(CarTrip{1 + i, 100 - i});
    const Case cases[] = {
        {"StartOutsideTheGrid", Grid(3, 3, {{1, 9}, {10, 1}}), "car 2 has a node outside"},
        {"GoalZero", Grid(3, 3, {{1, 0}}), "car 1 has a node outside"},
        {"NoCar", Grid(3, 3, {}), "no car"},
        {"MoreThanThirtyCars", thirtyOne, "more than 30"},
        {"RoadAtOneEndOnly", oneEnded, "node 2"},
        {"RoadToANonNeighbour", jump, "node 3"},
        {"NoGrid", solver::Problem(), "grid size"},
    };
    for (const Case& c : cases) {
        const std::string why = solver::CheckProblem(c.problem);
        // Only a part of each message is compared, so its wording may change around that part. An
        // accepted problem fails here too, since the empty string contains none of the parts.
        EXPECT_NE(why.find(c.pszWhy), std::string::npos) << c.pszName << ": " << why;
    }
}

TEST(Distances, FollowTheRoadsLeft)
{
    // 1 2 3 / 4 5 6 / 7 8 9 with 2-3, 5-6 and 8-9 gone: the right column 3 6 9 is cut off from the rest.
    solver::Problem problem = Grid(3, 3, {{1, 3}, {9, 9}, {1, 2}});
    problem.RemoveRoad(2, 3);
    problem.RemoveRoad(5, 6);
    problem.RemoveRoad(8, 9);
    // The result is indexed by node number less 1: entry 0 is node 1, which has no way to 3, entry
    // 5 is node 6, one step away, and entry 8 is node 9, two steps away.
    const std::vector<int> toThree = solver::DistancesTo(problem, 3);
    EXPECT_EQ(toThree[0], -1);
    EXPECT_EQ(toThree[5], 1);
    EXPECT_EQ(toThree[8], 2);
    // One entry per car, in the order of the cars: no way from 1 to 3, nothing to drive from 9 to
    // 9, one step from 1 to 2.
    EXPECT_EQ(solver::ShortestDistances(problem), (std::vector<int>{-1, 0, 1}));
    // A single car without a way makes the whole bound -1. Merely adding up the entries would give
    // -1 + 0 + 1 = 0, which looks like a valid bound.
    EXPECT_EQ(solver::LowerBound(problem), -1);

    // The first car now stays within the cut-off column, 9 to 6 to 3, so the sum is 2 + 0 + 1 = 3.
    problem.cars[0] = CarTrip{9, 3};
    EXPECT_EQ(solver::LowerBound(problem), 3);
}

// Files in a folder of their own, removed at the end.
class LoadProblemTest : public ::testing::Test {
protected:
    std::string Path(const char* pszName) const { return m_folder.Path(pszName); }
    void Write(const char* pszName, const std::string& strText) const { m_folder.Write(pszName, strText); }
    // The node file of a full grid as Korvane writes it.
    void WriteGrid(int nColumns, int nRows) const { Write("node.dat", GridFileText(nColumns, nRows)); }
    bool Load(solver::Problem& problem, std::string& why) const
    {
        // The strings behind the c_str() pointers are temporaries; they live until the full
        // expression ends, so the pointers hold for the whole call.
        return solver::LoadProblem(Path("node.dat").c_str(), Path("goal.dat").c_str(), problem, why);
    }
    // A case of its own: the files of the one before go.
    void Clear() const
    {
        // The results are ignored on purpose of the loop that calls this: before its first case
        // neither file exists, and a failed removal is then no error.
        std::remove(Path("node.dat").c_str());
        std::remove(Path("goal.dat").c_str());
    }

    // GoogleTest builds a new fixture object for each test, and a new folder object with it. Cases
    // looped over inside one test share the folder.
    CTempFolder m_folder{"solver"};
};

TEST_F(LoadProblemTest, ReadsTheGridAndTheCars)
{
    WriteGrid(6, 5);
    // The last line has no line end and must still count as a car.
    Write("goal.dat", "  1  30\r\n 30   1\r\n  7   7");
    solver::Problem problem;
    std::string why;
    ASSERT_TRUE(Load(problem, why)) << why;
    EXPECT_EQ(problem.nColumns, 6);
    EXPECT_EQ(problem.nRows, 5);
    ASSERT_EQ(problem.CarCount(), 3);
    EXPECT_EQ(problem.cars[1].start, 30);
    EXPECT_EQ(problem.cars[1].goal, 1);
    EXPECT_EQ(problem.cars[2].goal, 7);
    EXPECT_EQ(problem.Neighbour(7, solver::kUp), 1);
    // From 1 to 30 in 6 columns and 5 rows is 5 steps across and 4 down, 9 in all, and the same
    // back. The third car starts on its goal and adds 0.
    EXPECT_EQ(solver::LowerBound(problem), 9 + 9 + 0);
}

TEST_F(LoadProblemTest, KeepsTheFirstThirtyCars)
{
    WriteGrid(6, 5);
    std::string cars;
    for (int i = 1; i <= 31; ++i) cars += i == 31 ? "  2   3\n" : "  1   2\n";
    Write("goal.dat", cars);
    solver::Problem problem;
    std::string why;
    ASSERT_TRUE(Load(problem, why)) << why;
    EXPECT_EQ(problem.CarCount(), 30);
    EXPECT_EQ(problem.cars[29].start, 1);
}

// Each refusal says why, for the command line, and for Korvane's user in a sentence that names the file.
TEST_F(LoadProblemTest, RefusesFilesThatMakeNoProblem)
{
    // 6 * 5 gives 30 nodes, so 31 in the cases below is the first number outside the grid.
    const std::string grid = GridFileText(6, 5);
    struct Case {
        const char* pszName;
        std::string node;     // empty: no node.dat
        const char* pszGoal;  // nullptr: no goal.dat
        const char* pszWhy;
        const char* pszFile;  // the file the user is told of
        const char* pszForUser;
    };
    const Case cases[] = {
        {"NoNodeFile", "", "  1   2\n", "cannot be read", "node.dat", "ファイルを開けません"},
        {"NoGoalFile", grid, nullptr, "cannot be read", "goal.dat", "ファイルを開けません"},
        {"GarbledNodeFile", "garbage\n", "  1   2\n", "not a sound node file", "node.dat", "正しいノードファイルではありません"},
        {"TruncatedNodeFile", grid.substr(0, grid.size() / 2), "  1   2\n", "not a sound node file", "node.dat",
         "正しいノードファイルではありません"},
        {"CarOutsideTheGrid", grid, "  1   2\n  1  31\n", "car 2 has a node outside", "goal.dat", "2 台目のノードが格子にありません"},
        {"CarOnNodeZero", grid, "  0   2\n", "car 1 has a node outside", "goal.dat", "1 台目のノードが格子にありません"},
        {"CarOnANegativeNode", grid, "  1   2\n -5   2\n", "car 2 has a node outside", "goal.dat", "2 台目のノードが格子にありません"},
        {"CarOnNode999", grid, "999   2\n", "car 1 has a node outside", "goal.dat", "1 台目のノードが格子にありません"},
        {"BadGoalLine", grid, "  1   2\n  1,  2\n", "line 2", "goal.dat", "2 行目の書式が違います"},
        {"NoCar", grid, "", "no car", "goal.dat", "車が1台も定義されていません"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // Without this, NoGoalFile would find the goal.dat that NoNodeFile wrote just before it.
        Clear();
        if (!c.node.empty()) Write("node.dat", c.node);
        // The pointer decides, not the text: NoCar has an empty goal.dat, while NoGoalFile has
        // none.
        if (c.pszGoal) Write("goal.dat", c.pszGoal);
        solver::Problem problem;
        std::string why, forUser;
        EXPECT_FALSE(solver::LoadProblem(Path("node.dat").c_str(), Path("goal.dat").c_str(), problem, why, forUser));
        EXPECT_NE(why.find(c.pszWhy), std::string::npos) << why;
        EXPECT_EQ(Path(c.pszFile) + " を読めませんでした: " + c.pszForUser + "。", forUser);
    }
}

TEST_F(LoadProblemTest, RefusesANodeFileTheReaderRefuses)
{
    // A node with a single road.
    Write("node.dat", "  1   1   1   0   2   0   0\n  2   2   1   0   0   0   1\n");
    // This file is sound for a grid with nodes 1 and 2, so the refusal has to come from node.dat.
    Write("goal.dat", "  1   2\n");
    solver::Problem problem;
    std::string why;
    EXPECT_FALSE(Load(problem, why));
    EXPECT_NE(why.find("node file"), std::string::npos) << why;
}

// The problem's name comes from the problem as read: other bytes for the same grid and cars (line ends,
// leading zeros, no last line end) give the same name.
TEST_F(LoadProblemTest, NamesTheProblemAsReadNotTheFilesBytes)
{
    const std::string strGrid = GridFileText(4, 3, {{2, 3}, {6, 10}});
    const std::string strCars = GoalFileText({{1, 12}, {9, 4}, {5, 5}});
    // Each field of a node or start/goal line with its blanks as zeros: "  7" becomes "007".
    auto zeros = [](const std::string& strText) {
        std::istringstream in(strText);
        std::string strLine, strOut;
        while (std::getline(in, strLine)) {
            // Extraction skips white space, and the carriage return that getline leaves at the end
            // of a line counts as such, so it never reaches a field.
            std::istringstream fields(strLine);
            int nField = 0;
            char szField[8];
            // The separator is empty before the first field and one blank from then on, which
            // keeps the columns where they were: three digits, a blank, three digits.
            for (std::string strSep; fields >> nField; strSep = " ") {
                std::snprintf(szField, sizeof szField, "%03d", nField);
                strOut += strSep + szField;
            }
            strOut += "\r\n";
        }
        return strOut;
    };
    auto lf = [](std::string strText) {
        std::string strOut;
        for (char c : strText)
            if (c != '\r') strOut += c;
        return strOut;
    };
    Write("node.dat", strGrid);
    Write("goal.dat", strCars);
    solver::Problem problem;
    std::string why;
    ASSERT_TRUE(Load(problem, why)) << why;
    // Taken before the loop below overwrites both files.
    const std::string strName = solver::ProblemHash(problem);
    struct Case {
        const char* pszName;
        std::string node, goal;
    };
    // Lines end in two characters, a carriage return and a line feed, so cutting two off the text
    // removes the last line end and nothing more.
    const Case cases[] = {
        {"LineFeedsOnly", lf(strGrid), lf(strCars)},
        {"LeadingZeros", zeros(strGrid), zeros(strCars)},
        {"NoLastLineEnd", strGrid.substr(0, strGrid.size() - 2), strCars.substr(0, strCars.size() - 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        // A variant equal to the original bytes would make its case prove nothing.
        ASSERT_NE(c.node, strGrid);
        Write("node.dat", c.node);
        Write("goal.dat", c.goal);
        solver::Problem same;
        ASSERT_TRUE(Load(same, why)) << why;
        EXPECT_EQ(solver::ProblemHash(same), strName);
    }
}

// Any change of the grid, a road or the cars, their order included, gives another name.
TEST(ProblemHash, TellsEveryOtherProblemApart)
{
    solver::Problem roadGone = Grid(3, 3, {{1, 9}, {3, 7}});
    roadGone.RemoveRoad(5, 6);
    // The same grid and cars with one road less, as in roadGone, so the name has to depend on
    // which road is missing and not just on how many are left.
    solver::Problem otherRoadGone = Grid(3, 3, {{1, 9}, {3, 7}});
    otherRoadGone.RemoveRoad(4, 5);
    const struct {
        const char* pszName;
        solver::Problem problem;
    } cases[] = {
        {"Base", Grid(3, 3, {{1, 9}, {3, 7}})},
        {"RoadGone", roadGone},
        {"OtherRoadGone", otherRoadGone},
        {"CarsSwapped", Grid(3, 3, {{3, 7}, {1, 9}})},
        {"StartAndGoalSwapped", Grid(3, 3, {{9, 1}, {3, 7}})},
        {"OtherGoal", Grid(3, 3, {{1, 8}, {3, 7}})},
        {"ACarMore", Grid(3, 3, {{1, 9}, {3, 7}, {2, 2}})},
        {"ACarLess", Grid(3, 3, {{1, 9}})},
        {"WiderGrid", Grid(4, 3, {{1, 9}, {3, 7}})},
        {"TallerGrid", Grid(3, 4, {{1, 9}, {3, 7}})},
    };
    for (const auto& a : cases) {
        // A CRC-32 has 32 bits, four to a hexadecimal digit. A value with leading zeros must keep
        // them to stay eight characters long.
        EXPECT_EQ(solver::ProblemHash(a.problem).size(), 8u) << a.pszName;
        EXPECT_EQ(solver::ProblemHash(a.problem).find_first_not_of("0123456789abcdef"), std::string::npos) << a.pszName;
        for (const auto& b : cases) {
            // Compares addresses, so a case is skipped only against itself; two different cases
            // with equal contents would still be caught.
            if (&a == &b) continue;
            EXPECT_NE(solver::ProblemHash(a.problem), solver::ProblemHash(b.problem)) << a.pszName << " and " << b.pszName;
        }
    }
}

// The name is the CRC-32 of the text that the header describes, so that a reader can make it by hand;
// this one was made with gzip, whose trailer holds the CRC-32 of what it packed.
TEST(ProblemHash, IsTheCrc32OfTheProblemsText)
{
    const solver::Problem problem = Grid(2, 2, {{1, 4}});
    // The size comes first, then a line for each node with its neighbours up, right, down and
    // left, then a line for each car. Node 1 reads 0 2 3 0: nothing above, 2 to the right, 3
    // below, nothing to the left.
    EXPECT_EQ(solver::ProblemText(problem), "2 2\n0 2 3 0\n0 0 4 1\n1 4 0 0\n2 0 0 3\n1 4\n");
    EXPECT_EQ(solver::ProblemHash(problem), "155c36ed");
}

TEST(RouteTable, HoldsRoutesThenZerosAndReadsBack)
{
    const solver::Routes routes = {{1, 2, 3}, {5}, {4, 4, 5, 6, 3}};
    static int table[kRouteCars][kRouteSteps];
    for (auto& row : table) {
        // Static storage starts out as zeros, so without this fill a RoutesToTable that left the
        // unused entries alone would pass the checks for 0.
        for (int& entry : row) entry = -1;
    }
    solver::RoutesToTable(routes, table);
    EXPECT_EQ(table[0][2], 3);
    EXPECT_EQ(table[0][3], 0);
    EXPECT_EQ(table[1][0], 5);
    EXPECT_EQ(table[1][1], 0);
    // The repeated 4 keeps both its entries, which puts the final 3 at index 4.
    EXPECT_EQ(table[2][4], 3);
    EXPECT_EQ(table[2][199], 0);
    EXPECT_EQ(table[3][0], 0);
    EXPECT_EQ(table[29][199], 0);
    // The table does not say how many cars it holds, as unused rows are just zeros, so the caller
    // passes the number. Each route ends before its first 0: row 1 comes back as {5}.
    EXPECT_EQ(solver::RoutesFromTable(table, 3), routes);
}

} // namespace

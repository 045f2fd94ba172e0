// The judge on hand-made route sets, legal and illegal.
#include "solver/Judge.h"

#include "Instances.h"

#include <gtest/gtest.h>

namespace {

using solver::Routes;

struct JudgeCase {
    const char* pszName;
    Routes routes;
    bool bOk;
    long nTotal;        // when ok
    const char* pszWhy; // a piece of the reason when not ok
};

// A 3 x 3 grid:  1 2 3 / 4 5 6 / 7 8 9, the road 5-6 removed.
solver::Problem Board()
{
    solver::Problem problem = solvertest::Grid(3, 3, {{1, 3}, {3, 1}, {5, 5}});
    problem.RemoveRoad(5, 6);
    return problem;
}

solver::Route Late(int nEntries)
{
    // Car 1 from node 1 to 2, waiting there, then on to 3: nEntries entries in all.
    solver::Route route(static_cast<size_t>(nEntries - 1), 2);
    route.front() = 1;
    route.push_back(3);
    return route;
}

class JudgeTest : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(JudgeTest, GivesVerdict)
{
    const JudgeCase& c = GetParam();
    const solver::Verdict verdict = solver::Judge(Board(), c.routes);
    EXPECT_EQ(verdict.ok, c.bOk) << verdict.reason;
    if (c.bOk) {
        EXPECT_EQ(verdict.total, c.nTotal);
    } else {
        EXPECT_NE(verdict.reason.find(c.pszWhy), std::string::npos) << verdict.reason;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sets, JudgeTest,
    ::testing::Values(
        JudgeCase{"Legal", {{1, 2, 3}, {3, 2, 1}, {5}}, true, 4, ""},
        JudgeCase{"OppositeWaysShareARoad", {{1, 2, 3}, {3, 3, 2, 1}, {5}}, true, 5, ""},
        JudgeCase{"WaitingOnTheWay", {{1, 1, 1, 2, 2, 3}, {3, 2, 1}, {5}}, true, 7, ""},
        JudgeCase{"TwoCarsOnANodeIsFine", {{1, 2, 2, 3}, {3, 2, 2, 1}, {5}}, true, 6, ""},
        JudgeCase{"LatestArrival", {Late(200), {3, 2, 1}, {5}}, true, 201, ""},
        JudgeCase{"Detour", {{1, 4, 5, 2, 3}, {3, 2, 1}, {5}}, true, 6, ""},
        JudgeCase{"SameRoadSameWaySameStep", {{1, 2, 3}, {3, 2, 3, 2, 1}, {5}}, false, 0, "beyond its capacity"},
        JudgeCase{"JumpBetweenNonNeighbours", {{1, 3}, {3, 2, 1}, {5}}, false, 0, "without a road"},
        JudgeCase{"RemovedRoad", {{1, 4, 5, 6, 3}, {3, 2, 1}, {5}}, false, 0, "without a road"},
        JudgeCase{"NodeOutsideTheGrid", {{1, 2, 3}, {3, 0, 1}, {5}}, false, 0, "without a road"},
        JudgeCase{"LateArrival", {Late(201), {3, 2, 1}, {5}}, false, 0, "after the last step"},
        JudgeCase{"RowNotEndingAtGoal", {{1, 2}, {3, 2, 1}, {5}}, false, 0, "does not end on its goal"},
        JudgeCase{"WrongStart", {{2, 3}, {3, 2, 1}, {5}}, false, 0, "does not start on its start"},
        JudgeCase{"GoalReachedBeforeTheEnd", {{1, 2, 3, 3}, {3, 2, 1}, {5}}, false, 0, "before its route ends"},
        JudgeCase{"EmptyRoute", {{1, 2, 3}, {}, {5}}, false, 0, "has no route"},
        JudgeCase{"RouteMissing", {{1, 2, 3}, {3, 2, 1}}, false, 0, "routes for 3 cars"}),
    [](const ::testing::TestParamInfo<JudgeCase>& info) { return std::string(info.param.pszName); });

TEST(JudgeCapacity, RefusesTheSecondCarOnARoadTheSameWay)
{
    // Two cars from node 1 both take 1 -> 2 in step 0.
    const solver::Problem problem = solvertest::Grid(3, 1, {{1, 3}, {1, 3}});
    const solver::Verdict verdict = solver::Judge(problem, {{1, 2, 3}, {1, 2, 3}});
    EXPECT_FALSE(verdict.ok);
    EXPECT_NE(verdict.reason.find("car 2 takes the road from node 1 to node 2 at step 0 beyond its capacity"), std::string::npos)
        << verdict.reason;
    EXPECT_TRUE(solver::Judge(problem, {{1, 2, 3}, {1, 1, 2, 3}}).ok);
}

} // namespace

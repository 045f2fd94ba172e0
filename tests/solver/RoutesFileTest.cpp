// Route sets as text: the form printed and kept, writing through a part file (the old set kept whole when
// a write fails), reading back and refusing what is not in that form; the first line of a best set; and
// the command line's check of such a file against a problem.
#include "solver/Judge.h"
#include "solver/RoutesFile.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ProblemFiles.h"
#include "tests/support/TempFolder.h"

#include "Instances.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <sys/wait.h>

namespace {

// Exercises the text form of route sets from two sides: by calling the solver functions directly,
// and by running the built command-line program through the shell. GoogleTest makes a new fixture
// for each test, and the helpers take bare file names and resolve them inside its m_folder. One
// shared set is formatted, written and read back to check the good path. Refusals run through
// tables of texts, each row overwriting the same file before it is read. The command-line test
// writes a node file and a goal file first, because its check needs a problem to judge the routes
// against.
class RoutesFileTest : public ::testing::Test {
protected:
    std::string Path(const std::string& strName) const { return m_folder.Path(strName); }
    std::string Read(const std::string& strName) const { return m_folder.Read(strName); }
    void Write(const std::string& strName, const std::string& strText) const { m_folder.Write(strName, strText); }

    CTempFolder m_folder{"routes"};
};

// The set includes a route of a single node and one that waits on node 4, so both must survive the
// round trip. The total of 5 used with it is the steps taken: 2 + 0 + 3.
const solver::Routes kRoutes = {{1, 2, 3}, {5}, {4, 4, 5, 6}};

TEST_F(RoutesFileTest, WritesACommentAndTheRoutesAndReadsThemBack)
{
    EXPECT_EQ(solver::FormatRoutes(kRoutes, 5), "1 2 3\n5\n4 4 5 6\ntotal 5\n");
    Write("best.txt", "an older set\n");
    ASSERT_TRUE(solver::WriteRoutesFile(Path("best.txt"), "best set of generation 4", kRoutes, 5));
    EXPECT_EQ(Read("best.txt"), "# best set of generation 4\n1 2 3\n5\n4 4 5 6\ntotal 5\n");
    // The part file is only a stage of writing, so none may remain after a success.
    EXPECT_FALSE(std::filesystem::exists(Path("best.txt.part")));

    solver::Routes routes;
    long nTotal = -1;
    std::string strError;
    ASSERT_TRUE(solver::ReadRoutesFile(Path("best.txt"), routes, nTotal, strError)) << strError;
    EXPECT_EQ(routes, kRoutes);
    EXPECT_EQ(nTotal, 5);
}

TEST_F(RoutesFileTest, AFolderThatCannotTakeTheFileLeavesTheOldOne)
{
    Write("best.txt", "an older set\n");
    // The part file cannot be made where a folder of its name stands.
    std::filesystem::create_directory(Path("best.txt.part"));
    EXPECT_FALSE(solver::WriteRoutesFile(Path("best.txt"), "comment", kRoutes, 5));
    EXPECT_EQ(Read("best.txt"), "an older set\n");
    // Here the parent folder is missing, so there is nowhere to make even the part file.
    EXPECT_FALSE(solver::WriteRoutesFile(Path("no-such-folder/best.txt"), "comment", kRoutes, 5));
}

// A write that fails, on the way or at the last flush, leaves the older set byte for byte and no part.
TEST_F(RoutesFileTest, AWriteThatFailsLeavesTheOldSetWhole)
{
    // Thirty cars of 200 steps: far more than a stream's buffer, so it fails while it is written.
    const solver::Routes manyRoutes(30, solver::Route(200, 7));
    const struct {
        const char* pszName;
        rlim_t nLimit;
        const solver::Routes* pRoutes;
    } cases[] = {
        {"AtTheLastFlush", 0, &kRoutes},
        {"OnTheWay", 4096, &manyRoutes},
    };
    for (const auto& c : cases) {
        Write("best.txt", "an older set\n");
        {
            CFileSizeLimit limit(c.nLimit);
            EXPECT_FALSE(solver::WriteRoutesFile(Path("best.txt"), "comment", *c.pRoutes, 5)) << c.pszName;
        }
        EXPECT_EQ(Read("best.txt"), "an older set\n") << c.pszName;
        EXPECT_FALSE(std::filesystem::exists(Path("best.txt.part"))) << c.pszName;
    }
}

TEST_F(RoutesFileTest, RefusesWhatIsNotRoutesAndATotal)
{
    struct Case {
        const char* pszName;
        const char* pszText;
        const char* pszWhy;
    };
    const Case cases[] = {
        {"NoTotal", "1 2 3\n", "no total"},
        {"NotANumber", "1 2 x\ntotal 2\n", "line 1"},
        {"NodeZero", "# a comment\n1 0 2\ntotal 2\n", "line 2"},
        {"EmptyRoute", "1 2\n\n   \ntotal 1\n", "line 3"},
        {"LineAfterTheTotal", "1 2\ntotal 1\n3 4\n", "follows the total"},
        {"TotalNotANumber", "1 2\ntotal one\n", "not a total"},
    };
    for (const Case& c : cases) {
        Write("routes.txt", c.pszText);
        solver::Routes routes;
        long nTotal = 0;
        std::string strError;
        EXPECT_FALSE(solver::ReadRoutesFile(Path("routes.txt"), routes, nTotal, strError)) << c.pszName;
        EXPECT_NE(strError.find(c.pszWhy), std::string::npos) << c.pszName << ": " << strError;
    }
    solver::Routes routes;
    long nTotal = 0;
    std::string strError;
    EXPECT_FALSE(solver::ReadRoutesFile(Path("none.txt"), routes, nTotal, strError));
}

// The first line of a best set: written and read back, the earlier form without the problem read too,
// and every other line refused.
TEST(BestSetLine, IsWrittenAndReadBack)
{
    solver::BestSetLine line;
    line.nGeneration = 1234;
    line.nSeed = 4294967295u;
    line.strProblem = "0a2c7a1c";
    line.nLowerBound = 619;
    const std::string strText = solver::FormatBestSetLine(line);
    EXPECT_EQ(strText, "best set of generation 1234 of seed 4294967295 of problem 0a2c7a1c; the cars' shortest distances add up to 619");
    for (const std::string& strAs : {strText, "# " + strText, "# " + strText + "\r"}) {
        solver::BestSetLine read;
        ASSERT_TRUE(solver::ParseBestSetLine(strAs, read)) << strAs;
        EXPECT_EQ(read.nGeneration, 1234);
        EXPECT_EQ(read.nSeed, 4294967295u);
        EXPECT_EQ(read.strProblem, "0a2c7a1c");
        EXPECT_EQ(read.nLowerBound, 619);
    }
    solver::BestSetLine earlier;
    ASSERT_TRUE(solver::ParseBestSetLine("# best set of generation 7 of seed 99; the cars' shortest distances add up to 12\r", earlier));
    EXPECT_EQ(earlier.nGeneration, 7);
    EXPECT_EQ(earlier.nSeed, 99u);
    EXPECT_EQ(earlier.strProblem, "");
    EXPECT_EQ(earlier.nLowerBound, 12);
    line.strProblem.clear();
    EXPECT_EQ(solver::FormatBestSetLine(line), "best set of generation 1234 of seed 4294967295; the cars' shortest distances add up to 619");

    const char* const refused[] = {
        "# best set of an earlier run",
        "best set of generation 4",
        "best set of generation 7 of seed 99 of problem 0a2c7a1; the cars' shortest distances add up to 12",
        "best set of generation 7 of seed 99 of problem 0a2c7a1c0; the cars' shortest distances add up to 12",
        "best set of generation 7 of seed 99 of problem 0A2C7A1C; the cars' shortest distances add up to 12",
        "best set of generation 7 of seed 99 of problem 0a2c7a1c; the cars' shortest distances add up to 12 more",
        "best set of generation 07 of seed 99 of problem 0a2c7a1c; the cars' shortest distances add up to 12",
        "best set of generation 7 of seed 4294967296 of problem 0a2c7a1c; the cars' shortest distances add up to 12",
        "best set of generation 7 of seed 99 of problem ; the cars' shortest distances add up to 12",
        "# # best set of generation 7 of seed 99; the cars' shortest distances add up to 12",
    };
    for (const char* pszLine : refused) {
        solver::BestSetLine read;
        EXPECT_FALSE(solver::ParseBestSetLine(pszLine, read)) << pszLine;
    }
}

// korvane-solve --check on a problem of three cars on a 3 x 3 grid. A best set whose first line names
// another problem is told as such, with an exit status of its own; one that names this problem, or
// none (the earlier form), is judged.
TEST_F(RoutesFileTest, TheCommandLineJudgesAFileAgainstTheProblem)
{
    Write("node.dat", GridFileText(3, 3));
    Write("goal.dat", GoalFileText({{1, 3}, {9, 7}, {5, 5}}));
    solver::Problem problem;
    std::string strError;
    ASSERT_TRUE(solver::LoadProblem(Path("node.dat").c_str(), Path("goal.dat").c_str(), problem, strError)) << strError;
    const std::string strThis = solver::ProblemHash(problem);
    const std::string strOther = solver::ProblemHash(solvertest::Grid(3, 3, {{1, 3}, {9, 7}}));
    auto first = [](const std::string& strProblem) {
        return "# best set of generation 3 of seed 8" + (strProblem.empty() ? "" : " of problem " + strProblem) +
               "; the cars' shortest distances add up to 4\r\n";
    };
    const std::string strRoutes = "1 2 3\r\n9 8 7\r\n5\r\ntotal 4\r\n";
    // The earlier problem's best set: two cars where this problem has three.
    const std::string strOtherRoutes = "1 2 3\r\n9 8 7\r\ntotal 4\r\n";
    struct Case {
        const char* pszName;
        std::string text;
        int nExit;
        std::string said;  // on standard output or standard error
    };
    const Case cases[] = {
        {"Legal", "# best set of generation 1\n1 2 3\n9 8 7\n5\ntotal 4\n", 0, "legal, total 4"},
        {"WrongTotal", "1 2 3\n9 8 7\n5\ntotal 3\n", 2, "states a total of 3"},
        {"JumpsOverANode", "1 3\n9 8 7\n5\ntotal 3\n", 2, "not legal"},
        {"ACarMissing", "1 2 3\n9 8 7\ntotal 4\n", 2, "not legal"},
        {"NotRoutes", "one two\n", 2, "not a route"},
        {"BestSetOfThisProblem", first(strThis) + strRoutes, 0, "legal, total 4"},
        {"BestSetOfThisProblemNotLegal", first(strThis) + strOtherRoutes, 2, "not legal"},
        {"BestSetOfAnotherProblem", first(strOther) + strOtherRoutes, 3,
         Path("best.txt") + ": best set of another problem: it names problem " + strOther + ", " + Path("node.dat") +
             " and " + Path("goal.dat") + " make problem " + strThis},
        {"BestSetOfAnotherProblemLegalHereToo", first(strOther) + strRoutes, 3, "best set of another problem"},
        {"EarlierBestSetNamingNoProblem", first("") + strRoutes, 0, "legal, total 4"},
        {"EarlierBestSetOfAnotherProblem", first("") + strOtherRoutes, 2, "not legal"},
        {"ProblemNamedBelowTheFirstLine", "# routes\n" + first(strOther) + strRoutes, 0, "legal, total 4"},
    };
    for (const Case& c : cases) {
        Write("best.txt", c.text);
        const std::string strCommand = std::string(KORVANE_SOLVE) + " --check " + Path("best.txt") + " --node " +
                                       Path("node.dat") + " --goal " + Path("goal.dat") + " >" + Path("said.txt") + " 2>&1";
        const int nStatus = std::system(strCommand.c_str());
        ASSERT_TRUE(WIFEXITED(nStatus)) << c.pszName;
        EXPECT_EQ(WEXITSTATUS(nStatus), c.nExit) << c.pszName << ": " << Read("said.txt");
        EXPECT_NE(Read("said.txt").find(c.said), std::string::npos) << c.pszName << ": " << Read("said.txt");
    }
}

}  // namespace

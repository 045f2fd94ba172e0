// Evarin and Dorvik as real processes against the library side of the exchange, the way Korvane.exe runs
// them: started in a folder holding node.dat and goal.dat, polled for sets, asked to finish.
#include "exchange/Block.h"
#include "exchange/Os.h"
#include "exchange/Pelcan.h"
#include "exchange/PelcanNative.h"
#include "solver/Judge.h"
#include "solver/RoutesFile.h"
#include "solver/Solvers.h"
#include "tests/exchange/Delivery.h"

#include "Instances.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ProgramCase {
    const char* pszName;
    const char* pszPath;
    const char* pszFile;  // the solver's name in its best-set file
};

class ProgramTest : public ::testing::TestWithParam<ProgramCase> {
protected:
    void SetUp() override
    {
        static int s_nTest = 0;
        const std::string strName = "KorvaneSolverTest" + std::to_string(getpid()) + "_" + std::to_string(++s_nTest);
        setenv("KORVANE_EXCHANGE_NAME", strName.c_str(), 1);
        char szFolder[] = "/tmp/korvane-program-XXXXXX";
        ASSERT_NE(mkdtemp(szFolder), nullptr);
        m_strFolder = szFolder;
        m_pDelivery = std::make_unique<CDelivery>();
    }
    void TearDown() override
    {
        Kill();
        PelcanClose();
        using namespace exchange;
        CSharedMemory::Remove(ObjectName(kBlockName));
        CNamedMutex::Remove(ObjectName(kLockName));
        CNamedMutex::Remove(ObjectName(kViewerName));
        CNamedEvent::Remove(ObjectName(kDeliveredName));
        for (int nRun = 0; nRun <= 4; ++nRun) CNamedMutex::Remove(ObjectName(RunningName(nRun)));
        std::filesystem::remove_all(m_strFolder);
        unsetenv("KORVANE_EXCHANGE_NAME");
    }

    // The best set the program left beside node.dat: legal, its total stated, and no worse than the last
    // one delivered.
    void ExpectBestFile(const solver::Problem& problem) const
    {
        const std::string strPath = m_strFolder + "/best-" + GetParam().pszFile + ".txt";
        std::ifstream file(strPath);
        std::string strFirst;
        ASSERT_TRUE(std::getline(file, strFirst)) << strPath << " is missing";
        const std::string strGeneration = "# best set of generation ";
        ASSERT_EQ(strFirst.rfind(strGeneration, 0), 0u) << strFirst;
        EXPECT_GE(std::atoi(strFirst.c_str() + strGeneration.size()), m_pDelivery->nBestGeneration) << strFirst;
        EXPECT_NE(strFirst.find("; the cars' shortest distances add up to " + std::to_string(solver::LowerBound(problem))),
                  std::string::npos)
            << strFirst;
        solver::Routes routes;
        long nTotal = 0;
        std::string strError;
        ASSERT_TRUE(solver::ReadRoutesFile(strPath, routes, nTotal, strError)) << strError;
        const solver::Verdict verdict = solver::Judge(problem, routes);
        ASSERT_TRUE(verdict.ok) << verdict.reason;
        EXPECT_EQ(verdict.total, nTotal);
        EXPECT_LE(nTotal, m_pDelivery->nShortestTotal);
        EXPECT_FALSE(std::filesystem::exists(strPath + ".part"));
    }

    // The two files as Korvane writes them.
    void WriteProblem(const solver::Problem& problem, bool bGoalFile = true) const
    {
        std::ofstream nodes(m_strFolder + "/node.dat", std::ios::binary);
        char szLine[64];
        for (int n = 1; n <= problem.NodeCount(); ++n) {
            std::snprintf(szLine, sizeof szLine, "%3d %3d %3d %3d %3d %3d %3d\r\n", n, problem.ColumnOf(n), problem.RowOf(n),
                          problem.Neighbour(n, 0), problem.Neighbour(n, 1), problem.Neighbour(n, 2), problem.Neighbour(n, 3));
            nodes << szLine;
        }
        if (!bGoalFile) return;
        std::ofstream goals(m_strFolder + "/goal.dat", std::ios::binary);
        for (const solver::Car& car : problem.cars) {
            std::snprintf(szLine, sizeof szLine, "%3d %3d\r\n", car.nStart, car.nGoal);
            goals << szLine;
        }
    }
    void Start()
    {
        m_nPid = fork();
        if (m_nPid == 0) {
            if (chdir(m_strFolder.c_str()) == 0) execl(GetParam().pszPath, GetParam().pszPath, static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(m_nPid, 0);
    }
    // True when the program ended within the time, with exit status 0.
    bool Ended(int nMilliseconds)
    {
        int nStatus = 0;
        const bool bEnded = WaitUntil(nMilliseconds, [&] { return waitpid(m_nPid, &nStatus, WNOHANG) == m_nPid; });
        if (bEnded) m_nPid = -1;
        return bEnded && WIFEXITED(nStatus) && WEXITSTATUS(nStatus) == 0;
    }
    void Kill()
    {
        if (m_nPid <= 0) return;
        kill(m_nPid, SIGKILL);
        waitpid(m_nPid, nullptr, 0);
        m_nPid = -1;
    }
    // The next nonzero GetRoute result, 0 when none comes within the time.
    int NextResult(int nMilliseconds)
    {
        int nResult = 0;
        WaitUntil(nMilliseconds, [&] { return (nResult = m_pDelivery->Get()) != 0; });
        return nResult;
    }

    std::string m_strFolder;
    pid_t m_nPid = -1;
    std::unique_ptr<CDelivery> m_pDelivery;
};

TEST_P(ProgramTest, DeliversLegalSetsOfEachIntervalAndFinishesWhenAsked)
{
    const solver::Problem problem = solvertest::Crowd();
    WriteProblem(problem);
    InitParameter();
    SetTime(5);
    Start();
    int nLastComparisons = 0;
    for (int k = 0; k < 5; ++k) {
        ASSERT_EQ(NextResult(10000), 1) << "set " << k;
        const CDelivery& d = *m_pDelivery;
        const solver::Verdict current = solver::Judge(problem, solver::RoutesFromTable(d.nRoute, problem.CarCount()));
        const solver::Verdict best = solver::Judge(problem, solver::RoutesFromTable(d.nBestRoute, problem.CarCount()));
        ASSERT_TRUE(current.ok) << current.reason;
        ASSERT_TRUE(best.ok) << best.reason;
        EXPECT_EQ(current.total, d.nTotalTime);
        EXPECT_EQ(best.total, d.nShortestTotal);
        // Each set is the best of a window of five generations, the windows one after another.
        EXPECT_EQ(d.nRangeStart, nLastComparisons + 1);
        EXPECT_EQ(d.nComparisons, nLastComparisons + 5);
        EXPECT_GE(d.nGeneration, d.nRangeStart);
        EXPECT_LE(d.nGeneration, d.nComparisons);
        EXPECT_LE(d.nBestGeneration, d.nComparisons);
        EXPECT_LE(d.nShortestTotal, d.nTotalTime);
        EXPECT_GE(d.nShortestTotal, solver::LowerBound(problem));
        nLastComparisons = d.nComparisons;
    }
    SetFinishCall();
    EXPECT_TRUE(WaitUntil(5000, [] { return IsEnd() == 0; }));
    EXPECT_TRUE(Ended(5000));
    ExpectBestFile(problem);
}

TEST_P(ProgramTest, ComparesTheNextWindowOnlyOnceTheSetIsTakenWithTheIntervalOfThatTime)
{
    WriteProblem(solvertest::Crowd());
    SetTime(5);
    InitParameter();
    Start();
    ASSERT_EQ(NextResult(10000), 1);
    EXPECT_EQ(m_pDelivery->nComparisons, 5);
    // Left alone, the solver has long since compared its next window and waits with it.
    exchange::SleepMilliseconds(500);
    SetTime(50);
    ASSERT_EQ(NextResult(10000), 1);
    EXPECT_EQ(m_pDelivery->nRangeStart, 6);
    EXPECT_EQ(m_pDelivery->nComparisons, 10);
    ASSERT_EQ(NextResult(10000), 1);
    EXPECT_EQ(m_pDelivery->nRangeStart, 11);
    EXPECT_EQ(m_pDelivery->nComparisons, 60);
    SetFinishCall();
    EXPECT_TRUE(WaitUntil(5000, [] { return IsEnd() == 0; }));
    EXPECT_TRUE(Ended(5000));
}

TEST_P(ProgramTest, ReportsNoSolution)
{
    solver::Problem cutOff = solvertest::Grid(3, 3, {{1, 9}, {1, 3}});
    cutOff.RemoveRoad(2, 3);
    cutOff.RemoveRoad(5, 6);
    cutOff.RemoveRoad(8, 9);
    const solver::Problem outside = solvertest::Grid(3, 3, {{1, 9}, {1, 10}});
    struct Case {
        const char* pszName;
        const solver::Problem* pProblem;
        bool bGoalFile;
    };
    for (const Case& c : {Case{"CutOff", &cutOff, true}, Case{"CarOutsideTheGrid", &outside, true},
                          Case{"NoGoalFile", &cutOff, false}}) {
        std::filesystem::remove(m_strFolder + "/goal.dat");
        WriteProblem(*c.pProblem, c.bGoalFile);
        InitParameter();
        Start();
        EXPECT_EQ(NextResult(10000), 2) << c.pszName;
        EXPECT_TRUE(Ended(5000)) << c.pszName;
        Kill();
    }
}

TEST_P(ProgramTest, EndsByItselfWhenKorvaneIsGone)
{
    const solver::Problem problem = solvertest::Crowd();
    WriteProblem(problem);
    InitParameter();
    Start();
    ASSERT_EQ(NextResult(10000), 1);
    PelcanClose();
    EXPECT_TRUE(Ended(5000));
    ExpectBestFile(problem);
}

TEST_P(ProgramTest, AFolderThatCannotTakeTheBestSetCostsOnlyThatFile)
{
    WriteProblem(solvertest::Crowd());
    const std::string strBest = m_strFolder + "/best-" + GetParam().pszFile + ".txt";
    std::filesystem::create_directory(strBest + ".part");
    InitParameter();
    Start();
    ASSERT_EQ(NextResult(10000), 1);
    SetFinishCall();
    EXPECT_TRUE(WaitUntil(5000, [] { return IsEnd() == 0; }));
    EXPECT_TRUE(Ended(5000)) << "the program must end as always";
    EXPECT_FALSE(std::filesystem::exists(strBest));
}

TEST_P(ProgramTest, EndsAtOnceWithoutKorvane)
{
    WriteProblem(solvertest::Crowd());
    Start();
    EXPECT_TRUE(Ended(5000));
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramTest,
                         ::testing::Values(ProgramCase{"Evarin", EVARIN_PROGRAM, "evarin"}, ProgramCase{"Dorvik", DORVIK_PROGRAM, "dorvik"}),
                         [](const ::testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.pszName); });

} // namespace

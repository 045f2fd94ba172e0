// Every kind's solver program as a real process against the library side of the exchange, the way Korvane.exe
// runs it: started in a folder holding node.dat and goal.dat, polled for sets, asked to finish.
#include "exchange/PelcanNative.h"
#include "solver/Judge.h"
#include "solver/RoutesFile.h"
#include "solver/Solvers.h"
#include "tests/support/ExchangeSupport.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ProblemFiles.h"
#include "tests/support/TempFolder.h"

#include "Instances.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

// How a test names the kind it runs over.
void PrintTo(const CSolverKind& kind, std::ostream* os) { *os << kind.pszProgram; }

namespace {

// A kind's program as the build names it in its folder: the program's file name without ".exe".
std::string ProgramStem(const CSolverKind& kind)
{
    const std::string strProgram = kind.pszProgram;
    // If the name has no ".exe", rfind gives npos and substr returns the whole name.
    return strProgram.substr(0, strProgram.rfind(".exe"));
}

class SolverProgramTest : public ::testing::TestWithParam<CSolverKind> {
protected:
    void SetUp() override
    {
        m_pExchange = std::make_unique<CPrivateExchange>("SolverTest");
        m_pFolder = std::make_unique<CTempFolder>("program");
        // A fatal failure in SetUp keeps the test body from running, so no program is started
        // without a folder.
        ASSERT_FALSE(m_pFolder->Path().empty());
        m_strFolder = m_pFolder->Path();
        m_pDelivery = std::make_unique<CDelivery>();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion, when the program may still be at work; it
        // is stopped before the exchange and the folder it uses go away.
        m_program.Kill();
        m_pExchange.reset();
        m_pFolder.reset();
    }

    // The best set the program left beside node.dat: legal, its total stated, and no worse than the last
    // one delivered.
    void ExpectBestFile(const solver::Problem& problem) const
    {
        const std::string strPath = m_strFolder + "/best-" + GetParam().pszName + ".txt";
        std::ifstream file(strPath);
        std::string strFirst;
        ASSERT_TRUE(std::getline(file, strFirst)) << strPath << " is missing";
        // "# best set of generation G of seed S of problem P; the cars' shortest distances add up to L"
        solver::BestSetLine first;
        ASSERT_TRUE(solver::ParseBestSetLine(strFirst, first)) << strFirst;
        EXPECT_EQ(strFirst.rfind("# best set of generation ", 0), 0u) << strFirst;
        EXPECT_GE(first.nGeneration, m_pDelivery->nBestGeneration) << strFirst;
        EXPECT_EQ(first.strProblem, solver::ProblemHash(problem)) << strFirst;
        EXPECT_EQ(first.nLowerBound, solver::LowerBound(problem)) << strFirst;
        solver::Routes routes;
        long nTotal = 0;
        std::string strError;
        ASSERT_TRUE(solver::ReadRoutesFile(strPath, routes, nTotal, strError)) << strError;
        const solver::Verdict verdict = solver::Judge(problem, routes);
        ASSERT_TRUE(verdict.ok) << verdict.reason;
        EXPECT_EQ(verdict.total, nTotal);
        EXPECT_LE(nTotal, m_pDelivery->nShortestTotal);
        EXPECT_FALSE(std::filesystem::exists(strPath + ".part"));

        // The run is repeated by the command line from the seed and the generation the file names.
        const long nGeneration = first.nGeneration;
        const unsigned long nSeed = first.nSeed;
        const std::string strCommand = std::string(KORVANE_SOLVE) + " " + GetParam().pszName + " --seed " + std::to_string(nSeed) +
                                       " --generations " + std::to_string(nGeneration) + " --node " + m_strFolder +
                                       "/node.dat --goal " + m_strFolder + "/goal.dat >" + m_strFolder + "/repeated.txt";
        ASSERT_EQ(std::system(strCommand.c_str()), 0) << strCommand;
        solver::Routes repeated;
        long nRepeatedTotal = 0;
        ASSERT_TRUE(solver::ReadRoutesFile(m_strFolder + "/repeated.txt", repeated, nRepeatedTotal, strError)) << strError;
        EXPECT_EQ(repeated, routes) << strCommand;
        EXPECT_EQ(nRepeatedTotal, nTotal);

        // The trace: its header, then one line per generation from the first on, whose best column is
        // the best set's total from the best set's generation on, and whose column after the search's first
        // figures names the problem.
        std::ifstream trace(m_strFolder + "/trace-" + GetParam().pszName + ".csv");
        std::string strLine;
        ASSERT_TRUE(std::getline(trace, strLine)) << "no trace";
        const std::unique_ptr<solver::CSearch> search = solver::MakeSearch(GetParam().kind, problem, 1);
        EXPECT_EQ(strLine, solver::ProblemTraceHeader(*search));
        const size_t nProblemColumn = 5 + search->TraceExtras().size();
        long nLines = 0;
        while (std::getline(trace, strLine)) {
            ++nLines;
            std::vector<long> fields;
            std::stringstream in(strLine);
            std::string strField, strProblem;
            while (std::getline(in, strField, ',')) {
                if (fields.size() == nProblemColumn) strProblem = strField;
                fields.push_back(std::atol(strField.c_str()));
            }
            ASSERT_GT(fields.size(), nProblemColumn) << strLine;
            EXPECT_EQ(strProblem, first.strProblem) << strLine;
            EXPECT_EQ(fields[0], nLines) << strLine;
            if (nLines >= nGeneration) {
                EXPECT_EQ(fields[2], nTotal) << strLine;
            } else {
                EXPECT_GT(fields[2], nTotal) << strLine;
            }
        }
        EXPECT_GE(nLines, nGeneration);
        EXPECT_FALSE(std::filesystem::exists(m_strFolder + "/trace-" + GetParam().pszName + ".csv.part"));
    }

    // The note that Korvane shows once the run is over: the files that could not be written, in this
    // folder, and that the earlier ones stay; only once.
    void ExpectUnwrittenNote(const std::vector<std::string>& files) const
    {
        std::string strFiles;
        for (const std::string& strFile : files) strFiles += (strFiles.empty() ? "" : " と ") + strFile;
        char szNote[1024];
        EXPECT_EQ(kNoteFileUnwritten, GetNote(szNote, sizeof szNote));
        EXPECT_EQ(strFiles + " をこのフォルダに書き込めませんでした: " + std::filesystem::canonical(m_strFolder).string() +
                      "。前のファイルがあればそのまま残っています。",
                  std::string(szNote));
        EXPECT_EQ(kNoteNone, GetNote(szNote, sizeof szNote));
    }

    // The two files as Korvane writes them.
    void WriteProblem(const solver::Problem& problem, bool bGoalFile = true) const
    {
        m_pFolder->Write("node.dat", NodeFileText(problem.nColumns, problem.nRows,
                                                  [&](int n, int nDirection) { return problem.Neighbour(n, nDirection); }));
        // Nothing is deleted here, so a goal.dat from an earlier call stays unless the caller
        // removes it.
        if (!bGoalFile) return;
        std::vector<std::pair<int, int>> cars;
        for (const CarTrip& car : problem.cars) cars.emplace_back(car.start, car.goal);
        m_pFolder->Write("goal.dat", GoalFileText(cars));
    }
    // ASSERT_TRUE returns from this function only, so after a failed start the test itself runs on
    // and fails at its next wait.
    void Start() { ASSERT_TRUE(m_program.Start((std::string(KORVANE_PROGRAM_DIR) + "/" + ProgramStem(GetParam())).c_str(), m_strFolder)); }
    // True when the program ended within the time, with exit status 0.
    bool Ended(int nMilliseconds)
    {
        // The exit code is looked at only after the process has ended; one still running gives
        // false, as does a nonzero status.
        int nCode = -1;
        return m_program.WaitExit(nMilliseconds, &nCode) && nCode == 0;
    }
    // The next nonzero GetRoute result, 0 when none comes within the time.
    int NextResult(int nMilliseconds)
    {
        int nResult = 0;
        // Polling stops at the first nonzero result, so one call takes at most one set, and that
        // set stays in m_pDelivery for the test to read.
        WaitUntil(nMilliseconds, [&] { return (nResult = m_pDelivery->Get()) != 0; });
        return nResult;
    }

    std::unique_ptr<CPrivateExchange> m_pExchange;
    std::unique_ptr<CTempFolder> m_pFolder;
    std::string m_strFolder;
    CChildProcess m_program;
    std::unique_ptr<CDelivery> m_pDelivery;
};

TEST_P(SolverProgramTest, DeliversLegalSetsOfEachIntervalAndFinishesWhenAsked)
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
    char szNote[64];
    EXPECT_EQ(kNoteNone, GetNote(szNote, sizeof szNote)) << "a run whose files were all written has nothing to say";
}

// After a new problem, the best set of the run on the earlier one stays beside the new node.dat (the other
// solver's, which the new problem's run does not replace): the command line's check says whose it is
// instead of judging it against the new problem, and judges the new run's own.
TEST_P(SolverProgramTest, ABestSetLeftFromAnEarlierProblemIsToldAsAnotherProblems)
{
    const solver::Problem earlier = solvertest::Crowd();
    WriteProblem(earlier);
    InitParameter();
    Start();
    ASSERT_EQ(NextResult(10000), 1);
    SetFinishCall();
    EXPECT_TRUE(WaitUntil(5000, [] { return IsEnd() == 0; }));
    EXPECT_TRUE(Ended(5000));
    m_program.Kill();
    const std::string strBest = m_strFolder + "/best-" + GetParam().pszName + ".txt";
    m_pFolder->Write("earlier-best.txt", m_pFolder->Read("best-" + std::string(GetParam().pszName) + ".txt"));

    const solver::Problem later = solvertest::Grid(4, 3, {{1, 12}, {9, 4}});
    WriteProblem(later);
    auto check = [&](const std::string& strFile, std::string& strSaid) {
        const std::string strCommand = std::string(KORVANE_SOLVE) + " --check " + strFile + " --node " + m_strFolder +
                                       "/node.dat --goal " + m_strFolder + "/goal.dat >" + m_strFolder + "/said.txt 2>&1";
        const int nStatus = std::system(strCommand.c_str());
        strSaid = m_pFolder->Read("said.txt");
        return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    };
    std::string strSaid;
    EXPECT_EQ(check(strBest, strSaid), 3) << strSaid;
    EXPECT_EQ(strSaid, "korvane-solve: " + strBest + ": best set of another problem: it names problem " +
                           solver::ProblemHash(earlier) + ", " + m_strFolder + "/node.dat and " + m_strFolder +
                           "/goal.dat make problem " + solver::ProblemHash(later) + "\n");

    InitParameter();
    Start();
    ASSERT_EQ(NextResult(10000), 1);
    SetFinishCall();
    EXPECT_TRUE(WaitUntil(5000, [] { return IsEnd() == 0; }));
    EXPECT_TRUE(Ended(5000));
    EXPECT_EQ(check(strBest, strSaid), 0) << strSaid;
    EXPECT_EQ(strSaid.rfind("legal, total ", 0), 0u) << strSaid;
    EXPECT_EQ(check(m_strFolder + "/earlier-best.txt", strSaid), 3) << strSaid;
}

TEST_P(SolverProgramTest, ComparesTheNextWindowOnlyOnceTheSetIsTakenWithTheIntervalOfThatTime)
{
    WriteProblem(solvertest::Crowd());
    // SetTime comes before InitParameter here, the other way round from the test above; the first
    // window must be five generations in either order.
    SetTime(5);
    InitParameter();
    Start();
    ASSERT_EQ(NextResult(10000), 1);
    EXPECT_EQ(m_pDelivery->nComparisons, 5);
    // Left alone, the solver has long since compared its next window and waits with it.
    exchange::SleepMilliseconds(500);
    // The waiting set covers 6 to 10 and was compared under the old interval, so it must arrive
    // unchanged. Only the window begun after it is taken has fifty generations: 11 to 60.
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

// Files that make no problem end the run with result 2, and the solver's note says which file is at
// fault and how, so that Korvane does not tell a search that found nothing.
TEST_P(SolverProgramTest, ReportsAProblemItCannotReadWithANoteOnTheFile)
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
        const char* pszNote;
    };
    for (const Case& c : {Case{"CutOff", &cutOff, true, "node.dat を読めませんでした: 正しいノードファイルではありません。"},
                          Case{"CarOutsideTheGrid", &outside, true, "goal.dat を読めませんでした: 2 台目のノードが格子にありません。"},
                          Case{"NoGoalFile", &outside, false, "goal.dat を読めませんでした: ファイルを開けません。"}}) {
        SCOPED_TRACE(c.pszName);
        std::filesystem::remove(m_strFolder + "/goal.dat");
        WriteProblem(*c.pProblem, c.bGoalFile);
        InitParameter();
        Start();
        EXPECT_EQ(NextResult(10000), 2);
        char szNote[512];
        EXPECT_EQ(kNoteProblemUnreadable, GetNote(szNote, sizeof szNote));
        EXPECT_STREQ(c.pszNote, szNote);
        EXPECT_EQ(kNoteNone, GetNote(szNote, sizeof szNote)) << "a note is taken once";
        EXPECT_TRUE(Ended(5000));
        m_program.Kill();
    }
}

TEST_P(SolverProgramTest, EndsByItselfWhenKorvaneIsGone)
{
    const solver::Problem problem = solvertest::Crowd();
    WriteProblem(problem);
    InitParameter();
    Start();
    ASSERT_EQ(NextResult(10000), 1);
    // No finish call is made, so the program has to notice by itself that the other side is gone,
    // and must still leave its best set behind.
    PelcanClose();
    EXPECT_TRUE(Ended(5000));
    ExpectBestFile(problem);
}

// A file that the folder cannot take (its part file's name is taken by a folder) costs that file and
// nothing else: the program ends as always, the other file is written, and the note names the one lost.
TEST_P(SolverProgramTest, AFolderThatCannotTakeOneFileCostsOnlyThatFile)
{
    const solver::Problem problem = solvertest::Crowd();
    const std::string strBest = "best-" + std::string(GetParam().pszName) + ".txt";
    const std::string strTrace = "trace-" + std::string(GetParam().pszName) + ".csv";
    struct Case {
        const std::string& blocked;
        const std::string& kept;
    };
    for (const Case& c : {Case{strBest, strTrace}, Case{strTrace, strBest}}) {
        SCOPED_TRACE(c.blocked);
        std::filesystem::remove_all(m_strFolder + "/" + strBest + ".part");
        std::filesystem::remove_all(m_strFolder + "/" + strTrace + ".part");
        std::filesystem::remove(m_strFolder + "/" + strBest);
        std::filesystem::remove(m_strFolder + "/" + strTrace);
        WriteProblem(problem);
        std::filesystem::create_directory(m_strFolder + "/" + c.blocked + ".part");
        InitParameter();
        Start();
        ASSERT_EQ(NextResult(10000), 1);
        SetFinishCall();
        EXPECT_TRUE(WaitUntil(5000, [] { return IsEnd() == 0; }));
        EXPECT_TRUE(Ended(5000)) << "the program must end as always";
        EXPECT_FALSE(std::filesystem::exists(m_strFolder + "/" + c.blocked));
        EXPECT_TRUE(std::filesystem::exists(m_strFolder + "/" + c.kept));
        ExpectUnwrittenNote({c.blocked});
        m_program.Kill();
    }
    // With the trace blocked, the best set that was written is legal.
    solver::Routes routes;
    long nTotal = 0;
    std::string strError;
    ASSERT_TRUE(solver::ReadRoutesFile(m_strFolder + "/" + strBest, routes, nTotal, strError)) << strError;
    EXPECT_TRUE(solver::Judge(problem, routes).ok);
}

// A folder where every write fails past a file's first bytes, as on a full disk: the best set and the
// trace of an earlier run stay byte for byte, no part file is left, and the run goes as always.
TEST_P(SolverProgramTest, WritesThatFailLeaveTheEarlierBestSetAndTraceWhole)
{
    WriteProblem(solvertest::Crowd());
    const std::string strBest = std::string("best-") + GetParam().pszName + ".txt";
    const std::string strTrace = std::string("trace-") + GetParam().pszName + ".csv";
    m_pFolder->Write(strBest, "an earlier best set\n");
    m_pFolder->Write(strTrace, "an earlier trace\n");
    InitParameter();
    {
        // The program inherits the limit, which leaves room for the 32 bytes of a named semaphore that
        // its link makes; this process gets its own back.
        CFileSizeLimit limit(64);
        Start();
    }
    for (int k = 0; k < 3; ++k) ASSERT_EQ(NextResult(10000), 1) << "set " << k;
    SetFinishCall();
    EXPECT_TRUE(WaitUntil(5000, [] { return IsEnd() == 0; }));
    EXPECT_TRUE(Ended(5000)) << "the program must end as always";
    EXPECT_EQ(m_pFolder->Read(strBest), "an earlier best set\n");
    EXPECT_EQ(m_pFolder->Read(strTrace), "an earlier trace\n");
    EXPECT_FALSE(std::filesystem::exists(m_strFolder + "/" + strBest + ".part"));
    EXPECT_FALSE(std::filesystem::exists(m_strFolder + "/" + strTrace + ".part"));
    ExpectUnwrittenNote({strTrace, strBest});
}

TEST_P(SolverProgramTest, EndsAtOnceWithoutKorvane)
{
    WriteProblem(solvertest::Crowd());
    // InitParameter is not called first, so the program finds no Korvane to work for and must end
    // with status 0 instead of waiting for one.
    Start();
    EXPECT_TRUE(Ended(5000));
}

// Every test above runs once for each entry of kSolverKinds. GoogleTest allows only letters,
// digits and underscores in these names, so the program's name is used without its ".exe".
INSTANTIATE_TEST_SUITE_P(Programs, SolverProgramTest, ::testing::ValuesIn(kSolverKinds, kSolverKinds + kSolverKindCount),
                         [](const ::testing::TestParamInfo<CSolverKind>& info) { return ProgramStem(info.param); });

} // namespace

// The solver programs' common main: the exchange link behind the run loop, and the reading of the problem.
#include "solver/program/SolverProgram.h"
#include "solver/program/StartedByHand.h"

#include "exchange/SolverLink.h"
#include "solver/Publisher.h"
#include "solver/RoutesFile.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace solver {

namespace {

// The run loop's view of the real exchange.
class CExchangeLink : public ILink {
public:
    explicit CExchangeLink(CSolverLink& link) : m_link(link) {}

    int GetInterval() const override { return m_link.GetInterval(); }
    bool FinishRequested() const override { return m_link.FinishRequested(); }
    bool ViewerAlive() const override { return m_link.ViewerAlive(); }
    void Publish(const CRouteSet& set) override { m_link.Publish(set); }
    bool WaitTaken(int nMilliseconds) override { return m_link.WaitTaken(nMilliseconds); }
    void ReportNoSolution() override { m_link.ReportNoSolution(); }
    void ReportComparisonLimit() override { m_link.ReportComparisonLimit(); }

private:
    CSolverLink& m_link;
};

// The line end of the files the programs leave for the user: the system's own.
#if defined(_WIN32)
const char kLineEnd[] = "\r\n";
#else
const char kLineEnd[] = "\n";
#endif

std::uint32_t FreshSeed()
{
    // Each run searches differently; the best set's file names the seed, so a run can be repeated.
    const auto nTicks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(nTicks ^ (nTicks >> 32));
}

// The best set of the run, for the user to study after it: beside node.dat, whatever ended the run. A
// folder that cannot be written costs this file and nothing else.
void KeepBest(SolverKind kind, const Problem& problem, const CSearch& search, std::uint32_t nSeed)
{
    if (!search.HasBest()) return;
    const std::string strComment = "best set of generation " + std::to_string(search.BestGeneration()) + " of seed " +
                                   std::to_string(nSeed) + "; the cars' shortest distances add up to " +
                                   std::to_string(LowerBound(problem));
    WriteRoutesFile("best-" + std::string(SolverKindRow(kind).pszName) + ".txt", strComment, search.Best(), search.BestTotal(), kLineEnd);
}

// The run's trace beside node.dat, trace-evarin.csv or trace-dorvik.csv: a line per generation into a
// part file, which takes the trace's place when the run ends. A folder that cannot be written, or a
// write that fails, costs this file and nothing else.
class CTraceFile {
public:
    explicit CTraceFile(SolverKind kind)
        : m_strPath("trace-" + std::string(SolverKindRow(kind).pszName) + ".csv"), m_strPart(m_strPath + ".part"),
          m_pFile(std::fopen(m_strPart.c_str(), "wb")), m_dStart(ThreadCpuSeconds())
    {
    }
    CTraceFile(const CTraceFile&) = delete;
    CTraceFile& operator=(const CTraceFile&) = delete;
    ~CTraceFile() { Finish(); }

    void Write(const CSearch& search)
    {
        if (!m_pFile || !search.Solvable()) return;
        std::string strText;
        if (!m_bHeader) strText = TraceHeader(search) + kLineEnd;
        m_bHeader = true;
        strText += TraceLine(search, static_cast<long>((ThreadCpuSeconds() - m_dStart) * 1000.0)) + kLineEnd;
        if (std::fwrite(strText.data(), 1, strText.size(), m_pFile) != strText.size()) m_bFailed = true;
    }

    void Finish()
    {
        if (!m_pFile) return;
        const bool bClosed = std::fclose(m_pFile) == 0;
        m_pFile = nullptr;
        if (!bClosed || m_bFailed || !m_bHeader) {
            std::remove(m_strPart.c_str());
            return;
        }
        ReplaceFile(m_strPart, m_strPath);
    }

private:
    std::string m_strPath;
    std::string m_strPart;
    std::FILE* m_pFile;
    double m_dStart;
    bool m_bHeader = false;
    bool m_bFailed = false;
};

}  // namespace

int RunSolverProgram(SolverKind kind)
{
    if (!StartedByKorvane(kind)) return 0;
    CSolverLink link;
    if (!link.Attach()) return 0;
    CExchangeLink exchange(link);
    Problem problem;
    std::string strError, strForUser;
    if (!LoadProblem("node.dat", "goal.dat", problem, strError, strForUser)) {
        // The user is told that the file is at fault, not that the search found nothing.
        link.NoteProblemUnreadable(strForUser);
        exchange.ReportNoSolution();
    } else {
        const std::uint32_t nSeed = FreshSeed();
        std::unique_ptr<CSearch> search = MakeSearch(kind, problem, nSeed);
        CTraceFile trace(kind);
        CPublisher publisher(*search, exchange, [&](const CSearch& s) { trace.Write(s); });
        publisher.Run();
        trace.Finish();
        KeepBest(kind, problem, *search, nSeed);
    }
    link.End();
    return 0;
}

}  // namespace solver

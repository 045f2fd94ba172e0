// korvane-study: many seeded runs of the solvers on equal CPU budgets, with statistics and plots.
#include "solver/study/Report.h"
#include "solver/study/Study.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char kUsage[] =
    "usage: korvane-study [--seeds K] [--budgets 0.01,0.1,1,10] [--jobs J] [--out DIR]\n"
    "                     [--solvers evarin,dorvik,climb] [--exact-seconds S] [--relax-seconds S]\n"
    "                     [--note TEXT] PROBLEM...\n"
    "       korvane-study --write-instances DIR [--quick]\n"
    "\n"
    "Runs each solver on each problem once per seed (1 to K, default 25), each run up to the largest budget\n"
    "of CPU time of its own thread, and writes a report into DIR (default out/study): report.md, runs.csv,\n"
    "traces/ (one CSV per run and generation) and plots/ (PNG and SVG, drawn by gnuplot). The folder appears\n"
    "whole when the study is done, or not at all.\n"
    "\n"
    "A PROBLEM is a folder with node.dat and goal.dat, a folder of samples (<name>-nodes.dat with\n"
    "<name>-cars.dat, one problem per pair), or NODES:CARS, a node file and a start/goal file.\n"
    "\n"
    "  --seeds K          runs per solver and problem (default 25)\n"
    "  --budgets LIST     CPU seconds at which each run's best is read (default 0.01,0.1,1,10)\n"
    "  --jobs J           runs side by side (default: as many as cores)\n"
    "  --solvers LIST     solvers by name (default evarin,dorvik,climb, those of them this build has)\n"
    "  --exact-seconds S  CPU time of the exact reference's search per problem (default 10)\n"
    "  --relax-seconds S  CPU time of its capacity relaxation where the search runs out (default 20)\n"
    "  --note TEXT        a line for the report's account of the runs (e.g. the solvers' commit)\n"
    "  --write-instances DIR  writes the benchmark's instances as DIR/<name>/node.dat and goal.dat\n"
    "                     (--quick: its quick set) and ends\n"
    "\n"
    "On a terminal a progress bar shows the runs done, the time gone and the time left; otherwise it is quiet\n"
    "until it prints where the report is. Exit status: 0 done; 1 a solver's set was refused by the judge, or\n"
    "the report could not be written; 2 a bad command line or a problem that cannot be read.\n";

std::atomic<bool> g_stop(false);

extern "C" void OnSignal(int) { g_stop.store(true); }

bool ParseList(const std::string& s, std::vector<std::string>& out)
{
    out.clear();
    std::stringstream stream(s);
    std::string item;
    while (std::getline(stream, item, ',')) {
        if (item.empty()) return false;
        out.push_back(item);
    }
    return !out.empty();
}

bool ParseNumber(const std::string& s, double& d)
{
    char* pEnd = nullptr;
    d = std::strtod(s.c_str(), &pEnd);
    return !s.empty() && *pEnd == '\0' && std::isfinite(d);
}

std::string Clock(double dSeconds)
{
    const long n = static_cast<long>(dSeconds + 0.5);
    char text[32];
    if (n >= 3600) {
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", n / 3600, n / 60 % 60, n % 60);
    } else {
        std::snprintf(text, sizeof text, "%ld:%02ld", n / 60, n % 60);
    }
    return text;
}

// The progress bar on standard error, when that is a terminal.
class CProgress {
public:
    explicit CProgress(bool bShow) : m_bShow(bShow), m_start(std::chrono::steady_clock::now()) {}
    void Show(const char* pszWhat, size_t nDone, size_t nAll)
    {
        if (!m_bShow) return;
        const double dElapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
        constexpr int kWidth = 30;
        const int nFilled = nAll == 0 ? kWidth : static_cast<int>(kWidth * nDone / nAll);
        std::string strBar(static_cast<size_t>(nFilled), '#');
        strBar.resize(kWidth, '.');
        const std::string strLeft = nDone == 0 ? "?" : Clock(dElapsed * static_cast<double>(nAll - nDone) / static_cast<double>(nDone));
        std::fprintf(stderr, "\r%s [%s] %zu/%zu, %s elapsed, %s left   ", pszWhat, strBar.c_str(), nDone, nAll, Clock(dElapsed).c_str(), strLeft.c_str());
        std::fflush(stderr);
    }
    void End()
    {
        if (m_bShow) std::fprintf(stderr, "\n");
    }

private:
    bool m_bShow;
    std::chrono::steady_clock::time_point m_start;
};

// Runs tasks 0 .. nTasks - 1 on nJobs threads, showing the progress meanwhile.
template <typename Task>
void RunAll(size_t nTasks, int nJobs, CProgress& progress, const char* pszWhat, Task task)
{
    std::atomic<size_t> next(0);
    std::atomic<size_t> done(0);
    std::vector<std::thread> workers;
    for (int i = 0; i < nJobs; ++i) {
        workers.emplace_back([&]() {
            for (size_t n = next++; n < nTasks && !g_stop.load(); n = next++) {
                task(n);
                ++done;
            }
        });
    }
    while (done.load() < nTasks && !g_stop.load()) {
        progress.Show(pszWhat, done.load(), nTasks);
        for (int i = 0; i < 10 && done.load() < nTasks && !g_stop.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (std::thread& worker : workers) worker.join();
    progress.Show(pszWhat, done.load(), nTasks);
    progress.End();
}

// Puts the finished folder in the place of DIR: swapped with an old one in one step where there is one.
bool Install(const fs::path& temp, const fs::path& target, std::string& strError)
{
    std::error_code error;
    if (fs::exists(target, error)) {
        if (renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) != 0) {
            strError = target.string() + ": cannot be replaced (" + std::strerror(errno) + ")";
            return false;
        }
        fs::remove_all(temp, error);  // now the old report
        return true;
    }
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        strError = target.string() + ": cannot be made (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    study::Settings settings;
    settings.budgets = {0.01, 0.1, 1.0, 10.0};
    settings.nJobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::string strOut = "out/study";
    std::vector<std::string> solverNames;
    bool bExplicitSolvers = false;
    std::vector<std::string> arguments;
    std::string strInstances;
    bool bQuick = false;
    auto fail = [](const std::string& strWhy) {
        std::fprintf(stderr, "korvane-study: %s\n%s", strWhy.c_str(), kUsage);
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool bValue = i + 1 < argc;
        const std::string strValue = bValue ? argv[i + 1] : "";
        double d = 0.0;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--seeds" && bValue) {
            if (!ParseNumber(strValue, d) || d < 1 || d != static_cast<int>(d)) return fail("--seeds wants a whole number of 1 or more, not \"" + strValue + "\"");
            settings.nSeeds = static_cast<int>(d);
            ++i;
        } else if (arg == "--jobs" && bValue) {
            if (!ParseNumber(strValue, d) || d < 1 || d != static_cast<int>(d)) return fail("--jobs wants a whole number of 1 or more, not \"" + strValue + "\"");
            settings.nJobs = static_cast<int>(d);
            ++i;
        } else if (arg == "--budgets" && bValue) {
            std::vector<std::string> items;
            settings.budgets.clear();
            if (!ParseList(strValue, items)) return fail("--budgets wants seconds separated by commas, not \"" + strValue + "\"");
            for (const std::string& item : items) {
                if (!ParseNumber(item, d) || d <= 0) return fail("--budgets: \"" + item + "\" is not a number of seconds above 0");
                settings.budgets.push_back(d);
            }
            std::sort(settings.budgets.begin(), settings.budgets.end());
            settings.budgets.erase(std::unique(settings.budgets.begin(), settings.budgets.end()), settings.budgets.end());
            ++i;
        } else if (arg == "--solvers" && bValue) {
            if (!ParseList(strValue, solverNames)) return fail("--solvers wants solver names separated by commas, not \"" + strValue + "\"");
            bExplicitSolvers = true;
            ++i;
        } else if (arg == "--out" && bValue) {
            strOut = strValue;
            ++i;
        } else if ((arg == "--exact-seconds" || arg == "--relax-seconds") && bValue) {
            if (!ParseNumber(strValue, d) || d < 0) return fail(arg + " wants a number of seconds, not \"" + strValue + "\"");
            (arg == "--exact-seconds" ? settings.dExactSeconds : settings.dRelaxSeconds) = d;
            ++i;
        } else if (arg == "--note" && bValue) {
            settings.strNote = strValue;
            ++i;
        } else if (arg == "--write-instances" && bValue) {
            strInstances = strValue;
            ++i;
        } else if (arg == "--quick") {
            bQuick = true;
        } else if (!arg.empty() && arg[0] == '-' && arg.find(':') == std::string::npos && !fs::exists(arg)) {
            return fail("unknown option " + arg);
        } else {
            arguments.push_back(arg);
        }
    }

    if (!strInstances.empty()) {
        std::string strError;
        if (!study::WriteBenchmarkInstances(strInstances, bQuick, strError)) {
            std::fprintf(stderr, "korvane-study: %s\n", strError.c_str());
            return 1;
        }
        std::printf("%s\n", strInstances.c_str());
        return 0;
    }

    if (!bExplicitSolvers) {
        // The programs' searches and the climber.
        for (int k = 0; k < kSolverKindCount; ++k)
            if (!kSolverKinds[k].bTestOnly) solverNames.push_back(kSolverKinds[k].pszName);
        solverNames.push_back("climb");
    }
    for (const std::string& strName : solverNames) {
        const solver::NamedSearch* pSearch = solver::FindSearch(strName);
        if (!pSearch) {
            if (bExplicitSolvers) return fail("there is no solver named \"" + strName + "\"");
            continue;
        }
        if (std::find(settings.searches.begin(), settings.searches.end(), pSearch) == settings.searches.end()) settings.searches.push_back(pSearch);
    }
    if (arguments.empty()) return fail("no problem given");

    std::vector<study::StudyProblem> problems;
    for (const std::string& strArgument : arguments) {
        std::string strError;
        if (!study::AddProblems(strArgument, problems, strError)) {
            std::fprintf(stderr, "korvane-study: %s\n", strError.c_str());
            return 2;
        }
    }

    // The report is made in a folder beside DIR and takes DIR's place when it is whole.
    std::error_code error;
    const fs::path target = fs::absolute(fs::path(strOut), error).lexically_normal();
    const fs::path parent = target.has_filename() ? target.parent_path() : target.parent_path().parent_path();
    const fs::path finalTarget = target.has_filename() ? target : target.parent_path();
    if (fs::exists(finalTarget, error) && !fs::is_directory(finalTarget, error)) {
        std::fprintf(stderr, "korvane-study: %s: is a file, not a folder for the report\n", finalTarget.c_str());
        return 2;
    }
    fs::create_directories(parent, error);
    const fs::path temp = parent / ("." + finalTarget.filename().string() + ".part-" + std::to_string(getpid()));
    fs::create_directories(temp / "traces", error);
    if (!error) fs::create_directories(temp / "plots", error);
    if (error) {
        std::fprintf(stderr, "korvane-study: %s: cannot be made (%s)\n", temp.c_str(), error.message().c_str());
        return 1;
    }
    auto abandon = [&](const std::string& strWhy, int nCode) {
        fs::remove_all(temp, error);
        std::fprintf(stderr, "korvane-study: %s\n", strWhy.c_str());
        return nCode;
    };
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    std::vector<study::ProblemRuns> results(problems.size());
    const size_t nPerProblem = settings.searches.size() * static_cast<size_t>(settings.nSeeds);
    for (size_t p = 0; p < problems.size(); ++p) {
        results[p].problem = problems[p];
        results[p].runs.resize(nPerProblem);
    }
    CProgress progress(isatty(STDERR_FILENO) != 0);
    std::mutex errorLock;
    std::string strRunError;
    RunAll(problems.size() * nPerProblem, settings.nJobs, progress, "runs", [&](size_t n) {
        const size_t p = n / nPerProblem;
        const size_t k = (n % nPerProblem) / static_cast<size_t>(settings.nSeeds);
        const std::uint32_t nSeed = static_cast<std::uint32_t>(n % static_cast<size_t>(settings.nSeeds) + 1);
        const solver::NamedSearch& named = *settings.searches[k];
        const std::string strTrace = (temp / "traces" / (study::PlotStem(problems[p].strName, named.pszName) + "-" + std::to_string(nSeed) + ".csv")).string();
        std::string strError;
        if (!study::RunOne(problems[p].problem, named, nSeed, settings.budgets, strTrace, g_stop, results[p].runs[n % nPerProblem], strError)) {
            std::lock_guard<std::mutex> lock(errorLock);
            strRunError = strError;
            g_stop.store(true);
        }
    });
    if (!strRunError.empty()) return abandon(strRunError, 1);
    if (g_stop.load()) return abandon("interrupted; no report written", 130);

    RunAll(problems.size(), settings.nJobs, progress, "exact reference", [&](size_t p) {
        long nBest = -1;
        for (const study::RunResult& run : results[p].runs) {
            const long n = run.budgetBest.empty() ? -1 : run.budgetBest.back();
            if (n >= 0 && (nBest < 0 || n < nBest)) nBest = n;
        }
        bench::ExactBudget budget;
        budget.dMaxSeconds = settings.dExactSeconds;
        budget.dRelaxSeconds = settings.dRelaxSeconds;
        results[p].exact = bench::SolveExact(problems[p].problem, budget, nBest);
    });
    if (g_stop.load()) return abandon("interrupted; no report written", 130);

    std::string strError;
    if (!study::WriteReport(temp.string(), settings, results, strError)) return abandon(strError, 1);
    if (!Install(temp, finalTarget, strError)) return abandon(strError, 1);

    int nFaults = 0;
    for (const study::ProblemRuns& pr : results) {
        for (const study::RunResult& run : pr.runs) {
            if (run.strFault.empty()) continue;
            std::fprintf(stderr, "korvane-study: %s: %s seed %u: %s\n", pr.problem.strName.c_str(), run.pSearch->pszName, run.nSeed, run.strFault.c_str());
            ++nFaults;
        }
    }
    std::printf("%s\n", (finalTarget / "report.md").c_str());
    return nFaults == 0 ? 0 : 1;
}

// korvane-solve: runs one of the solvers on a node file and a start/goal file and prints its best routes.
#include "solver/Judge.h"
#include "solver/Problem.h"
#include "solver/RoutesFile.h"
#include "solver/Solvers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char kUsage[] =
    "usage: korvane-solve evarin|dorvik [--seconds S] [--seed N] [--node FILE] [--goal FILE]\n"
    "       korvane-solve --check FILE [--node FILE] [--goal FILE]\n"
    "\n"
    "Solves the routing problem of a node file (default node.dat) and a start/goal file (default goal.dat)\n"
    "with the artificial-life solver (evarin) or the tabu search (dorvik) for S seconds of wall time\n"
    "(default 1) from random seed N (default 1), and prints the best routes found:\n"
    "\n"
    "  one line per car, in the order of the start/goal file: the car's node numbers from step 0 to its\n"
    "  arrival, separated by single spaces;\n"
    "  then the line \"total T\", T being the sum of the cars' arrival steps.\n"
    "\n"
    "With --check, reads routes in that form from FILE (lines beginning with \"#\" are comments; Evarin.exe\n"
    "and Dorvik.exe leave their best set in that form in best-evarin.txt and best-dorvik.txt beside\n"
    "node.dat) and judges them against the problem: it prints \"legal, total T\" when they obey the rules\n"
    "and their total line states their total.\n"
    "\n"
    "Exit status: 0 with routes printed, or routes judged legal; 1 for a bad command line; 2 when the files\n"
    "do not make a problem, the problem has no solution, or the routes checked are not legal (the reason\n"
    "goes to standard error).\n";

bool ParseNumber(const char* psz, double& value)
{
    char* pEnd = nullptr;
    value = std::strtod(psz, &pEnd);
    return pEnd != psz && *pEnd == '\0';
}

// --check: the routes of a file judged against the problem.
int Check(const solver::Problem& problem, const char* pszFile)
{
    solver::Routes routes;
    long nStated = 0;
    std::string strError;
    if (!solver::ReadRoutesFile(pszFile, routes, nStated, strError)) {
        std::fprintf(stderr, "korvane-solve: %s\n", strError.c_str());
        return 2;
    }
    const solver::Verdict verdict = solver::Judge(problem, routes);
    if (!verdict.ok) {
        std::fprintf(stderr, "korvane-solve: %s: not legal: %s\n", pszFile, verdict.reason.c_str());
        return 2;
    }
    if (verdict.total != nStated) {
        std::fprintf(stderr, "korvane-solve: %s: states a total of %ld, the routes take %ld\n", pszFile, nStated, verdict.total);
        return 2;
    }
    std::printf("legal, total %ld\n", verdict.total);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    solver::SolverKind kind = solver::SolverKind::kEvolution;
    bool bKind = false;
    double dSeconds = 1.0;
    double dSeed = 1.0;
    const char* pszNode = "node.dat";
    const char* pszGoal = "goal.dat";
    const char* pszCheck = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool bValue = i + 1 < argc;
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg == "--seconds" && bValue && ParseNumber(argv[i + 1], dSeconds) && dSeconds >= 0) {
            ++i;
        } else if (arg == "--seed" && bValue && ParseNumber(argv[i + 1], dSeed) && dSeed >= 0) {
            ++i;
        } else if (arg == "--node" && bValue) {
            pszNode = argv[++i];
        } else if (arg == "--goal" && bValue) {
            pszGoal = argv[++i];
        } else if (arg == "--check" && bValue) {
            pszCheck = argv[++i];
        } else if (!bKind && solver::ParseSolverKind(arg, kind)) {
            bKind = true;
        } else {
            std::fputs(kUsage, stderr);
            return 1;
        }
    }
    if (bKind == (pszCheck != nullptr)) {
        std::fputs(kUsage, stderr);
        return 1;
    }

    solver::Problem problem;
    std::string strError;
    if (!solver::LoadProblem(pszNode, pszGoal, problem, strError)) {
        std::fprintf(stderr, "korvane-solve: %s\n", strError.c_str());
        return 2;
    }
    if (pszCheck) return Check(problem, pszCheck);
    const solver::Routes routes = solver::Solve(kind, problem, dSeconds, static_cast<std::uint32_t>(dSeed));
    const solver::Verdict verdict = solver::Judge(problem, routes);
    if (routes.empty() || !verdict.ok) {
        std::fprintf(stderr, "korvane-solve: no solution%s%s\n", routes.empty() ? "" : ": ", verdict.reason.c_str());
        return 2;
    }
    std::fputs(solver::FormatRoutes(routes, verdict.total).c_str(), stdout);
    return 0;
}

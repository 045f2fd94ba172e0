// korvane-solve: runs one of the solvers on a node file and a start/goal file and prints its best routes.
#include "solver/Judge.h"
#include "solver/Problem.h"
#include "solver/Solvers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char kUsage[] =
    "usage: korvane-solve evarin|dorvik [--seconds S] [--seed N] [--node FILE] [--goal FILE]\n"
    "\n"
    "Solves the routing problem of a node file (default node.dat) and a start/goal file (default goal.dat)\n"
    "with the artificial-life solver (evarin) or the tabu search (dorvik) for S seconds of wall time\n"
    "(default 1) from random seed N (default 1), and prints the best routes found:\n"
    "\n"
    "  one line per car, in the order of the start/goal file: the car's node numbers from step 0 to its\n"
    "  arrival, separated by single spaces;\n"
    "  then the line \"total T\", T being the sum of the cars' arrival steps.\n"
    "\n"
    "Exit status: 0 with routes printed; 1 for a bad command line; 2 when the files do not make a problem\n"
    "or the problem has no solution (the reason goes to standard error).\n";

bool ParseNumber(const char* psz, double& value)
{
    char* pEnd = nullptr;
    value = std::strtod(psz, &pEnd);
    return pEnd != psz && *pEnd == '\0';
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
        } else if (!bKind && solver::ParseSolverKind(arg, kind)) {
            bKind = true;
        } else {
            std::fputs(kUsage, stderr);
            return 1;
        }
    }
    if (!bKind) {
        std::fputs(kUsage, stderr);
        return 1;
    }

    solver::Problem problem;
    std::string strError;
    if (!solver::LoadProblem(pszNode, pszGoal, problem, strError)) {
        std::fprintf(stderr, "korvane-solve: %s\n", strError.c_str());
        return 2;
    }
    const solver::Routes routes = solver::Solve(kind, problem, dSeconds, static_cast<std::uint32_t>(dSeed));
    const solver::Verdict verdict = solver::Judge(problem, routes);
    if (routes.empty() || !verdict.ok) {
        std::fprintf(stderr, "korvane-solve: no solution%s%s\n", routes.empty() ? "" : ": ", verdict.reason.c_str());
        return 2;
    }
    for (const solver::Route& route : routes) {
        for (size_t t = 0; t < route.size(); ++t) std::printf(t == 0 ? "%d" : " %d", route[t]);
        std::printf("\n");
    }
    std::printf("total %ld\n", verdict.total);
    return 0;
}

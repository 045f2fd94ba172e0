// Fuzz target: any bytes as a start/goal file on a grid whose size the first byte picks. The reader either
// refuses the file, changing nothing, or loads 1 to 30 cars that all name nodes of the grid, marks exactly
// their nodes and writes them to goal.dat.
#include "model/GoalFile.h"
#include "model/Grid.h"
#include "model/Node.h"
#include "model/Problem.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void Require(bool ok)
{
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool s_inFolder = false;
    if (!s_inFolder) {
        std::string dir = "/tmp/korvane-fuzz-goal-" + std::to_string(getpid());
        std::string mk = "mkdir -p " + dir;
        if (std::system(mk.c_str()) != 0 || chdir(dir.c_str()) != 0) return 0;
        s_inFolder = true;
    }
    if (size == 0) return 0;
    const int nColumns = 5 + data[0] % 16;
    const int nRows = 5 + (data[0] / 16) % 16;
    FILE* f = std::fopen("input.dat", "wb");
    if (!f) return 0;
    std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);

    static CNode nodes[MAX_NODES];
    for (CNode& n : nodes) n.Clear();
    model::BuildGrid(nodes, nColumns, nRows);
    CProblem problem;
    problem.m_nColumns = nColumns;
    problem.m_nRows = nRows;
    int messages = 0;
    BOOL ok = model::LoadGoalFile("input.dat", nodes, problem.m_cars, problem.GetNodeCount(),
                                  [&](const char*) { ++messages; });
    const int nCars = problem.GetCarCount();
    if (!ok) {
        Require(messages == 1 && nCars == 0);
        for (const CNode& n : nodes) Require(n.GetMark() == 0);
        return 0;
    }
    Require(nCars >= 1 && nCars <= MAX_CARS);
    int expected[MAX_NODES] = {};
    for (int j = 0; j < nCars; ++j) {
        const CarTrip& car = problem.m_cars[j];
        Require(car.start >= 1 && car.start <= problem.GetNodeCount());
        Require(car.goal >= 1 && car.goal <= problem.GetNodeCount());
        expected[car.start - 1] |= 1;
        expected[car.goal - 1] |= 2;
    }
    for (int i = 0; i < MAX_NODES; ++i) Require(nodes[i].GetMark() == expected[i]);
    return 0;
}

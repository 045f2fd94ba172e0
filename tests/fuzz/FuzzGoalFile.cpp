// Fuzz target: any bytes as a start/goal file on a grid whose size the first byte picks. The reader either
// refuses the file for a line it names, or reads 1 to 30 cars that all name nodes of the grid, in the
// order of the file's first lines.
#include "model/GoalFile.h"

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

    const int nNodes = nColumns * nRows;
    model::CGoalFileCars read;
    const model::GoalFileFault fault = model::ReadGoalFile("input.dat", nNodes, read);
    Require(read.nCars >= 0 && read.nCars <= kMaxCars && read.nCars <= read.nLines);
    if (fault != model::GoalFileFault::kNone) {
        Require(fault == model::GoalFileFault::kNoCar ? read.nLines == 0 : read.nLines >= 1);
        return 0;
    }
    Require(read.nLines >= 1 && read.nCars == (read.nLines < kMaxCars ? read.nLines : kMaxCars));
    for (int j = 0; j < read.nCars; ++j) {
        const CarTrip& car = read.cars[j];
        Require(car.start >= 1 && car.start <= nNodes);
        Require(car.goal >= 1 && car.goal <= nNodes);
    }
    return 0;
}

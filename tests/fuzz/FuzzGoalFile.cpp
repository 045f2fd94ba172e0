// Fuzz target: any bytes as a start/goal file on a grid whose size the first byte picks. The reader either
// refuses the file for a line it names, or reads 1 to 30 cars that all name nodes of the grid, in the
// order of the file's first lines.
#include "model/GoalFile.h"
#include "tests/support/TempFolder.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Require(bool ok)
{
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CTempFolder s_folder("fuzz-goal");
    if (size == 0) return 0;
    const int nColumns = 5 + data[0] % 16;
    const int nRows = 5 + (data[0] / 16) % 16;
    const std::string strInput = s_folder.Path("input.dat");
    WriteBytes(strInput, std::string(reinterpret_cast<const char*>(data + 1), size - 1));

    const int nNodes = nColumns * nRows;
    model::CGoalFileCars read;
    const model::GoalFileFault fault = model::ReadGoalFile(strInput.c_str(), nNodes, read);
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

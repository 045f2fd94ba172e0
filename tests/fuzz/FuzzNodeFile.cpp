// Fuzz target: any bytes as a node file. The reader either refuses them or leaves a table that keeps every
// rule of the node table: numbering, two-ended roads to next-door nodes, nothing behind the grid, one
// connected network.
#include "model/Grid.h"
#include "model/Network.h"
#include "model/Node.h"
#include "model/NodeFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string TempPath()
{
    return "/tmp/korvane-fuzz-node-" + std::to_string(getpid()) + ".dat";
}

void Require(bool ok)
{
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = TempPath();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    static CNode nodes[kMaxNodes];
    for (CNode& n : nodes) n.Clear();
    int nColumns = -1, nRows = -1;
    if (!model::LoadNodeFile(nodes, path.c_str(), nColumns, nRows)) {
        Require(nColumns == -1 && nRows == -1);
        return 0;
    }
    Require(model::IsGridSize(nColumns, nRows));
    const int nCount = nColumns * nRows;
    for (int i = 1; i <= kMaxNodes; ++i) {
        const CNode& n = nodes[i - 1];
        if (i > nCount) {
            Require(n.GetNumber() == 0 && n.GetUp() == 0 && n.GetRight() == 0 && n.GetDown() == 0 && n.GetLeft() == 0);
            continue;
        }
        Require(n.GetNumber() == i);
        Require(n.GetX() == model::NodeColumn(nColumns, i) && n.GetY() == model::NodeRow(nColumns, i));
        if (n.GetUp()) Require(n.GetUp() == i - nColumns && nodes[n.GetUp() - 1].GetDown() == i);
        if (n.GetDown()) Require(n.GetDown() == i + nColumns && n.GetDown() <= nCount && nodes[n.GetDown() - 1].GetUp() == i);
        if (n.GetRight()) Require(n.GetRight() == i + 1 && n.GetX() < nColumns && nodes[n.GetRight() - 1].GetLeft() == i);
        if (n.GetLeft()) Require(n.GetLeft() == i - 1 && n.GetX() > 1 && nodes[n.GetLeft() - 1].GetRight() == i);
    }
    Require(model::CheckNetwork(nodes, nColumns, nRows));
    return 0;
}

// Writing and reading the node file, with the reader's consistency tests of every line.
#include "NodeFile.h"

#include "Field.h"
#include "Grid.h"
#include "Network.h"
#include "Node.h"
#include "base/File.h"

namespace model {

namespace {

const int kNodeLineLength = 27;
const int kNodeFields = 7;
const int kFieldWidth = 3;
// A neighbour field names a node of the table or holds 0, so nothing else can be valid.
const int kMaxFieldValue = kMaxNodes;

typedef int (CNode::*NodeField)() const;

// The far end of a road must name the node it comes from; an end outside the grid names nothing.
bool NamesBack(const CNode* nodes, int nCount, int nOther, NodeField field, int nSelf)
{
    return nOther >= 1 && nOther <= nCount && (nodes[nOther - 1].*field)() == nSelf;
}

int RoadCount(const CNode& node)
{
    return (node.GetUp() != 0) + (node.GetRight() != 0) + (node.GetDown() != 0) + (node.GetLeft() != 0);
}

// The border, symmetry, neighbour and coordinate tests of node i, in the order the reader applies them.
bool PassesLineTests(const CNode* nodes, int i, int nColumns, int nCount)
{
    const CNode& node = nodes[i - 1];
    const int nUp = node.GetUp(), nRight = node.GetRight(), nDown = node.GetDown(), nLeft = node.GetLeft();
    if (i % nColumns == 0 && nRight != 0) return false;
    if (i % nColumns == 1 && nLeft != 0) return false;
    if (i <= nColumns && nUp != 0) return false;
    if (i > nCount - nColumns && nDown != 0) return false;
    if (nUp != 0 && !NamesBack(nodes, nCount, nUp, &CNode::GetDown, i)) return false;
    if (nRight != 0 && !NamesBack(nodes, nCount, nRight, &CNode::GetLeft, i)) return false;
    if (nDown != 0 && !NamesBack(nodes, nCount, nDown, &CNode::GetUp, i)) return false;
    if (nLeft != 0 && !NamesBack(nodes, nCount, nLeft, &CNode::GetRight, i)) return false;
    if (nUp != 0 && nUp != i - nColumns) return false;
    if (nDown != 0 && nDown != i + nColumns) return false;
    // Roads to the side must join next-door nodes too; symmetry alone lets a road jump over a node or
    // leap to another row.
    if (nRight != 0 && nRight != i + 1) return false;
    if (nLeft != 0 && nLeft != i - 1) return false;
    // Column and row must be those of the number, each within the grid, not merely add up to it.
    if (node.GetX() != NodeColumn(nColumns, i) || node.GetY() != NodeRow(nColumns, i)) return false;
    return true;
}

} // namespace

void SaveNodeFile(const CNode* nodes)
{
    // A solver may read node.dat at any time, and a write that fails must not cost the problem it held.
    CStdioFile file("node.dat", CStdioFile::modeCreate | CStdioFile::modeWrite | CStdioFile::typeText | CStdioFile::modeReplace);
    CString line;
    for (int i = 0; i < kMaxNodes && nodes[i].GetNumber() != 0; ++i) {
        const CNode& node = nodes[i];
        line.Format("%3d %3d %3d %3d %3d %3d %3d\n", node.GetNumber(), node.GetX(), node.GetY(), node.GetUp(),
                    node.GetRight(), node.GetDown(), node.GetLeft());
        file.WriteString(line);
    }
    file.Close();
}

BOOL LoadNodeFile(CNode* nodes, const char* path, int& nColumns, int& nRows)
{
    CStdioFile file(path, CStdioFile::modeRead | CStdioFile::typeText);
    CString line;
    int nCount = 0;
    while (file.ReadString(line)) {
        if (nCount == kMaxNodes) return FALSE;
        if (line.GetLength() != kNodeLineLength) return FALSE;
        int values[kNodeFields];
        for (int f = 0; f < kNodeFields; ++f) {
            values[f] = FieldValue(line, f * (kFieldWidth + 1), kFieldWidth);
            if (values[f] > kMaxFieldValue || values[f] < 0) return FALSE;
        }
        // Node n lives in line n; a stray number, a 0 above all, would break the table's numbering.
        if (values[0] != nCount + 1) return FALSE;
        nodes[nCount].Set(values[0], values[1], values[2], values[3], values[4], values[5], values[6]);
        ++nCount;
    }
    file.Close();

    if (nCount == 0) return FALSE;
    const int nFileColumns = nodes[nCount - 1].GetX();
    const int nFileRows = nodes[nCount - 1].GetY();
    if (!IsGridSize(nFileColumns, nFileRows)) return FALSE;
    if (nCount != nFileColumns * nFileRows) return FALSE;

    for (int i = 1; i <= nCount; ++i) {
        if (!PassesLineTests(nodes, i, nFileColumns, nCount)) return FALSE;
        // The last node may keep a single road: the network check below still sees whether it is joined.
        if (i < nCount && RoadCount(nodes[i - 1]) < 2) return FALSE;
    }
    if (!CheckNetwork(nodes, nFileColumns, nFileRows)) return FALSE;

    nColumns = nFileColumns;
    nRows = nFileRows;
    return TRUE;
}

} // namespace model

// The node file: the grid as text, one 27-character line per node (number, column, row and the four
// neighbour numbers, each right-aligned in 3 characters). node.dat is the copy the solvers read.
#ifndef MODEL_NODE_FILE_H
#define MODEL_NODE_FILE_H

#include "base/Types.h"

class CNode;

namespace model {

// Writes node.dat in the current directory from the 900-node table, element 0 on, up to the first empty
// slot, whole or not at all: a write that fails leaves the node.dat that was there as it was. Raises
// CFileException when the file cannot be created or written.
void SaveNodeFile(const CNode* nodes);

// Reads the node file at path into the table, which the caller has emptied, and takes the grid size from
// the last line. TRUE when the file holds a whole sound grid: then nColumns and nRows are set. FALSE for
// any fault, without saying which; the table then holds the lines read so far and the caller clears it.
// Raises CFileException when the file cannot be opened.
BOOL LoadNodeFile(CNode* nodes, const char* path, int& nColumns, int& nRows);

} // namespace model

#endif

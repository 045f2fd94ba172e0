// The soundness check of a road network: are all nodes of the grid still joined by roads?
#ifndef MODEL_NETWORK_H
#define MODEL_NETWORK_H

#include "base/Types.h"

class CNode;

namespace model {

// TRUE when every one of the C·R nodes of the table can be reached from node 1 along roads; FALSE when
// the network has fallen apart, and for a size that is no grid (C or R below 1, C·R above 900). A
// neighbour number outside 1..C·R counts as no road. Reads only the neighbour fields, allocates nothing
// (it runs after every road removal), and is given the size because the node file reader calls it
// before the size is stored.
BOOL CheckNetwork(const CNode* nodes, int nColumns, int nRows);

} // namespace model

#endif

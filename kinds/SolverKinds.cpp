// The rows of the solver kinds, expanded from their declaration.
#include "kinds/SolverKinds.h"

#include "res/resource.h"

const CSolverKind kSolverKinds[] = {
#define KORVANE_SOLVER_KIND(id, program, name, command, word, menu, interval, search, about, build)                          \
    KORVANE_KIND_IN_BUILD_##build(CSolverKind{SolverKind::k##id, #id, #program ".exe", #name, command, word, menu,         \
                                              #program ".exe が起動できません", word "では解を出すことはできませんでした。", \
                                              interval, KORVANE_KIND_IS_TEST_##build}, )
#include "kinds/SolverKinds.def"
#undef KORVANE_SOLVER_KIND
};
const int kSolverKindCount = sizeof kSolverKinds / sizeof kSolverKinds[0];

const CSolverKind& SolverKindRow(SolverKind kind)
{
    // The rows are in the enum's order, one per kind.
    return kSolverKinds[static_cast<int>(kind)];
}

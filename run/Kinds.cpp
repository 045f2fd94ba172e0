// The lookups of a run's kind by title and by command.
#include "run/Kinds.h"

const char* const kIdleTitle = "Korvane";

const CSolverKind* SolverKindOfTitle(const CString& strTitle)
{
    for (int k = 0; k < kSolverKindCount; ++k)
        if (strTitle.Find(kSolverKinds[k].pszWord) >= 0) return &kSolverKinds[k];
    return nullptr;
}

const CSolverKind* SolverKindOfCommand(UINT nID)
{
    for (int k = 0; k < kSolverKindCount; ++k)
        if (kSolverKinds[k].nCommand == nID) return &kSolverKinds[k];
    return nullptr;
}

// The table of run kinds and the lookups by title and by command.
#include "run/RunKinds.h"

#include "res/resource.h"

const char* const kIdleTitle = "Korvane";

const CRunKind kRunKinds[] = {
    {ID_RUN_ARTIFICIAL_LIFE, "Evarin.exe", "人工生命", "Evarin.exe が起動できません",
     "人工生命では解を出すことはできませんでした。", 0},
    // The tabu search compares in steps of 5 only.
    {ID_RUN_TABU_SEARCH, "Dorvik.exe", "タブーサーチ", "Dorvik.exe が起動できません",
     "タブーサーチでは解を出すことはできませんでした。", 5},
};
const int kRunKindCount = sizeof kRunKinds / sizeof kRunKinds[0];

const CRunKind* RunKindOfTitle(const CString& strTitle)
{
    for (const CRunKind& kind : kRunKinds)
        if (strTitle.Find(kind.pszWord) >= 0) return &kind;
    return nullptr;
}

const CRunKind* RunKindOfCommand(UINT nID)
{
    for (const CRunKind& kind : kRunKinds)
        if (kind.nCommand == nID) return &kind;
    return nullptr;
}

// The kinds of solver run, one row each: what a run command starts, the word that the main frame's title
// carries while it runs, its messages and its interval rule. The title is the run-kind indicator: the
// command-state rules, the run control and the status dialog all tell the kind from it, through
// RunKindOfTitle. A third solver is one more row here (and its menu item and program).
#ifndef RUN_RUNKINDS_H
#define RUN_RUNKINDS_H

#include "base/String.h"
#include "platform/Types.h"

struct CRunKind {
    UINT nCommand;               // the run command's identifier
    const char* pszProgram;      // started with the shell from the current folder
    const char* pszWord;         // in the title while the run goes on
    const char* pszCannotStart;  // shown when the program cannot be started
    const char* pszNoSolution;   // shown when the solver reports that it found no solution
    int nFixedInterval;          // the only interval of this kind (the run starts with it), or 0: any
};

// The title while no solver runs.
extern const char* const kIdleTitle;

// The kinds, in menu order; kRunKindCount of them.
extern const CRunKind kRunKinds[];
extern const int kRunKindCount;

// The kind whose word the title holds (the first in the table's order), nullptr when it holds none.
const CRunKind* RunKindOfTitle(const CString& strTitle);
// The kind that the run command nID starts, nullptr for any other command.
const CRunKind* RunKindOfCommand(UINT nID);

#endif

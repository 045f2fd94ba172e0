// The kind of a run, told from the main frame's title or from a run command. The title is the run-kind
// indicator: while a run goes on it carries its kind's word (kinds/SolverKinds.def); the command-state
// rules, the run control and the status dialog all tell the kind from it.
#ifndef RUN_KINDS_H
#define RUN_KINDS_H

#include "base/String.h"
#include "kinds/SolverKinds.h"
#include "platform/Types.h"

// The title while no solver runs.
extern const char* const kIdleTitle;

// The kind whose word the title holds (the first in the kinds' order), nullptr when it holds none.
const CSolverKind* SolverKindOfTitle(const CString& strTitle);
// The kind that the run command nID starts, nullptr for any other command.
const CSolverKind* SolverKindOfCommand(UINT nID);

#endif

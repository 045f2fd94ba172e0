// The process of a solver program that a run started, watched from its start until it has ended: the run
// control asks it whether the solver still runs, notes when the stop asked it to finish, and ends it when
// it does not finish in time.
#ifndef RUN_SOLVERPROCESS_H
#define RUN_SOLVERPROCESS_H

#include "platform/Types.h"

class CSolverProcess {
public:
    // How long a solver may take to finish after the stop asked it to, before the run control ends it.
    static const DWORD kFinishGraceMs = 5000;

    CSolverProcess() = default;
    ~CSolverProcess() { Forget(); }
    CSolverProcess(const CSolverProcess&) = delete;
    CSolverProcess& operator=(const CSolverProcess&) = delete;

    // Watches the process of program pszProgram (a static text: a kind's program name) that the shell
    // started, through its handle; nullptr when the shell gave none, which is then never seen to end.
    // Whatever was watched before is forgotten.
    void Watch(void* hProcess, const char* pszProgram);
    // Takes over what other watches, stop time included; other then watches nothing.
    void TakeOver(CSolverProcess& other);
    // A solver is watched: from Watch until Forget.
    BOOL IsWatching() const { return m_pszProgram != nullptr; }
    const char* Program() const { return m_pszProgram ? m_pszProgram : ""; }
    // The system says that the process has ended.
    BOOL HasEnded() const;
    // The stop asked the solver to finish at nNow (AfxGetTickCount); only the first ask counts.
    void NoteStop(DWORD nNow);
    BOOL WasStopped() const { return m_bStopped; }
    // Asked to finish kFinishGraceMs or more before nNow, and still watched.
    BOOL IsOverdue(DWORD nNow) const;
    // Ends the process; FALSE when there is no handle to end it by.
    BOOL Terminate();
    // Lets go of the process (it goes on if it still runs).
    void Forget();

private:
    void* m_hProcess = nullptr;
    const char* m_pszProgram = nullptr;
    BOOL m_bStopped = FALSE;
    DWORD m_nStoppedAt = 0;
};

#endif

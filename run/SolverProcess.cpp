// Watching a solver's process (see SolverProcess.h).
#include "run/SolverProcess.h"

#include "platform/Shell.h"

void CSolverProcess::Watch(void* hProcess, const char* pszProgram)
{
    Forget();
    m_hProcess = hProcess;
    m_pszProgram = pszProgram;
}

void CSolverProcess::TakeOver(CSolverProcess& other)
{
    Forget();
    m_hProcess = other.m_hProcess;
    m_pszProgram = other.m_pszProgram;
    m_bStopped = other.m_bStopped;
    m_nStoppedAt = other.m_nStoppedAt;
    other.m_hProcess = nullptr;
    other.Forget();
}

BOOL CSolverProcess::HasEnded() const { return m_hProcess && !AfxProcessRunning(m_hProcess) ? TRUE : FALSE; }

void CSolverProcess::NoteStop(DWORD nNow)
{
    if (!IsWatching() || m_bStopped) return;
    m_bStopped = TRUE;
    m_nStoppedAt = nNow;
}

BOOL CSolverProcess::IsOverdue(DWORD nNow) const
{
    return IsWatching() && m_bStopped && nNow - m_nStoppedAt >= kFinishGraceMs ? TRUE : FALSE;
}

BOOL CSolverProcess::Terminate() { return m_hProcess && AfxTerminateProcess(m_hProcess) ? TRUE : FALSE; }

void CSolverProcess::Forget()
{
    AfxCloseProcess(m_hProcess);
    m_hProcess = nullptr;
    m_pszProgram = nullptr;
    m_bStopped = FALSE;
    m_nStoppedAt = 0;
}

// The library's side of the route exchange: the five calls of Pelcan.h over the shared block, in
// Korvane.exe's process.
#include "exchange/Pelcan.h"
#include "exchange/PelcanNative.h"

#include "exchange/Block.h"
#include "exchange/Os.h"

namespace exchange {
namespace {

// Everything the library holds. The shared objects are opened by this process's first InitParameter:
// until it begins a run of its own, a process (a second Korvane.exe that is about to end, say) touches
// nothing that another process's run depends on.
class CViewerSide {
public:
    bool IsOpen() const { return m_bOpen != 0; }
    bool Open();
    CExchangeBlock& Block() { return *static_cast<CExchangeBlock*>(m_block.Data()); }
    // Takes the block's lock; false if it stayed busy for the whole wait.
    bool Lock(int nMilliseconds) { return m_lock.Take(nMilliseconds) <= kAbandoned; }
    void Unlock() { m_lock.Release(); }
    // Wakes a solver that waits for its set to be taken, so that it looks at the block again.
    void WakeSolver() { m_delivered.Set(); }
    // This run's solver has attached and holds its running mutex.
    bool SolverRunning();
    void ForgetSolver();
    void Close(bool bRemove);

    int m_nRun = 0;
    int m_bFinish = 0;
    int m_nInterval = 5;             // SetTime's value, for this process's runs
    unsigned int m_nStartedAt = 0;   // when this run began
    int m_nStartUpMs = kStartUpMs;

private:
    CSharedMemory m_block;
    CNamedMutex m_lock;
    CNamedMutex m_alive;
    CNamedEvent m_delivered;
    // Kept open once found, so that a solver's death shows as an abandoned mutex rather than as a
    // mutex that is gone with its last handle.
    CNamedMutex m_running;
    int m_nRunningRun = -1;
    int m_bOpen = 0;
};

bool CViewerSide::Open()
{
    if (m_bOpen)
        return true;
    if (!m_alive.Create(ObjectName(kViewerName)) || !m_lock.Create(ObjectName(kLockName)) ||
        !m_delivered.Create(ObjectName(kDeliveredName))) {
        Close(false);
        return false;
    }
    // Held for the life of the process: its owner's death is how a solver learns that Korvane.exe is gone.
    // A short wait, since a solver checking on us holds it for a moment.
    m_alive.Take(200);
    bool bExisted = false;
    if (!m_block.Create(ObjectName(kBlockName), sizeof(CExchangeBlock), &bExisted)) {
        Close(false);
        return false;
    }
    bool bLocked = Lock(kLockWaitMs);
    SetUpBlock(Block());
    m_nRun = Block().nRun;
    if (bLocked)
        Unlock();
    m_bOpen = 1;
    return true;
}

bool CViewerSide::SolverRunning()
{
    if (m_nRunningRun != m_nRun) {
        ForgetSolver();
        if (!m_running.Open(ObjectName(RunningName(m_nRun))))
            return false;
        m_nRunningRun = m_nRun;
    }
    int nTake = m_running.Take(0);
    if (nTake == kTaken || nTake == kAbandoned) {
        m_running.Release();
        return false;
    }
    return nTake == kBusy;
}

void CViewerSide::ForgetSolver()
{
    m_running.Close();
    m_nRunningRun = -1;
}

void CViewerSide::Close(bool bRemove)
{
    if (m_bOpen && bRemove) {
        m_alive.Release();
        CNamedMutex::Remove(ObjectName(RunningName(m_nRun)));
        CNamedMutex::Remove(ObjectName(kViewerName));
        CNamedMutex::Remove(ObjectName(kLockName));
        CNamedEvent::Remove(ObjectName(kDeliveredName));
        CSharedMemory::Remove(ObjectName(kBlockName));
    }
    ForgetSolver();
    m_block.Close();
    m_lock.Close();
    m_alive.Close();
    m_delivered.Close();
    m_nRun = 0;
    m_bFinish = 0;
    m_bOpen = 0;
}

CViewerSide g_viewer;

} // namespace
} // namespace exchange

using exchange::g_viewer;

int InitParameter(void)
{
    if (!g_viewer.Open())
        return 0;
    // A solver holding the lock this long is hung; the new run must begin all the same.
    bool bLocked = g_viewer.Lock(exchange::kLockWaitMs);
    int nOldRun = g_viewer.m_nRun;
    int nViewer = exchange::CurrentProcessId();
    // Whatever another process may have written over the block, the new run's header is whole again.
    g_viewer.m_nRun = exchange::BeginRun(g_viewer.Block(), nViewer, g_viewer.m_nInterval, nOldRun);
    if (bLocked)
        g_viewer.Unlock();
    g_viewer.m_bFinish = 0;
    g_viewer.m_nStartedAt = exchange::MonotonicMilliseconds();
    g_viewer.ForgetSolver();
    // A solver that died attached leaves its run's name behind natively; nobody asks for it again.
    exchange::CNamedMutex::Remove(exchange::ObjectName(exchange::RunningName(nOldRun)));
    // The solver that Korvane.exe starts next inherits the tag, so it joins this run and no later one.
    exchange::SetEnvironmentValue(exchange::kRunVariable, exchange::RunTag(nViewer, g_viewer.m_nRun));
    // A solver of the earlier run that waits for its set to be taken sees that its run is over.
    g_viewer.WakeSolver();
    return 0;
}

int SetTime(int nGenerations)
{
    if (nGenerations <= 0)
        return 0;
    g_viewer.m_nInterval = nGenerations;
    if (g_viewer.IsOpen())
        exchange::SharedStore(g_viewer.Block().nInterval, nGenerations);
    return 0;
}

int GetRoute(int* pRoute, int* pGeneration, int* pTotalTime, int* pBestRoute, int* pBestGeneration,
             int* pShortestTotal, int* pComparisons, int* pRangeStart, int* pAverageTotal)
{
    if (!g_viewer.IsOpen() || !g_viewer.Lock(exchange::kDeliverWaitMs))
        return 0;
    exchange::CRouteTargets targets = {pRoute,         pGeneration,  pTotalTime,  pBestRoute,   pBestGeneration,
                                       pShortestTotal, pComparisons, pRangeStart, pAverageTotal};
    int nResult = exchange::Deliver(g_viewer.Block(), targets);
    g_viewer.Unlock();
    // The solver compares the next window only once its set has been taken.
    if (nResult == kRouteSet)
        g_viewer.WakeSolver();
    return nResult;
}

int SetFinishCall(void)
{
    if (!g_viewer.IsOpen())
        return 0;
    g_viewer.m_bFinish = 1;
    exchange::SharedStore(g_viewer.Block().bFinish, 1);
    g_viewer.WakeSolver();
    return 0;
}

int IsEnd(void)
{
    if (!g_viewer.IsOpen() || !g_viewer.m_bFinish)
        return 0;
    // A solver that has been started but has not attached yet still sees the finish request when it does;
    // a program that never attaches is waited for only so long.
    if (exchange::SharedLoad(g_viewer.Block().nAttachedRun) != g_viewer.m_nRun) {
        unsigned int nWaited = exchange::MonotonicMilliseconds() - g_viewer.m_nStartedAt;
        return nWaited < static_cast<unsigned int>(g_viewer.m_nStartUpMs) ? 1 : 0;
    }
    return g_viewer.SolverRunning() ? 1 : 0;
}

int GetNote(char* pszText, int nSize)
{
    if (pszText && nSize > 0)
        pszText[0] = '\0';
    if (!g_viewer.IsOpen() || !g_viewer.Lock(exchange::kLockWaitMs))
        return kNoteNone;
    int nKind = exchange::TakeNote(g_viewer.Block(), pszText, pszText ? nSize : 0);
    g_viewer.Unlock();
    return nKind;
}

void PelcanClose(void)
{
    g_viewer.Close(true);
    g_viewer.m_nInterval = 5;
    g_viewer.m_nStartUpMs = exchange::kStartUpMs;
    exchange::SetEnvironmentValue(exchange::kRunVariable, "");
}

void PelcanSetStartUpTime(int nMilliseconds)
{
    g_viewer.m_nStartUpMs = nMilliseconds;
}

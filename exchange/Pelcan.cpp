// The library's side of the route exchange: the five calls of Pelcan.h over the shared block, in
// Korvane.exe's process.
#include "exchange/Pelcan.h"
#include "exchange/PelcanNative.h"

#include "exchange/Block.h"
#include "exchange/Os.h"

namespace exchange {
namespace {

// Everything the library holds. Opened by the first call, so that the block exists from the view's
// first SetTime on, before any solver is started.
class CViewerSide {
public:
    CViewerSide() : m_nRun(0), m_bFinish(0), m_nRunningRun(-1), m_bOpen(0) {}

    bool Ready();
    CExchangeBlock& Block() { return *static_cast<CExchangeBlock*>(m_block.Data()); }
    // Takes the block's lock; false if it stayed busy for the whole wait.
    bool Lock(int nMilliseconds) { return m_lock.Take(nMilliseconds) <= kAbandoned; }
    void Unlock() { m_lock.Release(); }
    // This run's solver holds its running mutex.
    bool SolverRunning();
    void ForgetSolver();
    void Close(bool bRemove);

    int m_nRun;
    int m_bFinish;

private:
    CSharedMemory m_block;
    CNamedMutex m_lock;
    CNamedMutex m_alive;
    // Kept open once found, so that a solver's death shows as an abandoned mutex rather than as a
    // mutex that is gone with its last handle.
    CNamedMutex m_running;
    int m_nRunningRun;
    int m_bOpen;
};

bool CViewerSide::Ready()
{
    if (m_bOpen)
        return true;
    if (!m_alive.Create(ObjectName(kViewerName)) || !m_lock.Create(ObjectName(kLockName))) {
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
        CSharedMemory::Remove(ObjectName(kBlockName));
    }
    ForgetSolver();
    m_block.Close();
    m_lock.Close();
    m_alive.Close();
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
    if (!g_viewer.Ready())
        return 0;
    // A solver holding the lock this long is hung; the new run must begin all the same.
    bool bLocked = g_viewer.Lock(exchange::kLockWaitMs);
    int nOldRun = g_viewer.m_nRun;
    g_viewer.m_nRun = exchange::BeginRun(g_viewer.Block());
    if (bLocked)
        g_viewer.Unlock();
    g_viewer.m_bFinish = 0;
    g_viewer.ForgetSolver();
    // A solver that died attached leaves its run's name behind natively; nobody asks for it again.
    exchange::CNamedMutex::Remove(exchange::ObjectName(exchange::RunningName(nOldRun)));
    return 0;
}

int SetTime(int nGenerations)
{
    if (g_viewer.Ready() && nGenerations > 0)
        exchange::SharedStore(g_viewer.Block().nInterval, nGenerations);
    return 0;
}

int GetRoute(int* pRoute, int* pGeneration, int* pTotalTime, int* pBestRoute, int* pBestGeneration,
             int* pShortestTotal, int* pComparisons, int* pRangeStart, int* pAverageTotal)
{
    if (!g_viewer.Ready() || !g_viewer.Lock(exchange::kDeliverWaitMs))
        return 0;
    exchange::CRouteTargets targets = {pRoute,         pGeneration,  pTotalTime,  pBestRoute,   pBestGeneration,
                                       pShortestTotal, pComparisons, pRangeStart, pAverageTotal};
    int nResult = exchange::Deliver(g_viewer.Block(), targets);
    g_viewer.Unlock();
    return nResult;
}

int SetFinishCall(void)
{
    if (!g_viewer.Ready())
        return 0;
    g_viewer.m_bFinish = 1;
    exchange::SharedStore(g_viewer.Block().bFinish, 1);
    return 0;
}

int IsEnd(void)
{
    return g_viewer.m_bFinish && g_viewer.SolverRunning() ? 1 : 0;
}

void PelcanClose(void)
{
    g_viewer.Close(true);
}

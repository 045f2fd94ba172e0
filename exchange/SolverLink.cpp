// The solver's side of the route exchange over the shared block.
#include "exchange/SolverLink.h"

#include "exchange/Block.h"
#include "exchange/Pelcan.h"

using namespace exchange;

namespace {
// Abandoned counts as held: the last holder died, but the mutex is now ours and must be released
// like any other. Busy and failed leave nothing to release.
bool Held(int nTake)
{
    return nTake == kTaken || nTake == kAbandoned;
}

// Needs m_block open, so callers check m_bAttached first or, within Attach, run after the opening.
CExchangeBlock& BlockOf(const CSharedMemory& memory)
{
    return *static_cast<CExchangeBlock*>(memory.Data());
}
} // namespace

CSolverLink::CSolverLink() : m_nRun(0), m_bAttached(0) {}

CSolverLink::~CSolverLink()
{
    End();
}

bool CSolverLink::StartedForRun()
{
    int nViewer = 0, nRun = 0;
    return ParseRunTag(EnvironmentValue(kRunVariable), &nViewer, &nRun);
}

bool CSolverLink::Attach()
{
    End();
    if (!m_block.Open(ObjectName(kBlockName), sizeof(CExchangeBlock)) || !m_lock.Open(ObjectName(kLockName)) ||
        !m_alive.Open(ObjectName(kViewerName)) || !m_delivered.Open(ObjectName(kDeliveredName))) {
        End();
        return false;
    }
    // Set before the run is joined because ViewerAlive answers false without it; each failure
    // below clears it again through End.
    m_bAttached = 1;
    int nViewer = 0, nRun = 0;
    bool bKnown = ParseRunTag(EnvironmentValue(kRunVariable), &nViewer, &nRun);
    // A tag from the environment decides the run; the block's current run is read only when there
    // is none.
    if (!ViewerAlive() || (!bKnown && !ReadCurrentRun(&nViewer, &nRun))) {
        End();
        return false;
    }
    // The running mutex comes first, so that Korvane.exe never sees the run's solver attached without
    // it. The library opens it only for a moment to look at it, so a short wait covers that; a mutex that
    // stays busy belongs to another solver of the same run.
    bool bJoined = m_running.Create(ObjectName(RunningName(nRun))) && Held(m_running.Take(kLockWaitMs));
    if (bJoined && Held(m_lock.Take(kLockWaitMs))) {
        bJoined = AttachToRun(BlockOf(m_block), nViewer, nRun);
        m_lock.Release();
    } else {
        bJoined = false;
    }
    if (!bJoined) {
        // Closed before End, which would otherwise find it open and remove a name built from
        // m_nRun, still 0 here.
        m_running.Close();
        End();
        return false;
    }
    m_nRun = nRun;
    return true;
}

bool CSolverLink::ReadCurrentRun(int* pnViewer, int* pnRun)
{
    // Viewer and run are read under one lock, so that they belong together; on false both outputs
    // stay as they were.
    if (!Held(m_lock.Take(kLockWaitMs)))
        return false;
    *pnViewer = BlockOf(m_block).nViewer;
    *pnRun = BlockOf(m_block).nRun;
    m_lock.Release();
    return true;
}

int CSolverLink::GetInterval() const
{
    return m_bAttached ? SharedLoad(BlockOf(m_block).nInterval) : 5;
}

bool CSolverLink::FinishRequested() const
{
    return !m_bAttached || FinishWanted(BlockOf(m_block), m_nRun);
}

bool CSolverLink::ViewerAlive() const
{
    if (!m_bAttached)
        return false;
    // The library holds this mutex while Korvane.exe runs; getting it means that nobody does.
    int nTake = m_alive.Take(0);
    // Given back at once, since a mutex kept here would make Korvane.exe look alive to the next
    // solver that asks.
    if (Held(nTake))
        m_alive.Release();
    return nTake == kBusy;
}

void CSolverLink::Publish(const CRouteSet& set)
{
    if (!m_bAttached || !Held(m_lock.Take(kLockWaitMs)))
        return;
    PublishSet(BlockOf(m_block), m_nRun, set);
    m_lock.Release();
}

bool CSolverLink::WaitTaken(int nMilliseconds)
{
    if (!m_bAttached)
        return false;
    if (AllTaken(BlockOf(m_block)))
        return true;
    // The wait's result is ignored because the event may be stale. If set A is taken before this
    // call, the check above returns with the event still set; after set B is published, the next
    // wait ends at once, and only AllTaken tells that B is still waiting.
    m_delivered.Wait(nMilliseconds);
    return AllTaken(BlockOf(m_block));
}

void CSolverLink::ReportNoSolution()
{
    Report(kRouteNoSolution);
}

void CSolverLink::ReportComparisonLimit()
{
    Report(kRouteComparisonLimit);
}

void CSolverLink::Report(int nResult)
{
    if (!m_bAttached || !Held(m_lock.Take(kLockWaitMs)))
        return;
    ReportResult(BlockOf(m_block), m_nRun, nResult);
    m_lock.Release();
}

void CSolverLink::NoteProblemUnreadable(const std::string& strText)
{
    Note(kNoteProblemUnreadable, strText);
}

void CSolverLink::NoteFileUnwritten(const std::string& strText)
{
    Note(kNoteFileUnwritten, strText);
}

void CSolverLink::Note(int nKind, const std::string& strText)
{
    if (!m_bAttached || !Held(m_lock.Take(kLockWaitMs)))
        return;
    LeaveNote(BlockOf(m_block), m_nRun, nKind, strText);
    m_lock.Release();
}

void CSolverLink::End()
{
    // Open only after a successful Attach. The name is built from m_nRun, so this comes before the
    // reset below.
    if (m_running.IsOpen()) {
        m_running.Release();
        m_running.Close();
        CNamedMutex::Remove(ObjectName(RunningName(m_nRun)));
    }
    m_alive.Close();
    m_lock.Close();
    m_delivered.Close();
    m_block.Close();
    m_bAttached = 0;
    m_nRun = 0;
}

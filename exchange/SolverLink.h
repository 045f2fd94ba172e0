// The solver's side of the route exchange: what Evarin.exe and Dorvik.exe link (korvane_solverlink) to
// receive the display interval and the finish request from Korvane.exe and to hand it their routes.
//
// A solver's life with the link:
//     CSolverLink link;
//     if (!link.Attach()) return;                 // Korvane.exe is not running: nothing to work for
//     while (!link.FinishRequested() && link.ViewerAlive()) {
//         ... compare link.GetInterval() generations, then link.Publish(set) with the best of them ...
//         while (!link.WaitTaken(250) && !link.FinishRequested() && link.ViewerAlive()) {}
//     }
//     link.End();                                  // IsEnd in Korvane.exe returns 0 from here on
//
// Attach joins the run that the process was started for: Korvane.exe's InitParameter passes its run to
// the programs it starts through the environment. A solver that attaches after that run was stopped sees
// the finish request at once; one whose run has been followed by another cannot attach. A program
// started without the tag joins Korvane.exe's current run. When Korvane.exe begins another run, this
// link's run is over: FinishRequested turns true and whatever it publishes or reports is dropped, so a
// solver that is slow to finish never reaches a newer run. Until End (or the destructor, or the end of the
// link's thread or process, which counts as End) Korvane.exe sees the solver as running.
//
// One link is used from one thread. No call blocks for long: GetInterval, FinishRequested and ViewerAlive
// never wait, so a solver may call them as often as it likes; Publish and the two reports wait at most
// kLockWaitMs (a second) for the block's lock, WaitTaken at most the time it is given, End not at all,
// and Attach up to that second for each of the locks it takes in turn (natively, plus the opening's
// waits of Os.h).
#ifndef EXCHANGE_SOLVERLINK_H
#define EXCHANGE_SOLVERLINK_H

#include "exchange/Os.h"
#include "exchange/RouteTable.h"

#include <string>

class CSolverLink {
public:
    CSolverLink();
    ~CSolverLink();                // Ends the link if it is still attached.
    CSolverLink(const CSolverLink&) = delete;
    CSolverLink& operator=(const CSolverLink&) = delete;

    // Korvane.exe started this process for a run: the run's tag is in its environment, whether or not
    // that run still goes on. A program started by hand has none.
    static bool StartedForRun();
    // Joins the run this process was started for. False when Korvane.exe's exchange does not exist or
    // Korvane.exe is gone, when that run has been followed by another (the solver then ends), and when
    // another solver already works for this run.
    bool Attach();
    // The current SetTime value (5 if never set); 5 when not attached.
    int GetInterval() const;
    // SetFinishCall happened since this run's InitParameter, or a newer run has begun. True when not
    // attached: there is nobody to work for.
    bool FinishRequested() const;
    // Korvane.exe (the process holding the library) still runs. False when not attached.
    bool ViewerAlive() const;
    // Hands a set to Korvane.exe: its next GetRoute delivers it once, whole. A set that GetRoute has not
    // taken yet is replaced. The link copies the set; the caller keeps its own. Dropped, with nothing
    // said, when not attached, when this link's run is over, or when the block's lock stays busy for
    // kLockWaitMs.
    void Publish(const CRouteSet& set);
    // True once GetRoute has taken every set published (at once when it has). Else waits up to the time
    // for that without using the processor and answers again; the wait may end early when Korvane.exe
    // asks to finish or begins another run, so the caller looks at FinishRequested too. False when not
    // attached.
    bool WaitTaken(int nMilliseconds);
    // This solver found no solution: GetRoute returns 2 once, when no set is waiting to be delivered, and
    // Korvane.exe ends the run with the no-solution message of the run's kind, whichever solver it runs
    // (unless the problem's files could not be written: it then says that).
    void ReportNoSolution();
    // This solver passed one million comparisons: GetRoute returns 3 in the same way, and Korvane.exe ends
    // the run with its message. Either report replaces one that GetRoute has not returned yet, and is
    // dropped as Publish is.
    void ReportComparisonLimit();
    // Notes for the user of this run, which Korvane.exe takes with GetNote: the problem's files could not
    // be read (before ReportNoSolution, whose message the note then replaces), or a file this solver
    // keeps for the user could not be written. The text is UTF-8, cut to fit; a note replaces one not
    // taken yet, and is dropped as Publish is.
    void NoteProblemUnreadable(const std::string& strText);
    void NoteFileUnwritten(const std::string& strText);
    // Detaches: gives back the run's running mutex (natively removing its name) and closes the shared
    // objects; from now IsEnd returns 0. Calling it again does nothing.
    void End();

private:
    void Report(int nResult);
    void Note(int nKind, const std::string& strText);
    bool ReadCurrentRun(int* pnViewer, int* pnRun);

    exchange::CSharedMemory m_block;
    exchange::CNamedMutex m_lock;            // guards the block
    mutable exchange::CNamedMutex m_alive;   // held by the library in Korvane.exe's process
    exchange::CNamedMutex m_running;         // held by this link while attached; names the run
    exchange::CNamedEvent m_delivered;       // set by the library when a set is taken
    int m_nRun;
    int m_bAttached;
};

#endif

// The route exchange library's five calls, as Korvane.exe makes them, and a sixth that tells what the
// solver has to say about its run: exported from Pelcan.dll by plain name (cdecl), and built natively
// into pelcan_native for the tests. A caller that knows only the five works as it always has.
//
// The library sits in Korvane.exe's process and meets the solver process in a named shared block (the
// solver's side is SolverLink.h). All five calls are made from Korvane.exe's one user-interface thread.
// A process's first InitParameter opens the exchange; until then SetTime only keeps its value, and
// GetRoute, SetFinishCall and IsEnd do nothing, so that a process that never begins a run (a second
// Korvane.exe on its way out) cannot touch the run of another.
#ifndef EXCHANGE_PELCAN_H
#define EXCHANGE_PELCAN_H

#ifdef __cplusplus
extern "C" {
#endif

// Readies a new run: forgets any set and result code not yet delivered, clears the finish request and
// hands the run the display interval last set. A solver still running from an earlier run can no
// longer publish; it reads the finish request as set. The solver started next (it inherits this
// process's environment) belongs to this run only: started late, it never joins a later run. Returns 0.
int InitParameter(void);

// Sets the display interval in generations (5, 50, 100 or 500): the solver compares that many
// generations, delivers the best of them and waits for it to be taken before it compares the next
// window. A change reaches a running solver for its next window. Returns 0.
int SetTime(int nGenerations);

// GetRoute's results. A caller that knows only the five calls reads any result but 0, 2 and 3 as a set.
enum {
    kRouteNone = 0,             // no new set yet
    kRouteSet = 1,              // a set was copied
    kRouteNoSolution = 2,       // the solver found no solution; the run is over
    kRouteComparisonLimit = 3   // the solver passed one million comparisons; the run is over
};

// Copies the newest set of routes and statistics into the nine buffers, each route table 30 cars by 200
// steps (exchange/RouteTable.h), and lets the solver go on to its next window. Returns 1 when a set was
// copied: always one whole set, each set once. Returns 0 when no set was published since the last
// delivery, and also when the exchange is busy: it waits a few milliseconds at most. Returns 2 once when
// the solver found no solution, 3 once when it passed one million comparisons; a set published before
// either is delivered first. (kRoute* above.)
int GetRoute(int* pRoute, int* pGeneration, int* pTotalTime, int* pBestRoute, int* pBestGeneration,
             int* pShortestTotal, int* pComparisons, int* pRangeStart, int* pAverageTotal);

// Asks this run's solver to finish; harmless with no run. Returns 0.
int SetFinishCall(void);

// Nonzero while this run's solver was asked to finish and still runs, and while it has been started but
// not attached yet, for at most 10 seconds after InitParameter. 0 once it has detached or its process
// has died, and with no run of this process.
int IsEnd(void);

// The kinds of a solver's note (GetNote).
enum {
    kNoteNone = 0,
    kNoteProblemUnreadable = 1,  // the solver could not read node.dat or goal.dat; its run ends with result 2
    kNoteFileUnwritten = 2       // a file the solver keeps for the user (its best set, its trace) was not written
};

// The solver's note on this run, once: its kind, with its text for the user (UTF-8, one or more whole
// sentences naming the file) copied into pszText, which nSize bytes hold, cut there and always
// terminated; kNoteNone with "" when there is none. A solver that cannot read its problem leaves its
// note before GetRoute returns 2; one whose files could not be written leaves it before it ends, and
// before it reports 2 or 3. InitParameter forgets a note not taken.
int GetNote(char* pszText, int nSize);

#ifdef __cplusplus
}
#endif

#endif

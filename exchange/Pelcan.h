// The route exchange library's five calls, as Korvane.exe makes them: exported from Pelcan.dll by plain
// name (cdecl), and built natively into pelcan_native for the tests.
//
// The library sits in Korvane.exe's process and meets the solver process in a named shared block (the
// solver's side is SolverLink.h). All five calls are made from Korvane.exe's one user-interface thread.
#ifndef EXCHANGE_PELCAN_H
#define EXCHANGE_PELCAN_H

#ifdef __cplusplus
extern "C" {
#endif

// Readies a new run: forgets any set and result code not yet delivered, clears the finish request and
// leaves the display interval as it is. A solver still running from an earlier run can no longer
// publish; it reads the finish request as set. Returns 0.
int InitParameter(void);

// Sets the display interval in generations (5, 50, 100 or 500): the solver delivers the best set of
// every so many generations. Takes effect in a running solver at once. Returns 0.
int SetTime(int nGenerations);

// Copies the newest set of routes and statistics into the nine buffers, each route table 30 cars by 200
// steps. Returns 1 when a set was copied: always one whole set, each set once. Returns 0 when no set was
// published since the last delivery, and also when the exchange is busy: it waits a few milliseconds
// at most. Returns 2 once when the solver found no solution, 3 once when it passed one million
// comparisons; a set published before either is delivered first.
int GetRoute(int* pRoute, int* pGeneration, int* pTotalTime, int* pBestRoute, int* pBestGeneration,
             int* pShortestTotal, int* pComparisons, int* pRangeStart, int* pAverageTotal);

// Asks this run's solver to finish; harmless with no run. Returns 0.
int SetFinishCall(void);

// Nonzero while this run's solver was asked to finish and still runs. 0 when no solver is attached, when
// it has detached, and when its process has died.
int IsEnd(void);

#ifdef __cplusplus
}
#endif

#endif

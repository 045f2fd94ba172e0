// The shared block of the route exchange and the rules by which the library in Korvane.exe and a solver
// change it. No system calls here: the caller holds the block's lock around every function below except
// the Shared* accessors, which serve the few fields one side writes and the other reads without it.
#ifndef EXCHANGE_BLOCK_H
#define EXCHANGE_BLOCK_H

#include "exchange/SolverLink.h"

#include <string>

namespace exchange {

// Names of the shared objects, passed to ObjectName.
extern const char* const kBlockName;      // the shared block
extern const char* const kLockName;       // the mutex that guards it
extern const char* const kViewerName;     // held by the library while Korvane.exe runs
extern const char* const kDeliveredName;  // the event set when GetRoute has taken a set, and at every
                                          // finish request and new run, so that a waiting solver looks
std::string RunningName(int nRun);        // held by the solver of this run while it runs

// The environment variable through which the library tells the solver it starts which run it is
// started for: the programs it starts inherit it. Its value is RunTag's.
extern const char* const kRunVariable;
std::string RunTag(int nViewer, int nRun);
// False for a value that is not a tag.
bool ParseRunTag(const std::string& strTag, int* pnViewer, int* pnRun);

// How long a side waits for the block's lock. GetRoute is on Korvane.exe's user-interface thread and
// must not hold it up; the other calls only ever meet a copy of one set in progress.
const int kDeliverWaitMs = 5;
const int kLockWaitMs = 1000;

// How long after InitParameter the library counts a solver that has not attached yet as still starting.
const int kStartUpMs = 10000;

// The room for the text of a solver's note, its terminating NUL included.
const int kNoteSize = 512;

// The block, one for the running Korvane.exe. A published set goes into the slot that does not hold
// the newest set and becomes the newest only once it is complete, so a writer that dies while copying
// leaves the newest set whole.
struct CExchangeBlock {
    int nMagic;          // kMagic once the library has set the block up
    int nSize;           // sizeof(CExchangeBlock) of the library that set it up
    int nRun;            // bumped by every InitParameter; a solver works for the run it was started for
    int nViewer;         // process id of the Korvane.exe that began this run
    int nAttachedRun;    // the run whose solver has attached
    int nInterval;       // SetTime's value in this run
    int bFinish;         // SetFinishCall since this run's InitParameter
    int nResult;         // kRouteNoSolution or kRouteComparisonLimit waiting for GetRoute, else 0
    int nPublished;      // sets published in this run
    int nDelivered;      // value of nPublished at the last delivery
    int nNewest;         // slot of the newest set
    CRouteSet sets[2];
    int nNoteKind;       // the solver's note on this run, kNote*; 0 when there is none or it was taken
    char szNote[kNoteSize];  // its text, UTF-8; not trusted to be terminated or well formed
};

// Where GetRoute copies a set to; any pointer may be null.
struct CRouteTargets {
    int* pRoute;
    int* pGeneration;
    int* pTotalTime;
    int* pBestRoute;
    int* pBestGeneration;
    int* pShortestTotal;
    int* pComparisons;
    int* pRangeStart;
    int* pAverageTotal;
};

// Library side.
// Sets the block up for the first run of a Korvane.exe. A block left by an earlier Korvane.exe (kept
// alive by a solver still attached to it) keeps its run number, so the next run's number is new to that
// solver too.
void SetUpBlock(CExchangeBlock& block);
// Begins a new run of this viewer with this interval; returns its number. The whole header is set up
// again, so that a block that another process wrote over works for the new run: its number follows both
// the block's (when that is a run number at all) and nLastRun, the viewer's own last one, so it is new to
// every solver of an earlier run.
int BeginRun(CExchangeBlock& block, int nViewer, int nInterval, int nLastRun);
// GetRoute's result (kRoute*): a set with the newest set copied, else a reported result once, else none.
int Deliver(CExchangeBlock& block, const CRouteTargets& targets);

// Solver side. Each of these does nothing (and returns false) for a run that is over.
bool IsSetUp(const CExchangeBlock& block);
// Marks the solver of this run as attached; false when the run is over or not this viewer's.
bool AttachToRun(CExchangeBlock& block, int nViewer, int nRun);
bool PublishSet(CExchangeBlock& block, int nRun, const CRouteSet& set);
bool ReportResult(CExchangeBlock& block, int nRun, int nResult);
// Leaves a note for the user of this run (kNote*, the text cut to fit at a character's end), in place of
// one not taken yet.
bool LeaveNote(CExchangeBlock& block, int nRun, int nKind, const std::string& strText);
// GetNote's result: the note's kind, its text made safe to show (well-formed UTF-8, no control character
// but line ends, terminated within nSize, nothing when nSize is 0 or less); each note once.
int TakeNote(CExchangeBlock& block, char* pszText, int nSize);
// True when the run has been asked to finish or is over.
bool FinishWanted(const CExchangeBlock& block, int nRun);
// True when GetRoute has taken every set published (read without the lock).
bool AllTaken(const CExchangeBlock& block);

// A field that one side writes under the lock and the other reads at any time.
int SharedLoad(const int& nField);
void SharedStore(int& nField, int nValue);

} // namespace exchange

#endif

// What the tests that stand in for Korvane.exe against the route exchange share: an exchange of their
// own, child processes (the solver programs and the replay solver), the nine GetRoute buffers, and a
// bounded wait for a condition.
#ifndef TESTS_SUPPORT_EXCHANGESUPPORT_H
#define TESTS_SUPPORT_EXCHANGESUPPORT_H

#include "exchange/Os.h"
#include "exchange/Pelcan.h"
#include "exchange/RouteTable.h"

#include <algorithm>
#include <string>

#include <sys/types.h>

// An exchange of its own while the object lives (KORVANE_EXCHANGE_NAME), so that tests running side by
// side never meet. At the end the library lets go of it, and every named object of it is removed, also
// those that a killed process left behind.
class CPrivateExchange {
public:
    explicit CPrivateExchange(const char* pszTag);
    ~CPrivateExchange();
    CPrivateExchange(const CPrivateExchange&) = delete;
    CPrivateExchange& operator=(const CPrivateExchange&) = delete;
};

// A program run as a child process in a folder of its choosing; killed if it still runs at the end.
class CChildProcess {
public:
    ~CChildProcess() { Kill(); }
    // Starts strProgram in strFolder, its name as the system gives it to the program being pszName (the
    // program's path when null). False when the process could not be made.
    bool Start(const std::string& strProgram, const std::string& strFolder, const char* pszName = nullptr);
    // Waits for the process to end; false if it still runs after the time. *pnCode: its exit code, or
    // minus the signal that ended it.
    bool WaitExit(int nMilliseconds, int* pnCode);
    void Kill();

private:
    pid_t m_nPid = -1;
};

// Calls fn about every millisecond until it returns true or the time is up; returns its last answer.
template <typename F>
bool WaitUntil(int nMilliseconds, F fn)
{
    for (int nWaited = 0; nWaited < nMilliseconds; ++nWaited) {
        if (fn())
            return true;
        exchange::SleepMilliseconds(1);
    }
    return fn();
}

// The nine buffers that Korvane.exe hands to GetRoute.
struct CDelivery {
    int nRoute[kRouteCars][kRouteSteps];
    int nGeneration;
    int nTotalTime;
    int nBestRoute[kRouteCars][kRouteSteps];
    int nBestGeneration;
    int nShortestTotal;
    int nComparisons;
    int nRangeStart;
    int nAverageTotal;

    // Fills every buffer with -1, so that a value GetRoute does not copy shows.
    void Clear()
    {
        std::fill(&nRoute[0][0], &nRoute[0][0] + kRouteCars * kRouteSteps, -1);
        std::fill(&nBestRoute[0][0], &nBestRoute[0][0] + kRouteCars * kRouteSteps, -1);
        nGeneration = nTotalTime = nBestGeneration = nShortestTotal = nComparisons = nRangeStart = nAverageTotal = -1;
    }

    int Get()
    {
        return GetRoute(&nRoute[0][0], &nGeneration, &nTotalTime, &nBestRoute[0][0], &nBestGeneration,
                        &nShortestTotal, &nComparisons, &nRangeStart, &nAverageTotal);
    }

    // Calls GetRoute until it returns nonzero or the time is up; returns its last result.
    int WaitFor(int nMilliseconds)
    {
        int nResult = 0;
        WaitUntil(nMilliseconds, [&] { return (nResult = Get()) != 0; });
        return nResult;
    }

    // Whether every entry and every value equals that of the set.
    bool Matches(const CRouteSet& set) const
    {
        for (int nCar = 0; nCar < kRouteCars; ++nCar) {
            for (int nStep = 0; nStep < kRouteSteps; ++nStep) {
                if (nRoute[nCar][nStep] != set.nRoute[nCar][nStep] ||
                    nBestRoute[nCar][nStep] != set.nBestRoute[nCar][nStep])
                    return false;
            }
        }
        return nGeneration == set.nGeneration && nTotalTime == set.nTotalTime && nRangeStart == set.nRangeStart &&
               nComparisons == set.nComparisons && nAverageTotal == set.nAverageTotal &&
               nBestGeneration == set.nBestGeneration && nShortestTotal == set.nShortestTotal;
    }
};

#endif

// The nine buffers that Korvane.exe hands to GetRoute, for the tests that stand in for it (the exchange's
// and the solver programs'), and a bounded wait for a condition.
#ifndef TESTS_EXCHANGE_DELIVERY_H
#define TESTS_EXCHANGE_DELIVERY_H

#include "exchange/Os.h"
#include "exchange/Pelcan.h"
#include "exchange/SolverLink.h"

#include <algorithm>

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

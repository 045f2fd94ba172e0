// The five calls of the route exchange library as the view uses them.
#ifndef RUN_EXCHANGE_H
#define RUN_EXCHANGE_H

extern "C" {
int InitParameter(void);
int SetTime(int nGenerations);
int GetRoute(int* pRoute, int* pGeneration, int* pTotalTime, int* pBestRoute, int* pBestGeneration,
             int* pShortestTotal, int* pComparisons, int* pRangeStart, int* pAverageTotal);
int SetFinishCall(void);
int IsEnd(void);
}

#endif

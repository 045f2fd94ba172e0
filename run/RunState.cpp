// The program-wide values of a solver run.
#include "run/RunState.h"

int g_nRoute[kRouteCars][kRouteSteps];
int g_nBestRoute[kRouteCars][kRouteSteps];
int g_nGeneration;
int g_nTotalTime;
int g_nRangeStart;
int g_nLastStep;
int g_bBestPending = 1;
int g_bOverlayShown;
CRect g_rcPrevCar[kRouteCars];

int LongestRoute(const int route[kRouteCars][kRouteSteps])
{
    int longest = 0;
    for (int i = 0; i < kRouteCars; ++i) {
        for (int t = 0; t < kRouteSteps; ++t) {
            if (route[i][t] == 0) {
                if (t > longest) longest = t;
                break;
            }
        }
    }
    return longest;
}

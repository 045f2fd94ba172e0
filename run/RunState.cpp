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

void ResetRunValues()
{
    for (auto& row : g_nRoute)
        for (int& entry : row) entry = 0;
    for (auto& row : g_nBestRoute)
        for (int& entry : row) entry = 0;
    g_nGeneration = 0;
    g_nTotalTime = 0;
    g_nRangeStart = 0;
    g_nLastStep = 0;
    g_bBestPending = 1;
    g_bOverlayShown = 0;
    for (CRect& rc : g_rcPrevCar) rc.SetRectEmpty();
}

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

// The program-wide values of a solver run.
#include "run/RunState.h"

int g_nRoute[ROUTE_CARS][ROUTE_STEPS];
int g_nBestRoute[ROUTE_CARS][ROUTE_STEPS];
int g_nGeneration;
int g_nTotalTime;
int g_nRangeStart;
int g_nLastStep;
int g_bBestPending = 1;
int g_bOverlayShown;
CRect g_rcPrevCar[ROUTE_CARS];

int LongestRoute(const int route[ROUTE_CARS][ROUTE_STEPS])
{
    int longest = 0;
    for (int i = 0; i < ROUTE_CARS; ++i) {
        for (int t = 0; t < ROUTE_STEPS; ++t) {
            if (route[i][t] == 0) {
                if (t > longest) longest = t;
                break;
            }
        }
    }
    return longest;
}

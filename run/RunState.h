// The program-wide values of a solver run: the route tables and figures that the route exchange fills,
// and the few values the timer loop and the animation frame keep between ticks.
#ifndef RUN_RUNSTATE_H
#define RUN_RUNSTATE_H

#include "exchange/RouteTable.h"
#include "model/Node.h"
#include "platform/Gdi.h"

static_assert(kRouteCars == kMaxCars, "a route table holds one row per car slot");

extern int g_nRoute[kRouteCars][kRouteSteps];     // current routes: car slot by time step, node number, 0 = none
extern int g_nBestRoute[kRouteCars][kRouteSteps]; // the best solution's routes
extern int g_nGeneration;                         // generation of the current routes
extern int g_nTotalTime;                          // their total travel time
extern int g_nRangeStart;                         // first generation of the compared range
extern int g_nLastStep;                           // last time step of the routes on display
extern int g_bBestPending;                        // the best-solution display is still to be prepared
extern int g_bOverlayShown;                       // an earlier frame drew the overlay
extern CRect g_rcPrevCar[kRouteCars];             // where each car was drawn on the previous frame

// The length of the longest route of a table: the index of a row's first 0 (a row without 0 does not
// count), the largest over all rows.
int LongestRoute(const int route[kRouteCars][kRouteSteps]);

#endif

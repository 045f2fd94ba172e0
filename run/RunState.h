// The program-wide values of a solver run: the route tables and figures that the route exchange fills,
// and the few values the timer loop and the animation frame keep between ticks.
//
// Who writes what. The run control (run/RunControl.cpp, the view's run members) owns these values: it
// alone writes g_nLastStep and g_bBestPending, and it alone has GetRoute fill the route tables, the
// generation, the total and the range (with the run statistics of the application object) when it
// fetches a set. The animation frame (run/Frame.cpp) owns g_bOverlayShown and g_rcPrevCar and reads the
// rest. Everything else, the tests included, only reads them: a test sets a run up through the run
// control's commands and ticks and the scripted exchange, and starts afresh with ResetRunValues. The one
// exception is the drawing benchmark (tests/bench/DrawBench.cpp), which runs with the real library and no
// solver and so lays its replay out in the tables itself.
// All of it on the user-interface thread.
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

// Puts every value above back as it is at program start, for a test that starts the program again in
// the same process.
void ResetRunValues();

// The length of the longest route of a table: the index of a row's first 0 (a row without 0 does not
// count), the largest over all rows.
int LongestRoute(const int route[kRouteCars][kRouteSteps]);

#endif

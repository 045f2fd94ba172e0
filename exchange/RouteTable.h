// The route tables that the exchange carries from a solver to Korvane.exe: their size, and the fields of
// one published set. No system code, so that everything that holds a route table includes it: the library
// and the solvers' link, the solvers' run loop, the replay solver, the view and the animation frame.
#ifndef EXCHANGE_ROUTETABLE_H
#define EXCHANGE_ROUTETABLE_H

// Rows: one per car slot, in the order of the car table (and of goal.dat).
constexpr int kRouteCars = 30;
// Columns: the time steps 0 to kRouteSteps - 1. An entry is the car's node at that step, 0 = none; a route
// ends at its first 0, so a car must arrive by step kRouteSteps - 1.
constexpr int kRouteSteps = 200;

// One set of routes and its statistics, as a solver publishes it and GetRoute hands it to Korvane.exe.
struct CRouteSet {
    int nRoute[kRouteCars][kRouteSteps];      // the set on display: the best of the window just compared
    int nGeneration;                          // generation the set was found in
    int nTotalTime;                           // its total travel time
    int nRangeStart;                          // first generation of the window it is the best of
    int nComparisons;                         // generations compared so far
    int nAverageTotal;                        // the average total of the sets the last generation held
    int nBestRoute[kRouteCars][kRouteSteps];  // best set found so far
    int nBestGeneration;                      // its generation
    int nShortestTotal;                       // its total
};

#endif

// A scripted stand-in for the route exchange library in native tests: it records the calls and lets a
// test queue what GetRoute, IsEnd and GetNote return.
#ifndef TESTS_SUPPORT_SCRIPTEDEXCHANGE_H
#define TESTS_SUPPORT_SCRIPTEDEXCHANGE_H

#include "exchange/RouteTable.h"

#include <deque>
#include <string>
#include <vector>

namespace scripted {

struct RouteSet {
    int route[kRouteCars][kRouteSteps] = {};
    int generation = 0;
    int totalTime = 0;
    int bestRoute[kRouteCars][kRouteSteps] = {};
    int bestGeneration = 0;
    int shortestTotal = 0;
    int comparisons = 0;
    int rangeStart = 0;
    int averageTotal = 0;
};

struct GetRouteAnswer {
    int result;   // 0 nothing yet, 2 no solution, 3 comparison limit, anything else a set
    RouteSet set; // copied into the nine buffers when the result is a set
};

struct Note {
    int kind;     // kNote* of exchange/Pelcan.h
    std::string text;
};

struct Exchange {
    std::vector<std::string> calls;      // "InitParameter", "SetTime 5", "GetRoute", "SetFinishCall", "IsEnd",
                                         // "GetNote"
    std::deque<GetRouteAnswer> answers;  // empty: 0
    std::deque<int> isEndAnswers;        // empty: 0
    std::deque<Note> notes;              // the notes GetNote hands out, in order; empty: none
    std::vector<int> times;              // every SetTime argument
};

Exchange& State();
void Reset();
void QueueSet(const RouteSet& set, int result = 1);
void QueueResult(int result);
void QueueNote(int kind, const std::string& text);
int Count(const std::string& call);

} // namespace scripted

#endif

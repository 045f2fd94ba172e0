// The scripted route exchange for native tests (see ScriptedExchange.h).
#include "ScriptedExchange.h"

#include "exchange/Pelcan.h"

#include <algorithm>
#include <cstring>

namespace scripted {

namespace {
Exchange g_state;
}

Exchange& State() { return g_state; }
void Reset() { g_state = Exchange(); }
void QueueSet(const RouteSet& set, int result) { g_state.answers.push_back({result, set}); }
void QueueResult(int result) { g_state.answers.push_back({result, RouteSet()}); }
void QueueNote(int kind, const std::string& text) { g_state.notes.push_back({kind, text}); }

int Count(const std::string& call)
{
    return static_cast<int>(std::count_if(g_state.calls.begin(), g_state.calls.end(),
                                          [&](const std::string& c) { return c.rfind(call, 0) == 0; }));
}

} // namespace scripted

using scripted::g_state;

extern "C" {

int InitParameter(void)
{
    g_state.calls.push_back("InitParameter");
    return 0;
}

int SetTime(int nGenerations)
{
    g_state.calls.push_back("SetTime " + std::to_string(nGenerations));
    g_state.times.push_back(nGenerations);
    return 0;
}

int GetRoute(int* pRoute, int* pGeneration, int* pTotalTime, int* pBestRoute, int* pBestGeneration,
             int* pShortestTotal, int* pComparisons, int* pRangeStart, int* pAverageTotal)
{
    g_state.calls.push_back("GetRoute");
    if (g_state.answers.empty()) return 0;
    scripted::GetRouteAnswer answer = g_state.answers.front();
    g_state.answers.pop_front();
    if (answer.result == 0 || answer.result == 2 || answer.result == 3) return answer.result;
    const scripted::RouteSet& s = answer.set;
    std::memcpy(pRoute, s.route, sizeof s.route);
    std::memcpy(pBestRoute, s.bestRoute, sizeof s.bestRoute);
    *pGeneration = s.generation;
    *pTotalTime = s.totalTime;
    *pBestGeneration = s.bestGeneration;
    *pShortestTotal = s.shortestTotal;
    *pComparisons = s.comparisons;
    *pRangeStart = s.rangeStart;
    *pAverageTotal = s.averageTotal;
    return answer.result;
}

int SetFinishCall(void)
{
    g_state.calls.push_back("SetFinishCall");
    return 0;
}

int IsEnd(void)
{
    g_state.calls.push_back("IsEnd");
    if (g_state.isEndAnswers.empty()) return 0;
    int answer = g_state.isEndAnswers.front();
    g_state.isEndAnswers.pop_front();
    return answer;
}

int GetNote(char* pszText, int nSize)
{
    g_state.calls.push_back("GetNote");
    if (nSize > 0) pszText[0] = '\0';
    if (g_state.notes.empty()) return kNoteNone;
    scripted::Note note = g_state.notes.front();
    g_state.notes.pop_front();
    if (nSize > 0) {
        const size_t n = std::min(note.text.size(), static_cast<size_t>(nSize - 1));
        std::memcpy(pszText, note.text.data(), n);
        pszText[n] = '\0';
    }
    return note.kind;
}

} // extern "C"

// The replay solver: a test program, never shipped, that stands in for Evarin.exe or Dorvik.exe. It
// publishes route sets read from "replay.txt" in its current directory through the exchange, so that
// tests can run the real Korvane.exe against known routes.
//
// The script has one command per line; blank lines and everything after '#' are ignored. Numbers are
// decimal integers.
//
//   late <ms>            waits this long before it attaches, as a program slow to start (first line only)
//   pace <ms>            one generation takes this long (default 1): the solver waits interval × pace
//                        milliseconds before each set, the interval being Korvane.exe's current SetTime
//   set <total> <avg>    begins a set with this total travel time and population average; its car rows
//                        are empty until given. It is published when the next command is reached.
//   car <slot> <node>... the route of car slot 0..29 in the set begun last: up to 200 node numbers
//   sleep <ms>           waits that long
//   nosolution           reports that no solution was found (GetRoute returns 2)
//   limit                reports the comparison limit (GetRoute returns 3)
//   ignorefinish         from here on the finish request is ignored, as by a stuck solver
//   crash                exits at once without detaching, as if the process died
//   exit                 detaches and ends by itself
//   flood <count>        publishes count sets back to back, without pacing; in the i-th of them (from 1)
//                        every route entry, best route entry and statistic is i
//
// Each set gets its statistics as a solver would give them: its generation is the last set's plus the
// interval, its range starts one after the last set's generation, the comparisons equal its generation,
// and the best set is the one with the smallest total so far (the earliest of equals).
//
// After the last command the solver waits for the finish request. Whatever it is doing, it ends within a
// few tens of milliseconds of the finish request (unless told to ignore it) and of Korvane.exe's end.
// Exit codes: 0 finished on request or by "exit", 1 nothing to attach to (no exchange, or the run it was
// started for has been followed by another), 2 a script it cannot read,
// 3 Korvane.exe is gone, 4 "crash".
#include "exchange/SolverLink.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int kSliceMs = 10;  // how often a wait looks at the finish request and at Korvane.exe

enum { kEndFinished = 0, kEndNoExchange = 1, kEndBadScript = 2, kEndViewerGone = 3, kEndCrash = 4 };

enum CommandKind { kLate, kPace, kSet, kSleep, kNoSolution, kLimit, kIgnoreFinish, kCrash, kExit, kFlood };

struct CCommand {
    CommandKind kind;
    int nValue;               // late, pace, sleep, flood count, set total
    int nAverage;             // set
    std::vector<int> routes;  // set: kRouteCars × kRouteSteps node numbers
};

bool ReadInt(std::istringstream& in, int* pnValue)
{
    long long nValue;
    if (!(in >> nValue) || nValue < -2147483647LL || nValue > 2147483647LL)
        return false;
    *pnValue = static_cast<int>(nValue);
    return true;
}

bool ReadScript(const char* pszName, std::vector<CCommand>* pCommands)
{
    std::ifstream file(pszName);
    if (!file)
        return false;
    std::string strLine;
    while (std::getline(file, strLine)) {
        strLine = strLine.substr(0, strLine.find('#'));
        std::istringstream in(strLine);
        std::string strWord;
        if (!(in >> strWord))
            continue;
        CCommand command = {kPace, 0, 0, {}};
        bool bOk = true;
        if (strWord == "pace" || strWord == "sleep" || strWord == "flood" || strWord == "late") {
            command.kind = strWord == "pace" ? kPace : strWord == "sleep" ? kSleep : strWord == "late" ? kLate : kFlood;
            bOk = ReadInt(in, &command.nValue) && command.nValue >= 0 && (command.kind != kLate || pCommands->empty());
        } else if (strWord == "set") {
            command.kind = kSet;
            command.routes.assign(kRouteCars * kRouteSteps, 0);
            bOk = ReadInt(in, &command.nValue) && ReadInt(in, &command.nAverage);
        } else if (strWord == "car") {
            int nSlot = -1;
            bOk = !pCommands->empty() && pCommands->back().kind == kSet && ReadInt(in, &nSlot) && nSlot >= 0 &&
                  nSlot < kRouteCars;
            for (int nStep = 0, nNode; bOk && ReadInt(in, &nNode); ++nStep) {
                bOk = nStep < kRouteSteps;
                if (bOk)
                    pCommands->back().routes[nSlot * kRouteSteps + nStep] = nNode;
            }
            bOk = bOk && in.eof();
            if (!bOk)
                return false;
            continue;
        } else if (strWord == "nosolution") {
            command.kind = kNoSolution;
        } else if (strWord == "limit") {
            command.kind = kLimit;
        } else if (strWord == "ignorefinish") {
            command.kind = kIgnoreFinish;
        } else if (strWord == "crash") {
            command.kind = kCrash;
        } else if (strWord == "exit") {
            command.kind = kExit;
        } else {
            bOk = false;
        }
        std::string strRest;
        if (!bOk || in >> strRest)
            return false;
        pCommands->push_back(command);
    }
    return true;
}

class CReplay {
public:
    explicit CReplay(CSolverLink& link)
        : m_link(link), m_nPace(1), m_bIgnoreFinish(0), m_nGeneration(0), m_bHaveBest(0)
    {
        std::memset(&m_set, 0, sizeof m_set);
    }

    // Runs the script; returns the exit code.
    int Run(const std::vector<CCommand>& commands);

private:
    // Waits, looking at the finish request and at Korvane.exe; false when the solver must end, with the
    // reason in *pnEnd.
    bool Wait(int nMilliseconds, int* pnEnd);
    bool MustEnd(int* pnEnd) const;
    void PublishScripted(const CCommand& command);
    void PublishFlood(int nValue);

    CSolverLink& m_link;
    int m_nPace;
    int m_bIgnoreFinish;
    int m_nGeneration;
    int m_bHaveBest;
    CRouteSet m_set;     // the scripted sets' statistics carry over from one to the next
    CRouteSet m_flood;
};

bool CReplay::MustEnd(int* pnEnd) const
{
    if (!m_link.ViewerAlive()) {
        *pnEnd = kEndViewerGone;
        return true;
    }
    if (!m_bIgnoreFinish && m_link.FinishRequested()) {
        *pnEnd = kEndFinished;
        return true;
    }
    return false;
}

bool CReplay::Wait(int nMilliseconds, int* pnEnd)
{
    for (;;) {
        if (MustEnd(pnEnd))
            return false;
        if (nMilliseconds <= 0)
            return true;
        int nSlice = nMilliseconds < kSliceMs ? nMilliseconds : kSliceMs;
        exchange::SleepMilliseconds(nSlice);
        nMilliseconds -= nSlice;
    }
}

void CReplay::PublishScripted(const CCommand& command)
{
    m_set.nRangeStart = m_nGeneration + 1;
    m_nGeneration += m_link.GetInterval();
    m_set.nGeneration = m_nGeneration;
    m_set.nComparisons = m_nGeneration;
    m_set.nTotalTime = command.nValue;
    m_set.nAverageTotal = command.nAverage;
    std::memcpy(m_set.nRoute, command.routes.data(), sizeof m_set.nRoute);
    if (!m_bHaveBest || command.nValue < m_set.nShortestTotal) {
        m_bHaveBest = 1;
        std::memcpy(m_set.nBestRoute, m_set.nRoute, sizeof m_set.nBestRoute);
        m_set.nBestGeneration = m_nGeneration;
        m_set.nShortestTotal = command.nValue;
    }
    m_link.Publish(m_set);
}

void CReplay::PublishFlood(int nValue)
{
    CRouteSet& set = m_flood;
    for (int nCar = 0; nCar < kRouteCars; ++nCar) {
        for (int nStep = 0; nStep < kRouteSteps; ++nStep) {
            set.nRoute[nCar][nStep] = nValue;
            set.nBestRoute[nCar][nStep] = nValue;
        }
    }
    set.nGeneration = set.nTotalTime = set.nRangeStart = set.nComparisons = set.nAverageTotal = nValue;
    set.nBestGeneration = set.nShortestTotal = nValue;
    m_link.Publish(set);
}

int CReplay::Run(const std::vector<CCommand>& commands)
{
    int nEnd = kEndFinished;
    for (const CCommand& command : commands) {
        switch (command.kind) {
        case kLate:
            break;
        case kPace:
            m_nPace = command.nValue;
            break;
        case kSet:
            if (!Wait(m_link.GetInterval() * m_nPace, &nEnd))
                return nEnd;
            PublishScripted(command);
            break;
        case kSleep:
            if (!Wait(command.nValue, &nEnd))
                return nEnd;
            break;
        case kNoSolution:
            m_link.ReportNoSolution();
            break;
        case kLimit:
            m_link.ReportComparisonLimit();
            break;
        case kIgnoreFinish:
            m_bIgnoreFinish = 1;
            break;
        case kCrash:
            std::_Exit(kEndCrash);
        case kExit:
            return kEndFinished;
        case kFlood:
            for (int nValue = 1; nValue <= command.nValue; ++nValue) {
                if (MustEnd(&nEnd))
                    return nEnd;
                PublishFlood(nValue);
            }
            break;
        }
    }
    while (Wait(kSliceMs, &nEnd)) {
    }
    return nEnd;
}

} // namespace

int main()
{
    std::vector<CCommand> commands;
    if (!ReadScript("replay.txt", &commands))
        return kEndBadScript;
    if (!commands.empty() && commands.front().kind == kLate)
        exchange::SleepMilliseconds(commands.front().nValue);
    CSolverLink link;
    if (!link.Attach())
        return kEndNoExchange;
    int nEnd = CReplay(link).Run(commands);
    link.End();
    return nEnd;
}

// The tabu search of Dorvik.exe: one route set, moved each iteration through its whole neighbourhood.
#ifndef SOLVER_TABU_SEARCH_H
#define SOLVER_TABU_SEARCH_H

#include "solver/Planner.h"
#include "solver/Solvers.h"

#include <string>
#include <utility>
#include <vector>

namespace solver {

// Starts from the best of the shared starting sets. The neighbourhood of a set holds one move for every
// car: that car, with the cars in its way, the cars near a spot where it waits, or a few random others,
// planned anew in a random order against the rest; and, while the search is finding better sets, one
// move for every late car and every car in its way: the two planned anew, the late car first. Each
// iteration evaluates every move in turn and makes at once each one that is not tabu and does no worse
// than the set as it then is (a neighbour's planning stops once it is sure to be worse than what could be
// taken); when none of them did, it goes to the best one that is not tabu, even though that is worse. A
// move that makes a car arrive later makes the car's earlier arrival tabu for a few iterations, and a
// move of a late car before a car in its way makes the opposite precedence tabu, so that the search does
// not simply walk back; a tabu move is taken only when it beats the best set (aspiration). After a long
// stretch without a better set the search goes back (diversification), with the tabu list to each of the
// best distinct sets of its stretches in turn (the elite) with the cars it has moved least planned anew
// and their arrivals there tabu for a while, without it to the best set with a few random cars planned
// anew.
class CTabuSearch : public CSearch {
public:
    // Without the tabu list (bTabuList false) every tenure is 0, so nothing is ever tabu; all else is the same.
    CTabuSearch(const Problem& problem, std::uint32_t nSeed, bool bTabuList = true);
    void Step() override;
    // "current" (the current set's total), "tabu_refused" (moves refused as tabu in the last iteration,
    // among the neighbours evaluated to the end) and "aspirations" (tabu moves taken in it because they
    // beat the best set).
    std::vector<std::pair<std::string, long>> TraceExtras() const override;
    // Whether planning car nFirst before car nSecond by a precedence move is tabu in the next iteration.
    bool IsPrecedenceTabu(int nFirst, int nSecond) const;
    // How often the search has gone back after a stall, and the set it last went back to (before the few
    // cars planned anew): with the tabu list one of the elite in turn, without it the best set.
    int Returns() const { return static_cast<int>(m_nReturns); }
    const Routes& ReturnedTo() const { return m_returnedTo; }

private:
    enum class Outcome { kDone, kFailed, kAbove };

    // A move: the cars to plan anew, in that order; for a precedence move (a late car before a car in its
    // way) the two cars, else -1.
    struct Move {
        std::vector<int> cars;
        int nFirst = -1;
        int nSecond = -1;
    };

    void Start();
    std::vector<Move> Neighbourhood();
    // Plans the cars anew in that order against all others, on routes that hold the current set:
    // kFailed when one cannot arrive in time, kAbove as soon as the total is sure to exceed nLimit;
    // routes change only on kDone. The reservation table holds the current set before and after.
    Outcome Apply(const std::vector<int>& cars, Routes& routes, long nLimit);
    // Whether the move, going from the current set to routes, is tabu: a precedence move whose precedence
    // is tabu, or another move that gives some car an arrival that is tabu for it.
    bool IsTabu(const Move& move, const Routes& routes) const;
    // Making the move from the current set to next: each car that arrives later makes its old arrival
    // tabu, and a precedence move makes the opposite precedence tabu.
    void MakeTabu(const Move& move, const Routes& next);
    void Diversify();
    // Makes routes the current set, the reservation table following it car by car.
    void SetCurrent(Routes&& routes, long nTotal);

    const Problem& m_problem;
    CRouteBuilder m_builder;
    const bool m_bTabuList;
    CReservations m_reserved;  // the roads of the current set
    std::vector<Route> m_planned;
    Routes m_routes;
    long m_nTotal = 0;
    std::vector<int> m_tabuUntil;     // per car and arrival step: the first iteration in which it is allowed again
    std::vector<int> m_precedeUntil;  // per pair of cars (a, b): when a may again be planned before b
    std::vector<long> m_moved;        // per car: how many of the moves made have changed its route
    struct Elite {
        Routes routes;
        long nTotal = 0;
    };
    std::vector<Elite> m_elite;       // the best distinct sets of the stretches between returns, best first
    Routes m_stretchBest;             // the best set since the last return
    long m_nStretchBest = 0;
    size_t m_nReturns = 0;
    Routes m_returnedTo;
    int m_nSinceBetter = 0;
    long m_nRefused = 0;
    long m_nAspirations = 0;
};

}  // namespace solver

#endif

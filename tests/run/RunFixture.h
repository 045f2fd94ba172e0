// The ground of the run tests: the program started on the fake with a 5 × 5 grid, two cars and a fixed
// geometry (spacing 36, so 4 frames per step, and the origin at 0, so node (x, y) sits at (36x, 36y)),
// the run values as at program start, and helpers to build route tables and to tick the timer.
#ifndef TESTS_RUN_RUNFIXTURE_H
#define TESTS_RUN_RUNFIXTURE_H

#include "run/RunState.h"
#include "tests/support/Fixture.h"

#include <initializer_list>
#include <string>
#include <vector>

class RunTest : public ProgramTest {
protected:
    static const int kSpacing = 36;

    void SetUp() override;

    // Fires the view's armed timer; fails the test when none is armed.
    void Tick();
    // The identifier of the one armed timer, or 0 when none is armed (and a failure when more are).
    UINT ArmedTimer() const;
    // Fetches a set and clears the log: the view is then replaying its frame 1 and frame 2 is armed.
    void StartReplay(const scripted::RouteSet& set);
    // Forgets what was recorded so far, in the fake and in the exchange.
    void ClearLogs();

    std::string Title() const { return fake::Title(m_pFrame); }
};

// A route row from its first entries; the rest of the row is 0.
void SetRow(int row[kRouteSteps], std::initializer_list<int> entries);
// A set whose current routes have these rows from slot 0 on, with generation nGeneration.
scripted::RouteSet MakeSet(std::initializer_list<std::initializer_list<int>> rows, int nGeneration = 7);


// The sprites drawn by the frames recorded so far: destination, cell of the image and raster operation.
struct Blit {
    int x, y, cell;
    DWORD rop;
    bool operator==(const Blit& o) const { return x == o.x && y == o.y && cell == o.cell && rop == o.rop; }
};
std::vector<Blit> Blits();
// The texts recorded so far with their positions, as "x,y:text".
std::vector<std::string> Texts();
// The invalidated rectangles recorded so far; the whole client area is given as (-1, -1, -1, -1).
std::vector<CRect> Invalidations();
int WholeInvalidations();

#endif

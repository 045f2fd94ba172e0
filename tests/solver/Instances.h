// Small routing problems for the solver tests, built by hand so that their optimum is known.
#ifndef TESTS_SOLVER_INSTANCES_H
#define TESTS_SOLVER_INSTANCES_H

#include "solver/Problem.h"

#include <initializer_list>
#include <utility>

namespace solvertest {

// A full grid with the given cars as (start, goal) pairs.
solver::Problem Grid(int nColumns, int nRows, std::initializer_list<std::pair<int, int>> cars);

// A 10 x 10 grid whose 30 cars cross from side to side, most the same way, through two roads in the middle.
solver::Problem Crowd();

} // namespace solvertest

#endif

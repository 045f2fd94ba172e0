// Small routing problems for the solver tests.
#include "Instances.h"

namespace solvertest {

solver::Problem Grid(int nColumns, int nRows, std::initializer_list<std::pair<int, int>> cars)
{
    solver::Problem problem = solver::MakeFullGrid(nColumns, nRows);
    for (const auto& car : cars) problem.cars.push_back(solver::Car{car.first, car.second});
    return problem;
}

} // namespace solvertest

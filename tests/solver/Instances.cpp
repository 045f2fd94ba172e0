// Small routing problems for the solver tests.
#include "Instances.h"

namespace solvertest {

solver::Problem Grid(int nColumns, int nRows, std::initializer_list<std::pair<int, int>> cars)
{
    solver::Problem problem = solver::MakeFullGrid(nColumns, nRows);
    for (const auto& car : cars) problem.cars.push_back(CarTrip{car.first, car.second});
    return problem;
}

solver::Problem Crowd()
{
    solver::Problem problem = solver::MakeFullGrid(10, 10);
    for (int i = 0; i < 30; ++i) {
        const int row = 1 + (i * 7) % 10;
        const int other = 1 + (i * 3) % 10;
        if (i % 3 == 2) {
            problem.cars.push_back(CarTrip{(row - 1) * 10 + 10, (other - 1) * 10 + 1});  // right to left
        } else {
            problem.cars.push_back(CarTrip{(row - 1) * 10 + 1, (other - 1) * 10 + 10});  // left to right
        }
    }
    problem.cars[5].goal = problem.cars[5].start;
    // Only rows 5 and 6 keep their road between columns 5 and 6.
    for (int row = 1; row <= 10; ++row) {
        if (row != 5 && row != 6) problem.RemoveRoad((row - 1) * 10 + 5, (row - 1) * 10 + 6);
    }
    return problem;
}

} // namespace solvertest

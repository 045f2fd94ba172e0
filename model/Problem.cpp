// The grid size and the car table of the application object.
#include "Problem.h"

CProblem::CProblem() : m_nColumns(0), m_nRows(0)
{
    ClearCars();
}

int CProblem::GetCarCount() const
{
    for (int i = 0; i < kMaxCars; ++i) {
        if (m_cars[i].start == 0) return i;
    }
    return kMaxCars;
}

void CProblem::ClearCars()
{
    for (CarTrip& car : m_cars) {
        car.start = 0;
        car.goal = 0;
    }
}

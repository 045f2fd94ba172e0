// The problem that the application object holds for every part of the program: grid size and car table.
#ifndef MODEL_PROBLEM_H
#define MODEL_PROBLEM_H

#include "Node.h"

// One car; a start of 0 marks an empty slot and so ends the car list.
struct CarTrip {
    int start;
    int goal;
};

// The application class derives from this, so the size and the cars live in the one application object.
class CProblem {
public:
    CProblem();

    int GetNodeCount() const { return m_nRows * m_nColumns; }
    // The cars run from element 0 up to the first empty slot; what lies behind it does not count.
    int GetCarCount() const;
    void ClearCars();

    int m_nColumns;
    int m_nRows;
    CarTrip m_cars[kMaxCars];
};

#endif

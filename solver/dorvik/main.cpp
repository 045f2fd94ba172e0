// Dorvik.exe: the tabu-search solver, started hidden by Korvane.exe from the problem's folder.
#include "solver/program/SolverProgram.h"

int main() { return solver::RunSolverProgram(solver::SolverKind::kTabu); }

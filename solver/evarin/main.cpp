// Evarin.exe: the artificial-life solver, started hidden by Korvane.exe from the problem's folder.
#include "solver/program/SolverProgram.h"

int main() { return solver::RunSolverProgram(solver::SolverKind::kEvolution); }

// Route sets as text, the form in which the solver command line prints them and the solver programs keep
// their best set when they end: one line per car in the order of the start/goal file, its node numbers
// from step 0 to its arrival separated by single spaces, then the line "total T" (T the sum of the cars'
// arrival steps). Lines that begin with "#" are comments.
#ifndef SOLVER_ROUTESFILE_H
#define SOLVER_ROUTESFILE_H

#include "solver/Problem.h"

#include <cstdint>
#include <string>

namespace solver {

// The routes and their total in that form, each line ended by pszLineEnd.
std::string FormatRoutes(const Routes& routes, long nTotal, const char* pszLineEnd = "\n");

// Writes a comment line, then the routes in that form, to the file at strPath, whole or not at all (a
// CPartFile), so that a reader never sees half a file. False when the file cannot be written; the file
// that was there stays as it was.
bool WriteRoutesFile(const std::string& strPath, const std::string& strComment, const Routes& routes, long nTotal,
                     const char* pszLineEnd = "\n");

// Reads a file in that form: the routes and the total it states. False, with the reason in strError,
// for a file that cannot be read or is not in that form.
bool ReadRoutesFile(const std::string& strPath, Routes& routes, long& nTotal, std::string& strError);

// The first line of a best set that a solver program keeps, after its "# ": "best set of generation G of
// seed S of problem P; the cars' shortest distances add up to L", P the problem's ProblemHash.
struct BestSetLine {
    int nGeneration = 0;
    std::uint32_t nSeed = 0;
    std::string strProblem;  // empty in a line of the earlier form, which named no problem
    long nLowerBound = 0;
};
std::string FormatBestSetLine(const BestSetLine& line);
// Reads such a line, with or without its "# " and its line end; also one of the earlier form, "best set of
// generation G of seed S; the cars' ...", which gives an empty strProblem. False for any other line.
bool ParseBestSetLine(std::string strText, BestSetLine& line);
// The first line of the file at strPath, read as ParseBestSetLine reads it; false when the file cannot be
// read or its first line is no such line.
bool ReadBestSetLine(const std::string& strPath, BestSetLine& line);

}  // namespace solver

#endif

// The sample problems that ship with the program: every node file comes with its start/goal file, both
// are files the program's readers take as they are, and every car can reach its goal.
#include "solver/Problem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(Samples, EachIsAProblemTheProgramAndTheSolversRead)
{
    int nSamples = 0;
    for (const auto& entry : std::filesystem::directory_iterator(KORVANE_SAMPLES_DIR)) {
        const std::string strName = entry.path().filename().string();
        const std::string strSuffix = "-nodes.dat";
        if (strName.size() <= strSuffix.size() || strName.compare(strName.size() - strSuffix.size(), strSuffix.size(), strSuffix) != 0)
            continue;
        ++nSamples;
        const std::string strStem = entry.path().string().substr(0, entry.path().string().size() - strSuffix.size());
        SCOPED_TRACE(strName);
        ASSERT_TRUE(std::filesystem::exists(strStem + "-cars.dat")) << "no start/goal file beside it";
        solver::Problem problem;
        std::string strError;
        ASSERT_TRUE(solver::LoadProblem((strStem + "-nodes.dat").c_str(), (strStem + "-cars.dat").c_str(), problem, strError))
            << strError;
        EXPECT_GE(problem.nColumns, 5);
        EXPECT_LE(problem.nColumns, 20);
        EXPECT_GE(problem.nRows, 5);
        EXPECT_LE(problem.nRows, 20);
        EXPECT_GE(solver::LowerBound(problem), 0) << "a car cannot reach its goal";
    }
    EXPECT_GE(nSamples, 3);
}

} // namespace

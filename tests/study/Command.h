// What the study's tests share: korvane-study run as a user runs it, its output caught, and the text of
// its files split into lines and fields.
#ifndef TESTS_STUDY_COMMAND_H
#define TESTS_STUDY_COMMAND_H

#include "tests/support/TempFolder.h"

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

struct Outcome {
    int nExit = -1;
    std::string strOut;
    std::string strErr;
};

// Runs a shell command line, its output caught in files of the folder.
inline Outcome RunCommand(const std::string& strCommand, const CTempFolder& folder)
{
    const std::string strLine = strCommand + " >" + folder.Path("stdout") + " 2>" + folder.Path("stderr") + " </dev/null";
    const int nStatus = std::system(strLine.c_str());
    Outcome outcome;
    outcome.nExit = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    outcome.strOut = ReadBytes(folder.Path("stdout"));
    outcome.strErr = ReadBytes(folder.Path("stderr"));
    return outcome;
}

inline std::vector<std::string> Split(const std::string& s, char c)
{
    std::vector<std::string> out;
    std::string field;
    std::stringstream stream(s);
    while (std::getline(stream, field, c)) out.push_back(field);
    if (!s.empty() && s.back() == c) out.emplace_back();
    return out;
}

inline std::vector<std::string> Lines(const std::string& s)
{
    std::vector<std::string> lines = Split(s, '\n');
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

#endif

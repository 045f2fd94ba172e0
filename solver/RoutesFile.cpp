// Route sets as text: printing, writing in one piece, and reading back.
#include "solver/RoutesFile.h"

#include "base/File.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace solver {

std::string FormatRoutes(const Routes& routes, long nTotal, const char* pszLineEnd)
{
    std::string strText;
    for (const Route& route : routes) {
        for (size_t t = 0; t < route.size(); ++t) strText += (t == 0 ? "" : " ") + std::to_string(route[t]);
        strText += pszLineEnd;
    }
    return strText + "total " + std::to_string(nTotal) + pszLineEnd;
}

bool WriteRoutesFile(const std::string& strPath, const std::string& strComment, const Routes& routes, long nTotal,
                     const char* pszLineEnd)
{
    CPartFile file(strPath);
    return file.Write("# " + strComment + pszLineEnd + FormatRoutes(routes, nTotal, pszLineEnd)) && file.Commit();
}

bool ReadRoutesFile(const std::string& strPath, Routes& routes, long& nTotal, std::string& strError)
{
    routes.clear();
    std::ifstream file(strPath, std::ios::binary);
    if (!file) {
        strError = strPath + ": cannot be read";
        return false;
    }
    std::string strLine;
    int nLine = 0;
    bool bTotal = false;
    while (std::getline(file, strLine)) {
        ++nLine;
        if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
        if (strLine.empty() || strLine[0] == '#') continue;
        std::istringstream in(strLine);
        std::string strWord;
        if (bTotal) {
            strError = strPath + ": line " + std::to_string(nLine) + " follows the total";
            return false;
        }
        if (strLine.rfind("total ", 0) == 0) {
            in >> strWord >> nTotal;
            bTotal = !in.fail() && (in >> std::ws).eof();
            if (!bTotal) {
                strError = strPath + ": line " + std::to_string(nLine) + " is not a total";
                return false;
            }
            continue;
        }
        Route route;
        long nNode = 0;
        while (in >> nNode) {
            if (nNode < 1 || nNode > kMaxNodes) break;
            route.push_back(static_cast<int>(nNode));
        }
        if (route.empty() || !(in >> std::ws).eof()) {
            strError = strPath + ": line " + std::to_string(nLine) + " is not a route of node numbers";
            return false;
        }
        routes.push_back(route);
    }
    if (!bTotal) {
        strError = strPath + ": there is no total line";
        return false;
    }
    return true;
}

std::string FormatBestSetLine(const BestSetLine& line)
{
    return "best set of generation " + std::to_string(line.nGeneration) + " of seed " + std::to_string(line.nSeed) +
           (line.strProblem.empty() ? "" : " of problem " + line.strProblem) +
           "; the cars' shortest distances add up to " + std::to_string(line.nLowerBound);
}

bool ParseBestSetLine(std::string strText, BestSetLine& line)
{
    if (!strText.empty() && strText.back() == '\r') strText.pop_back();
    if (strText.rfind("# ", 0) == 0) strText.erase(0, 2);
    // Each part as the line spells it, the numbers in decimal and the problem in lowercase hexadecimal; a
    // line that FormatBestSetLine would not write is none.
    unsigned long nGeneration = 0, nSeed = 0;
    long nBound = 0;
    char szProblem[9] = {};
    int nEnd = 0;
    BestSetLine read;
    if (std::sscanf(strText.c_str(), "best set of generation %lu of seed %lu of problem %8[0-9a-f]; the cars' shortest distances add up to %ld%n",
                    &nGeneration, &nSeed, szProblem, &nBound, &nEnd) == 4) {
        read.strProblem = szProblem;
        if (read.strProblem.size() != 8) return false;
    } else if (std::sscanf(strText.c_str(), "best set of generation %lu of seed %lu; the cars' shortest distances add up to %ld%n",
                           &nGeneration, &nSeed, &nBound, &nEnd) != 3) {
        return false;
    }
    read.nGeneration = static_cast<int>(nGeneration);
    read.nSeed = static_cast<std::uint32_t>(nSeed);
    read.nLowerBound = nBound;
    if (static_cast<size_t>(nEnd) != strText.size() || FormatBestSetLine(read) != strText) return false;
    line = read;
    return true;
}

bool ReadBestSetLine(const std::string& strPath, BestSetLine& line)
{
    std::ifstream file(strPath, std::ios::binary);
    std::string strFirst;
    return file && std::getline(file, strFirst) && ParseBestSetLine(strFirst, line);
}

}  // namespace solver

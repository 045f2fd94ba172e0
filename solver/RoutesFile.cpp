// Route sets as text: printing, writing in one piece, and reading back.
#include "solver/RoutesFile.h"

#include "base/File.h"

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

}  // namespace solver

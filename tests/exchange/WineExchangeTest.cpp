// Checks Pelcan.dll the way Korvane.exe uses it, under Wine or Windows: loads it, finds its five calls by
// plain name, starts the replay solver as Evarin.exe with the shell, receives sets and result codes, and
// waits for the solver's end after the finish request, also for a solver that dies instead of finishing
// and one that starts late (the run it was started for travels to it through the shell). The Wine case
// exchange-library runs it from the folder that holds Pelcan.dll and replay_solver.exe; it prints one
// line per check and exits with 0 when all passed.
#include "exchange/RouteTable.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" {
__declspec(dllimport) void* __stdcall LoadLibraryW(const wchar_t* pszName);
__declspec(dllimport) void* __stdcall GetProcAddress(void* hModule, const char* pszName);
__declspec(dllimport) unsigned long __stdcall GetModuleFileNameW(void* hModule, wchar_t* pszName,
                                                                 unsigned long nSize);
__declspec(dllimport) void __stdcall Sleep(unsigned long nMilliseconds);
__declspec(dllimport) void* __stdcall ShellExecuteW(void* hWnd, const wchar_t* pszVerb, const wchar_t* pszFile,
                                                    const wchar_t* pszParameters, const wchar_t* pszDirectory,
                                                    int nShow);
}

namespace {

typedef int (*PlainCall)(void);
typedef int (*SetTimeCall)(int);
typedef int (*GetRouteCall)(int*, int*, int*, int*, int*, int*, int*, int*, int*);

PlainCall g_pInitParameter, g_pSetFinishCall, g_pIsEnd;
SetTimeCall g_pSetTime;
GetRouteCall g_pGetRoute;

int g_nRoute[kRouteCars][kRouteSteps], g_nBestRoute[kRouteCars][kRouteSteps];
int g_nGeneration, g_nTotalTime, g_nBestGeneration, g_nShortestTotal, g_nComparisons, g_nRangeStart,
    g_nAverageTotal;
int g_nFailures = 0;

void Check(bool bOk, const char* pszWhat)
{
    std::printf("%s %s\n", bOk ? "ok  " : "FAIL", pszWhat);
    std::fflush(stdout);
    g_nFailures += bOk ? 0 : 1;
}

// Polls as Korvane.exe's timer does, but faster; returns the first nonzero result, or 0 after ten seconds.
int WaitForRoute()
{
    for (int nTry = 0; nTry < 1000; ++nTry) {
        int nResult = g_pGetRoute(&g_nRoute[0][0], &g_nGeneration, &g_nTotalTime, &g_nBestRoute[0][0],
                                  &g_nBestGeneration, &g_nShortestTotal, &g_nComparisons, &g_nRangeStart,
                                  &g_nAverageTotal);
        if (nResult != 0)
            return nResult;
        Sleep(10);
    }
    return 0;
}

// Polls IsEnd as the stop wait does; true once it returns 0 within ten seconds.
bool WaitForEnd()
{
    for (int nTry = 0; nTry < 100; ++nTry) {
        if (g_pIsEnd() == 0)
            return true;
        Sleep(100);
    }
    return false;
}

bool Launch()
{
    void* hResult = ShellExecuteW(nullptr, L"open", L"Evarin.exe", nullptr, nullptr, 0);
    return reinterpret_cast<unsigned long>(hResult) > 32;
}

bool StartSolver(const char* pszScript)
{
    std::ofstream("replay.txt") << pszScript;
    g_pInitParameter();
    return Launch();
}

} // namespace

int main()
{
    wchar_t szPath[1024];
    GetModuleFileNameW(nullptr, szPath, 1024);
    std::filesystem::path folder = std::filesystem::path(szPath).parent_path();
    std::filesystem::path work = folder / "exchange-wine";
    std::filesystem::create_directories(work);
    // Removed first: the MinGW library's copy_file takes any two files there for the same one.
    std::filesystem::remove(work / "Evarin.exe");
    std::filesystem::copy_file(folder / "replay_solver.exe", work / "Evarin.exe");
    std::filesystem::current_path(work);

    void* hLibrary = LoadLibraryW((folder / "Pelcan.dll").c_str());
    Check(hLibrary != nullptr, "Pelcan.dll loads");
    if (!hLibrary)
        return 1;
    g_pInitParameter = reinterpret_cast<PlainCall>(GetProcAddress(hLibrary, "InitParameter"));
    g_pSetTime = reinterpret_cast<SetTimeCall>(GetProcAddress(hLibrary, "SetTime"));
    g_pGetRoute = reinterpret_cast<GetRouteCall>(GetProcAddress(hLibrary, "GetRoute"));
    g_pSetFinishCall = reinterpret_cast<PlainCall>(GetProcAddress(hLibrary, "SetFinishCall"));
    g_pIsEnd = reinterpret_cast<PlainCall>(GetProcAddress(hLibrary, "IsEnd"));
    Check(g_pInitParameter && g_pSetTime && g_pGetRoute && g_pSetFinishCall && g_pIsEnd,
          "the five calls are exported by plain name");
    if (g_nFailures)
        return 1;

    g_pSetTime(50);
    Check(StartSolver("set 30 40\ncar 0 1 2 12\ncar 2 5 5 6\n"), "the solver starts");
    Check(WaitForRoute() == 1, "a set arrives");
    Check(g_nRoute[0][0] == 1 && g_nRoute[0][2] == 12 && g_nRoute[0][3] == 0 && g_nRoute[2][1] == 5 &&
              g_nRoute[1][0] == 0 && g_nBestRoute[0][2] == 12,
          "its routes are the script's");
    Check(g_nGeneration == 50 && g_nTotalTime == 30 && g_nAverageTotal == 40 && g_nShortestTotal == 30,
          "its statistics follow the interval");
    g_pSetFinishCall();
    Check(WaitForEnd(), "the solver ends after the finish request");

    Check(StartSolver("nosolution\n"), "a second solver starts");
    Check(WaitForRoute() == 2, "its 'no solution' arrives");
    g_pSetFinishCall();
    Check(WaitForEnd(), "it ends too");

    Check(StartSolver("ignorefinish\nset 30 40\ncar 0 1 2\nsleep 1500\ncrash\n"), "a stuck solver starts");
    Check(WaitForRoute() == 1, "its set arrives");
    g_pSetFinishCall();
    Check(g_pIsEnd() != 0, "while it ignores the finish request, IsEnd says it runs");
    Check(WaitForEnd(), "when it dies, IsEnd says it ended");

    // Stopped before its solver attached, then another run: the late solver stays out of it.
    Check(StartSolver("late 1500\nset 11 11\ncar 0 1\n"), "a solver slow to start starts");
    g_pSetFinishCall();
    Check(g_pIsEnd() != 0, "the stop waits for it although it has not attached");
    Sleep(300);  // the late one has read its script
    Check(StartSolver("late 3000\nset 22 22\ncar 0 2\n"), "the next run's solver starts, later still");
    Check(WaitForRoute() == 1 && g_nTotalTime == 22, "the set that arrives is the next run's solver's");
    g_pSetFinishCall();
    Check(WaitForEnd(), "the next run's solver ends");

    std::printf("%s\n", g_nFailures ? "FAILED" : "PASSED");
    return g_nFailures ? 1 : 0;
}

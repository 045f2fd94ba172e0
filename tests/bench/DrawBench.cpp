// korvane-draw-bench: what the animation costs through the real Win32 window layer (under Wine in a virtual
// display, or on Windows). The program itself starts in its maximised frame, then the benchmark loads the
// 20 × 20 grid with 30 cars and a long replay (tests/bench/BenchProblem.h) and times, frame after frame, one
// timer tick of the replay (KillTimer, the frame's sprites, overlay and invalidations, SetTimer) with the
// repaint of the squares it invalidated, and, apart from that, one full repaint of the view. Each time runs
// until the GDI calls have been flushed. It prints the medians and 95th percentiles as shares of the 100 ms
// tick, writes them to draw-bench.txt in the current folder, and ends. It keeps the view's client area as
// bitmap files in shots/, so that two builds' drawing can be compared byte for byte: the start-up banner,
// and after the timing, untimed, a full repaint and a few fixed frames of the replay played again. A test
// program: never shipped.
#include "app/MainFrame.h"
#include "app/TarnelApp.h"
#include "run/RunState.h"
#include "tests/bench/BenchProblem.h"
#include "view/TarnelView.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kFrames = 2000;    // ticks timed: about two replays
const int kRepaints = 300;
const double kTickMs = 100.0;

double Now()
{
    static LARGE_INTEGER s_frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(s_frequency.QuadPart);
}

// Lets the window have the messages that are waiting (showing, sizing, painting), as the loop would.
void Pump()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_TIMER) continue;  // the benchmark fires the view's ticks itself
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

double Percentile(std::vector<double> times, double dShare)
{
    std::sort(times.begin(), times.end());
    size_t k = static_cast<size_t>(dShare * static_cast<double>(times.size() - 1) + 0.5);
    return times[std::min(k, times.size() - 1)];
}

// The view's client area as it is on the screen now, as a 24-bit bottom-up bitmap file.
bool SaveClientArea(HWND hWnd, const std::string& strPath)
{
    RECT rc;
    GetClientRect(hWnd, &rc);
    const int nWidth = rc.right - rc.left, nHeight = rc.bottom - rc.top;
    const int nStride = (nWidth * 3 + 3) / 4 * 4;
    std::vector<unsigned char> bits(static_cast<size_t>(nStride) * static_cast<size_t>(nHeight));
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = nWidth;
    info.biHeight = nHeight;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = static_cast<DWORD>(bits.size());
    HDC hdc = GetDC(hWnd);
    HDC hMem = CreateCompatibleDC(hdc);
    HBITMAP hCopy = CreateCompatibleBitmap(hdc, nWidth, nHeight);
    HGDIOBJ hOld = SelectObject(hMem, hCopy);
    BitBlt(hMem, 0, 0, nWidth, nHeight, hdc, 0, 0, SRCCOPY);
    SelectObject(hMem, hOld);
    const int nLines = GetDIBits(hMem, hCopy, 0, static_cast<UINT>(nHeight), bits.data(),
                                 reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    DeleteObject(hCopy);
    DeleteDC(hMem);
    ReleaseDC(hWnd, hdc);
    if (nLines != nHeight) return false;

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof file + sizeof info;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(bits.size());
    FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (!pFile) return false;
    bool bWritten = std::fwrite(&file, sizeof file, 1, pFile) == 1 && std::fwrite(&info, sizeof info, 1, pFile) == 1 &&
                    std::fwrite(bits.data(), 1, bits.size(), pFile) == bits.size();
    bWritten = std::fclose(pFile) == 0 && bWritten;
    return bWritten;
}

std::string Line(const char* pszWhat, const std::vector<double>& times)
{
    const double dMedian = Percentile(times, 0.5), d95 = Percentile(times, 0.95);
    char szLine[200];
    std::snprintf(szLine, sizeof szLine, "%-34s median %7.3f ms (%6.3f %% of the tick), 95th percentile %7.3f ms (%6.3f %%)\n",
                  pszWhat, dMedian, 100.0 * dMedian / kTickMs, d95, 100.0 * d95 / kTickMs);
    return szLine;
}

class CBenchApp : public CTarnelApp {
public:
    BOOL InitInstance() override
    {
        if (!CTarnelApp::InitInstance()) return FALSE;
        Measure();
        // Ends the program: start-up that returns FALSE takes the window with it.
        return FALSE;
    }

private:
    void Measure();
};

void CBenchApp::Measure()
{
    auto* pFrame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    auto* pView = pFrame ? dynamic_cast<CTarnelView*>(pFrame->GetActiveView()) : nullptr;
    if (!pView) {
        std::fputs("korvane-draw-bench: the program did not start\n", stderr);
        return;
    }
    Pump();
    Sleep(500);
    Pump();
    // The start-up banner, as the program shows it before a problem is loaded.
    HWND hView = static_cast<HWND>(pView->m_hWnd);
    pView->UpdateWindow();
    GdiFlush();
    bool bShots = (CreateDirectoryW(L"shots", nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) &&
                  SaveClientArea(hView, "shots\\banner.bmp");

    m_nColumns = benchproblem::kColumns;
    m_nRows = benchproblem::kRows;
    pView->BuildGrid(m_nColumns, m_nRows);
    const int nTravelled = benchproblem::MakeRoutes(pView->m_nodes, g_nRoute, g_nBestRoute);
    for (int i = 0; i < benchproblem::kCars; ++i) {
        m_cars[i] = {g_nRoute[i][0], g_nRoute[i][benchproblem::RouteLength(i) - 1]};
        pView->m_nodes[m_cars[i].start - 1].AddMark(1);
        pView->m_nodes[m_cars[i].goal - 1].AddMark(2);
    }
    g_nGeneration = 120, g_nTotalTime = nTravelled, g_nRangeStart = 116;
    m_nBestGeneration = 95, m_nShortestTotal = nTravelled - 40, m_nComparisons = 120, m_nAverageTotal = nTravelled + 55;
    m_bShowInfo = 1;
    pView->HideSplash();
    pView->Invalidate(TRUE);
    pView->UpdateWindow();
    Pump();
    const int nPerStep = pView->m_nSpacing / 9;
    if (nPerStep < 1) {
        std::fputs("korvane-draw-bench: the window gives the grid no spacing\n", stderr);
        return;
    }

    // The replay in progress: running, normal display, its last step that of the longest route.
    pView->m_bRunning = 1;
    pView->m_bShowBest = 0;
    const int nLastFrame = (LongestRoute(g_nRoute) - 1) * nPerStep;
    std::vector<double> ticks, frames, squares, repaints;
    UINT nFrame = 1;
    for (int k = 0; k < kFrames; ++k) {
        // The tick that would end the replay is not timed: a new replay begins at frame 2.
        if (static_cast<int>(nFrame) >= nLastFrame) {
            pView->Invalidate(TRUE);
            pView->UpdateWindow();
            nFrame = 1;
        }
        g_nLastStep = LongestRoute(g_nRoute) - 1;
        ++nFrame;
        const double dStart = Now();
        pView->OnTimer(nFrame);
        GdiFlush();
        const double dDrawn = Now();
        pView->UpdateWindow();
        GdiFlush();
        const double dEnd = Now();
        ticks.push_back(dEnd - dStart);
        frames.push_back(dDrawn - dStart);
        squares.push_back(dEnd - dDrawn);
    }
    pView->KillTimer(nFrame + 1);
    for (int k = 0; k < kRepaints; ++k) {
        const double dStart = Now();
        pView->Invalidate(TRUE);
        pView->UpdateWindow();
        GdiFlush();
        repaints.push_back(Now() - dStart);
    }

    // The same replay again, untimed, from a full repaint: the first frames of a step and of the next
    // ones, some later frames, and the last before the replay's end, each with its repaint done.
    pView->Invalidate(TRUE);
    pView->UpdateWindow();
    GdiFlush();
    bShots = bShots && SaveClientArea(hView, "shots\\repaint.bmp");
    const int nShotFrames[] = {2, 3, 4, 5, 6, 9, 37, 101, 250, 499, 777, nLastFrame - 1};
    nFrame = 1;
    for (int nShot : nShotFrames) {
        if (nShot >= nLastFrame) break;
        while (static_cast<int>(nFrame) < nShot) {
            g_nLastStep = LongestRoute(g_nRoute) - 1;
            ++nFrame;
            pView->OnTimer(nFrame);
            pView->UpdateWindow();
        }
        GdiFlush();
        char szName[40];
        std::snprintf(szName, sizeof szName, "shots\\frame-%04d.bmp", nShot);
        bShots = bShots && SaveClientArea(hView, szName);
    }
    pView->KillTimer(nFrame + 1);
    pView->m_bRunning = 0;
    Pump();
    if (!bShots) std::fputs("korvane-draw-bench: the client area could not be kept in shots\n", stderr);

    char szSetUp[200];
    std::snprintf(szSetUp, sizeof szSetUp,
                  "korvane-draw-bench: %d x %d grid, %d cars, spacing %d (%d frames a step); %d ticks, %d repaints\n",
                  m_nColumns, m_nRows, benchproblem::kCars, pView->m_nSpacing, nPerStep, kFrames, kRepaints);
    const std::string strReport = szSetUp + Line("one tick of the replay, in all", ticks) +
                                  Line("  its frame (cars, overlay)", frames) +
                                  Line("  the repaint of the squares left", squares) +
                                  Line("one full repaint of the view", repaints);
    std::fputs(strReport.c_str(), stdout);
    std::fflush(stdout);
    if (FILE* pFile = std::fopen("draw-bench.txt", "w")) {
        std::fputs(strReport.c_str(), pFile);
        std::fclose(pFile);
    }
}

CBenchApp theApp;

} // namespace

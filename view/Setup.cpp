// The two problem setup commands: a new problem (grid by size or from a node file, then its cars) and a
// change of the cars' start and goal nodes on the grid that is loaded.
#include "view/TarnelView.h"

#include "app/Dialogs.h"
#include "app/TarnelApp.h"
#include "platform/Shell.h"
#include "run/Kinds.h"

namespace {

void ClearProblem(CNode* nodes, CTarnelApp* pApp)
{
    for (int i = 0; i < kMaxNodes; ++i) nodes[i].Clear();
    pApp->ClearCars();
}

} // namespace

void CTarnelView::OnNewProblem()
{
    // A faulty node file brings the dialog back until a good file is given or the dialog is cancelled.
    for (;;) {
        HideSplash();
        CGridSettingsDlg dlg;
        if (dlg.DoModal() != IDOK) {
            TakeBackModeCapture();
            return;
        }
        EndMouseModes();
        OnRunStop();
        ClearProblem(m_nodes, m_pApp);

        if (dlg.IsGridBySize()) {
            m_pApp->m_nRows = dlg.m_nRows;
            m_pApp->m_nColumns = dlg.m_nColumns;
            BuildGrid(m_pApp->m_nColumns, m_pApp->m_nRows);
            // The repaint is asked first, so that the view shows the new grid even when the write fails.
            InvalidateRect(nullptr, TRUE);
            SaveNodeFile();
            SetFrameTitle(kIdleTitle);
            m_bThinning = dlg.m_bThinRoads ? 1 : 0;
            if (m_bThinning) {
                MessageBox("ノード間の道を間引きます\n\n左ｸﾘｯｸ：道の指定\n右ｸﾘｯｸ：終了", "Korvane", MB_OK);
                // The repaint that the invalidation asked for ran while the box was up, so the hints
                // written now stay until the next one.
                CDC* pDC = GetDC();
                DrawThinningHints(pDC);
                ReleaseDC(pDC);
                SetCapture();
                return;
            }
            OnChangeStartGoal();
            return;
        }

        SetFrameTitle(kIdleTitle);
        if (LoadNodeFile(dlg.m_strNodeFile)) {
            // node.dat, which the solvers read, holds the network that was read; the view shows it even
            // when the write fails.
            InvalidateRect(nullptr, TRUE);
            SaveNodeFile();
            OnChangeStartGoal();
            return;
        }
        MessageBox("このﾌｧｲﾙには誤りがあります", "Korvane", MB_OK);
        ClearProblem(m_nodes, m_pApp);
        InvalidateRect(nullptr, TRUE);
    }
}

void CTarnelView::OnChangeStartGoal()
{
    // A faulty start/goal file (the reader has said why) brings the dialog back.
    for (;;) {
        CStartGoalDlg dlg;
        if (dlg.DoModal() != IDOK) {
            TakeBackModeCapture();
            return;
        }
        EndMouseModes();
        OnRunStop();
        for (int i = 0; i < kMaxNodes; ++i) m_nodes[i].SetMark(0);
        m_pApp->ClearCars();
        InvalidateRect(nullptr, TRUE);
        m_bPicking = dlg.IsPickByMouse() ? 1 : 0;

        if (m_bPicking) {
            g_nPickClicks = 0;
            g_nPickCar = 0;
            MessageBox("ｽﾀｰﾄｺﾞｰﾙ地点を設定を行います\n\n左ｸﾘｯｸ：ｽﾀｰﾄｺﾞｰﾙ地点を指定\n右ｸﾘｯｸ：終了", "Korvane", MB_OK);
            SetCapture();
            CDC* pDC = GetDC();
            pDC->TextOut(0, 0, "1台目：ｽﾀｰﾄ地点");
            ReleaseDC(pDC);
            return;
        }
        if (LoadGoalFile(dlg.m_strGoalFile)) {
            InvalidateRect(nullptr, TRUE);
            return;
        }
    }
}

void CTarnelView::TakeBackModeCapture()
{
    // A modal dialog disables the frame, and the system takes the mouse from a window of a disabled one.
    if (m_bThinning || m_bPicking) SetCapture();
}

void CTarnelView::EndMouseModes()
{
    // A command can start from the keyboard while a mode holds the mouse; the problem it sets up replaces
    // what the mode was editing, so the mode ends first instead of going on over the new problem.
    int bWasThinning = m_bThinning;
    int bWasPicking = m_bPicking;
    m_bThinning = 0;
    m_bPicking = 0;
    g_nPickClicks = 0;
    g_nPickCar = 0;
    if (!bWasThinning && !bWasPicking) return;
    AfxReleaseCapture();
    // The roads the user sees are the ones node.dat holds.
    if (bWasThinning) SaveNodeFile();
}

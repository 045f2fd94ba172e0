// The main frame: a caption with the system menu and a minimise box, always maximised, with one status pane.
#include "app/MainFrame.h"

IMPLEMENT_DYNCREATE(CMainFrame)

namespace {
// One stretchable message pane and no keyboard-state panes.
const UINT g_indicators[] = {ID_SEPARATOR};
} // namespace

BOOL CMainFrame::PreCreateWindow(CREATEPARAMS& cs)
{
    // Replaces the framework's style whole: no sizing border, no maximise box, and no document name added
    // to the title, which the program alone sets.
    cs.style = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    return CFrameWnd::PreCreateWindow(cs);
}

int CMainFrame::OnCreate(CREATEPARAMS* pCreate)
{
    if (CFrameWnd::OnCreate(pCreate) == -1) return -1;
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR)) return -1;
    if (!m_wndStatusBar.SetIndicators(g_indicators, sizeof g_indicators / sizeof g_indicators[0])) return -1;
    return 0;
}

void CMainFrame::OnGetMinMaxInfo(MINMAXPARAMS* pMMI) { CFrameWnd::OnGetMinMaxInfo(pMMI); }

void CMainFrame::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    // The first showing and every restore from the task bar end maximised; only minimising is left.
    if (nType != SIZE_MINIMIZED) {
        ShowWindow(SW_SHOWMAXIMIZED);
        UpdateWindow();
    }
}

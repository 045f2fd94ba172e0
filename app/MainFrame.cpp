// The main frame. (Being written.)
#include "app/MainFrame.h"

IMPLEMENT_DYNCREATE(CMainFrame)

BOOL CMainFrame::PreCreateWindow(CREATEPARAMS& cs) { return CFrameWnd::PreCreateWindow(cs); }
int CMainFrame::OnCreate(CREATEPARAMS* pCreate) { return CFrameWnd::OnCreate(pCreate); }
void CMainFrame::OnGetMinMaxInfo(MINMAXPARAMS* pMMI) { CFrameWnd::OnGetMinMaxInfo(pMMI); }
void CMainFrame::OnSize(UINT nType, int cx, int cy) { CFrameWnd::OnSize(nType, cx, cy); }

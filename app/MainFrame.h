// The main frame: a fixed-style window that always fills the screen, with one status pane.
#ifndef APP_MAINFRAME_H
#define APP_MAINFRAME_H

#include "platform/Window.h"

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    BOOL PreCreateWindow(CREATEPARAMS& cs) override;
    int OnCreate(CREATEPARAMS* pCreate) override;
    void OnGetMinMaxInfo(MINMAXPARAMS* pMMI) override;
    void OnSize(UINT nType, int cx, int cy) override;

    CStatusBar m_wndStatusBar;
};

#endif

// The application object: start-up with the single-instance rule, and the commands that the application
// carries out itself (the overlay switch, the status dialog and the About box).
#include "app/TarnelApp.h"

#include "app/Dialogs.h"
#include "app/MainFrame.h"
#include "app/TarnelDoc.h"
#include "platform/Shell.h"
#include "res/resource.h"
#include "run/Kinds.h"
#include "view/TarnelView.h"

// No name of our own: the framework takes the title from the string table ("Korvane").
CTarnelApp::CTarnelApp() : CWinApp(nullptr) {}

BOOL CTarnelApp::InitInstance()
{
    AfxEnableControlContainer();
    Enable3dControls();

    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTarnelDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CTarnelView)));

    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo)) return FALSE;

    // Checked only now, so a second instance has already made its own window; it ends silently and the
    // first one is left as it is. The handle stays open for the life of the process: it is the marker.
    void* hMutex = AfxCreateMutex(TRUE, "Korvane");
    if (!hMutex || AfxGetLastError() == ERROR_ALREADY_EXISTS) return FALSE;

    m_pMainWnd->SetWindowText(kIdleTitle);
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();

    m_strAppDir = DirectoryOfPath(AfxGetModuleFileName());
    m_bShowInfo = 0;
    return TRUE;
}

BOOL CTarnelApp::OnCommand(UINT nID)
{
    switch (nID) {
    case ID_APP_ABOUT: OnAppAbout(); return TRUE;
    case ID_VIEW_SHOWINFO: OnViewShowInfo(); return TRUE;
    case ID_RESULT_STATUS: OnResultStatus(); return TRUE;
    default: return CWinApp::OnCommand(nID);
    }
}

BOOL CTarnelApp::OnUpdateCommand(CCmdUI* pCmdUI)
{
    if (pCmdUI->m_nID == ID_VIEW_SHOWINFO) {
        OnUpdateViewShowInfo(pCmdUI);
        return TRUE;
    }
    return CWinApp::OnUpdateCommand(pCmdUI);
}

// The result of both boxes is of no interest: they only show.
void CTarnelApp::OnAppAbout()
{
    CAboutDlg dlg;
    dlg.DoModal();
}

// The overlay is drawn or left out from the next animation frame on; nothing is repainted now.
void CTarnelApp::OnViewShowInfo() { m_bShowInfo = m_bShowInfo ? 0 : 1; }

void CTarnelApp::OnUpdateViewShowInfo(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_bShowInfo ? 1 : 0); }

void CTarnelApp::OnResultStatus()
{
    CRunStatusDlg dlg;
    dlg.DoModal();
}

CString DirectoryOfPath(const CString& strPath)
{
    int slash = strPath.ReverseFind('\\');
    return slash < 0 ? CString() : strPath.Left(slash + 1);
}

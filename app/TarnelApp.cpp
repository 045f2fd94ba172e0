// The application object and its start-up. (Being written.)
#include "app/TarnelApp.h"

CTarnelApp::CTarnelApp() : CWinApp(nullptr) {}
BOOL CTarnelApp::InitInstance() { return TRUE; }
BOOL CTarnelApp::OnCommand(UINT nID) { return CWinApp::OnCommand(nID); }
BOOL CTarnelApp::OnUpdateCommand(CCmdUI*) { return FALSE; }
void CTarnelApp::OnAppAbout() {}
void CTarnelApp::OnViewShowInfo() {}
void CTarnelApp::OnUpdateViewShowInfo(CCmdUI*) {}
void CTarnelApp::OnResultStatus() {}
CString DirectoryOfPath(const CString& strPath)
{
    int slash = strPath.ReverseFind('\\');
    return slash < 0 ? CString() : strPath.Left(slash + 1);
}

// The portable part of the window classes: command routing and command state, the application's start-up
// services, the document template, the frame's framework commands, and dialog data exchange.
#include "../Window.h"
#include "../Dialog.h"
#include "../Shell.h"
#include "Backend.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {
CWinApp* g_pCurrentApp = nullptr;
}

CWinApp* AfxGetApp() { return g_pCurrentApp; }
CWnd* AfxGetMainWnd() { return g_pCurrentApp ? g_pCurrentApp->m_pMainWnd : nullptr; }

void AfxReportFileError(const CFileException& e) { AfxMessageBox(e.GetErrorMessage(), MB_OK | MB_ICONSTOP); }

// ---- command targets and routing ----

BOOL CCmdTarget::OnCommand(UINT) { return FALSE; }
BOOL CCmdTarget::OnUpdateCommand(CCmdUI*) { return FALSE; }

namespace {

// The targets of a command in the order they are offered it.
int CommandTargets(CFrameWnd* pFrame, CCmdTarget* targets[4])
{
    int n = 0;
    if (pFrame) {
        if (pFrame->m_pViewActive) targets[n++] = pFrame->m_pViewActive;
        if (pFrame->m_pDocument) targets[n++] = pFrame->m_pDocument;
        targets[n++] = pFrame;
    }
    if (g_pCurrentApp) targets[n++] = g_pCurrentApp;
    return n;
}

} // namespace

CCmdUI AfxQueryCommandState(CFrameWnd* pFrame, UINT nID)
{
    CCmdUI state(nID);
    CCmdTarget* targets[4];
    int n = CommandTargets(pFrame, targets);
    for (int i = 0; i < n; ++i) {
        if (targets[i]->OnUpdateCommand(&state)) break;
    }
    return state;
}

CommandResult AfxRouteCommand(CFrameWnd* pFrame, UINT nID)
{
    if (!AfxQueryCommandState(pFrame, nID).m_bEnabled) return CommandResult::Dropped;
    CCmdTarget* targets[4];
    int n = CommandTargets(pFrame, targets);
    for (int i = 0; i < n; ++i) {
        if (targets[i]->OnCommand(nID)) return CommandResult::Done;
    }
    return CommandResult::Unhandled;
}

// ---- windows ----

BOOL CWnd::PreCreateWindow(CREATEPARAMS&) { return TRUE; }
int CWnd::OnCreate(CREATEPARAMS*) { return 0; }
void CWnd::OnSize(UINT, int, int) {}
void CWnd::OnGetMinMaxInfo(MINMAXPARAMS*) {}
void CWnd::OnLButtonDown(UINT, CPoint) {}
void CWnd::OnRButtonDown(UINT, CPoint) {}
void CWnd::OnLButtonDblClk(UINT, CPoint) {}
void CWnd::OnKeyDown(UINT, UINT, UINT) {}
void CWnd::OnTimer(UINT) {}
void CWnd::OnDestroy() {}
void CWnd::PostNcDestroy() {}

void CView::PostNcDestroy() { delete this; }

// ---- the frame ----

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::PreCreateWindow(CREATEPARAMS&) { return TRUE; }

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle)
{
    m_nIDResource = nIDResource;
    CREATEPARAMS cs;
    cs.style = dwDefaultStyle;
    if (!PreCreateWindow(cs)) return FALSE;
    // The window's first text is the title part of the document string, as the framework does it.
    CString docString = AfxLoadString(nIDResource);
    int newline = docString.Find('\n');
    CString title = newline < 0 ? docString : docString.Left(newline);
    return BackendCreateFrame(this, cs, nIDResource, title);
}

void CFrameWnd::RecalcLayout() { BackendRecalcLayout(this); }

void CFrameWnd::OnSize(UINT nType, int, int)
{
    if (nType != SIZE_MINIMIZED) RecalcLayout();
}

BOOL CFrameWnd::OnCommand(UINT nID)
{
    if (nID == ID_VIEW_STATUS_BAR && m_pStatusBar) {
        m_pStatusBar->ShowWindow(m_pStatusBar->IsWindowVisible() ? SW_HIDE : SW_SHOW);
        RecalcLayout();
        return TRUE;
    }
    return FALSE;
}

BOOL CFrameWnd::OnUpdateCommand(CCmdUI* pCmdUI)
{
    if (pCmdUI->m_nID == ID_VIEW_STATUS_BAR && m_pStatusBar) {
        pCmdUI->SetCheck(m_pStatusBar->IsWindowVisible() ? 1 : 0);
        return TRUE;
    }
    return FALSE;
}

void CFrameWnd::SetMessageText(const char* pszText)
{
    if (m_pStatusBar) m_pStatusBar->SetPaneText(0, pszText);
}

void CFrameWnd::OnMenuSelect(UINT nItemID)
{
    CString prompt;
    if (nItemID != 0) {
        prompt = AfxLoadString(nItemID);
        int newline = prompt.Find('\n');
        if (newline >= 0) prompt = prompt.Left(newline);
    }
    if (nItemID == 0 || prompt.IsEmpty()) prompt = AfxLoadString(AFX_IDS_IDLEMESSAGE);
    SetMessageText(prompt);
}

void CFrameWnd::OnClose() { DestroyWindow(); }

void CFrameWnd::PostNcDestroy()
{
    if (g_pCurrentApp && g_pCurrentApp->m_pMainWnd == this) g_pCurrentApp->m_pMainWnd = nullptr;
    delete this;
}

// ---- the document and its template ----

BOOL CDocument::OnNewDocument() { return TRUE; }

BOOL CDocument::OnOpenDocument(const char* pszPathName)
{
    // Not a handler's file error but the opening's failure: reported here, so that the template can take
    // the frame down again, as the framework's document does it.
    try {
        CStdioFile file(pszPathName, CStdioFile::modeRead);
        CArchive ar;
        Serialize(ar);
        file.Close();
        return TRUE;
    } catch (const CFileException& e) {
        AfxReportFileError(e);
        return FALSE;
    }
}

void CDocument::Serialize(CArchive&) {}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                       const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate() { delete m_pOnlyDoc; }

CDocument* CSingleDocTemplate::OpenDocumentFile(const char* pszPathName)
{
    if (m_pOnlyDoc) return m_pOnlyDoc; // one document for the whole run
    auto* pDoc = static_cast<CDocument*>(m_pDocClass->CreateObject());
    auto* pFrame = static_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
    pFrame->m_pDocument = pDoc;
    CWinApp* pApp = AfxGetApp();
    if (pApp && !pApp->m_pMainWnd) pApp->m_pMainWnd = pFrame;
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        if (pApp && pApp->m_pMainWnd == pFrame) pApp->m_pMainWnd = nullptr;
        delete pFrame;
        delete pDoc;
        return nullptr;
    }
    auto* pView = static_cast<CView*>(m_pViewClass->CreateObject());
    pView->m_pDocument = pDoc;
    BOOL opened = pView->Create(pFrame);
    if (opened) {
        pFrame->m_pViewActive = pView;
        opened = pszPathName ? pDoc->OnOpenDocument(pszPathName) : pDoc->OnNewDocument();
    } else {
        delete pView;
    }
    if (!opened) {
        pFrame->DestroyWindow();
        delete pDoc;
        return nullptr;
    }
    m_pOnlyDoc = pDoc;
    pFrame->RecalcLayout();
    pFrame->ShowWindow(pApp ? pApp->m_nCmdShow : SW_SHOWNORMAL);
    pFrame->UpdateWindow();
    return pDoc;
}

// ---- the application ----

CWinApp::CWinApp(const char* pszAppName) : m_strAppName(pszAppName) { g_pCurrentApp = this; }

CWinApp::~CWinApp()
{
    delete m_pDocTemplate;
    if (g_pCurrentApp == this) g_pCurrentApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

CString CWinApp::GetAppName() const
{
    return m_strAppName.IsEmpty() ? AfxLoadString(AFX_IDS_APP_TITLE) : m_strAppName;
}

void CWinApp::AddDocTemplate(CSingleDocTemplate* pTemplate)
{
    delete m_pDocTemplate;
    m_pDocTemplate = pTemplate;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    for (const CString& arg : BackendCommandLine()) {
        if (arg.IsEmpty() || arg[0] == '/' || arg[0] == '-') continue; // the framework's flags: none of ours
        if (rCmdInfo.m_strFileName.IsEmpty()) {
            rCmdInfo.m_strFileName = arg;
            rCmdInfo.m_nShellCommand = CCommandLineInfo::FileOpen;
        }
    }
}

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    if (!m_pDocTemplate) return FALSE;
    if (rCmdInfo.m_nShellCommand == CCommandLineInfo::FileOpen)
        return m_pDocTemplate->OpenDocumentFile(rCmdInfo.m_strFileName) != nullptr;
    OnFileNew();
    return m_pMainWnd != nullptr;
}

void CWinApp::OnFileNew()
{
    if (m_pDocTemplate) m_pDocTemplate->OpenDocumentFile(nullptr);
}

BOOL CWinApp::OnCommand(UINT nID)
{
    switch (nID) {
    case ID_APP_EXIT:
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd)) pFrame->OnClose();
        return TRUE;
    default: return FALSE;
    }
}

// ---- dialogs ----

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return dx.m_bFailed ? FALSE : TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK()
{
    if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::OnCommand(UINT nID)
{
    if (nID == IDOK) {
        OnOK();
        return TRUE;
    }
    if (nID == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

void CSpinButtonCtrl::SetRange(int nLower, int nUpper) { SendMessage(UDM_SETRANGE, 0, MAKELONG(nUpper, nLower)); }
int CSpinButtonCtrl::SetPos(int nPos) { return static_cast<int>(SendMessage(UDM_SETPOS, 0, MAKELONG(nPos, 0))); }
int CSpinButtonCtrl::GetPos() const
{
    return static_cast<int>(const_cast<CSpinButtonCtrl*>(this)->SendMessage(UDM_GETPOS, 0, 0));
}

CString AfxIntegerExpectedText() { return CString("整数を入力してください。"); }

CString AfxIntegerRangeText(int minVal, int maxVal)
{
    CString text;
    text.Format("%d から %d までの整数を入力してください。", minVal, maxVal);
    return text;
}

void CDataExchange::Fail()
{
    m_bFailed = TRUE;
    if (CWnd* pCtrl = m_pDlgWnd->GetDlgItem(m_idLastControl)) pCtrl->SetFocusAndSelect();
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (pDX->m_bFailed) return;
    if (!rControl.m_hWnd) {
        if (CWnd* pItem = pDX->m_pDlgWnd->GetDlgItem(nIDC)) rControl.m_hWnd = pItem->m_hWnd;
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    if (pDX->m_bFailed) return;
    pDX->PrepareCtrl(nIDC);
    CWnd* pItem = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    if (!pItem) return;
    if (pDX->m_bSaveAndValidate)
        pItem->GetWindowText(value);
    else
        pItem->SetWindowText(value);
}

namespace {

// A whole number with optional blanks around it and an optional sign, as the platform accepts it.
bool ParseWholeNumber(const CString& text, int& value)
{
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(p, &end, 10);
    if (end == p || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end) return false;
    value = static_cast<int>(v);
    return true;
}

} // namespace

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    if (pDX->m_bFailed) return;
    pDX->PrepareCtrl(nIDC);
    CWnd* pItem = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    if (!pItem) return;
    if (pDX->m_bSaveAndValidate) {
        CString text;
        pItem->GetWindowText(text);
        int parsed = 0;
        if (!ParseWholeNumber(text, parsed)) {
            pDX->m_pDlgWnd->MessageBox(AfxIntegerExpectedText(), nullptr, MB_OK | MB_ICONEXCLAMATION);
            pDX->Fail();
            return;
        }
        value = parsed;
    } else {
        CString text;
        text.Format("%d", value);
        pItem->SetWindowText(text);
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    if (pDX->m_bFailed) return;
    pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = pDX->m_pDlgWnd->SendDlgItemMessage(nIDC, BM_GETCHECK) == BST_CHECKED ? 1 : 0;
    else
        pDX->m_pDlgWnd->SendDlgItemMessage(nIDC, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    if (pDX->m_bFailed || !pDX->m_bSaveAndValidate) return;
    if (value < minVal || value > maxVal) {
        pDX->m_pDlgWnd->MessageBox(AfxIntegerRangeText(minVal, maxVal), nullptr, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

BOOL ModalDialogPlace(DWORD dwStyle, const CRect& rcBefore, const CRect& rcNow, const CRect& rcOwner,
                      const CRect& rcWork, CRect* pPlace)
{
    if (dwStyle & (DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN | WS_CHILD)) return FALSE;
    if (rcNow != rcBefore) return FALSE;
    const CRect& over = rcOwner.IsRectEmpty() ? rcWork : rcOwner;
    const int cx = rcNow.Width(), cy = rcNow.Height();
    int x = over.left + (over.Width() - cx) / 2;
    int y = over.top + (over.Height() - cy) / 2;
    // Into the work area: the right and bottom edges first, so that the top-left corner wins.
    if (x + cx > rcWork.right) x = rcWork.right - cx;
    if (y + cy > rcWork.bottom) y = rcWork.bottom - cy;
    if (x < rcWork.left) x = rcWork.left;
    if (y < rcWork.top) y = rcWork.top;
    *pPlace = CRect(x, y, x + cx, y + cy);
    return TRUE;
}

CFileDialog::CFileDialog(BOOL bOpenFileDialog, const char* pszDefExt, const char* pszFileName, DWORD dwFlags,
                         const char* pszFilter, CWnd* pParentWnd)
    : CDialog(0, pParentWnd), m_bOpenFileDialog(bOpenFileDialog), m_strDefExt(pszDefExt), m_strFileName(pszFileName),
      m_strFilter(pszFilter)
{
    m_ofn.Flags = dwFlags;
}

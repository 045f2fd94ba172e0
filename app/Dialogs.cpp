// The grid settings, start/goal settings, run status and About dialogs.
#include "app/Dialogs.h"

#include "app/HomePage.h"
#include "app/TarnelApp.h"
#include "platform/Shell.h"
#include "res/resource.h"
#include "run/Kinds.h"

#include "base/Utf.h"

#include <cstring>
#include <initializer_list>
#include <string>

namespace {

void EnableItem(CWnd* pDlg, int nID, BOOL bEnable)
{
    if (CWnd* pItem = pDlg->GetDlgItem(nID)) pItem->EnableWindow(bEnable ? TRUE : FALSE);
}

void CheckItem(CWnd* pDlg, int nID, BOOL bCheck)
{
    pDlg->SendDlgItemMessage(nID, BM_SETCHECK, bCheck ? BST_CHECKED : BST_UNCHECKED);
}

// The two-way choice of both setup dialogs: one radio button of the pair checked, the controls of its way
// enabled and those of the other way greyed.
void ShowChoice(CWnd* pDlg, BOOL bFirst, int nFirstRadio, int nSecondRadio, std::initializer_list<int> first,
                std::initializer_list<int> second)
{
    CheckItem(pDlg, nFirstRadio, bFirst);
    CheckItem(pDlg, nSecondRadio, !bFirst);
    for (int nID : first) EnableItem(pDlg, nID, bFirst);
    for (int nID : second) EnableItem(pDlg, nID, !bFirst);
}

// The system's picker keeps its initial folder, with the file name after it, in a path of the classic
// length, 260 characters with the closing NUL; a longer one can crash it. Counted in the system's
// UTF-16 units.
const size_t kPickerPathLength = 260;

bool PickerTakesFolder(const CString& strFolder, const char* pszFileName)
{
    std::u16string folder = Utf8ToUtf16(strFolder.c_str(), static_cast<size_t>(strFolder.GetLength()));
    return folder.size() + std::strlen(pszFileName) < kPickerPathLength;
}

// The picker of both setup dialogs. Files are named bare elsewhere in the program: node.dat and goal.dat
// are written to the current folder and the solvers started from it, so whatever the user browsed to, the
// current folder goes back to the one it was before the picker (the program's folder when it was started
// there) and the problem's files stay together. It opens in the program's folder, unless that is too long
// for it: it then opens where the system chooses.
BOOL BrowseDataFile(const char* pszTitle, const CString& strAppDir, CString& strPath)
{
    const CString strFolder = GetCurrentFolder();
    const char* pszFileName = "*.dat";
    CFileDialog dlg(TRUE, "dat", pszFileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    "Data(*.dat)|*.dat|All(*.*)|*.*||", nullptr);
    dlg.m_ofn.lpstrTitle = pszTitle;
    dlg.m_ofn.lpstrInitialDir = PickerTakesFolder(strAppDir, pszFileName) ? strAppDir.c_str() : nullptr;
    BOOL bChosen = dlg.DoModal() == IDOK ? TRUE : FALSE;
    if (bChosen) strPath = dlg.GetPathName();
    AfxChdir(strFolder.IsEmpty() ? strAppDir : strFolder);
    return bChosen;
}

CTarnelApp* TheApp() { return static_cast<CTarnelApp*>(AfxGetApp()); }

} // namespace

// ---- grid settings ----

CGridSettingsDlg::CGridSettingsDlg(CWnd* pParent) : CDialog(IDD_GRIDSETTINGS, pParent) {}

void CGridSettingsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SPIN_ROWS, m_spinRows);
    DDX_Control(pDX, IDC_SPIN_COLUMNS, m_spinColumns);
    DDX_Text(pDX, IDC_NODE_FILE, m_strNodeFile);
    DDX_Text(pDX, IDC_COLUMNS, m_nColumns);
    DDV_MinMaxInt(pDX, m_nColumns, 5, 20);
    DDX_Text(pDX, IDC_ROWS, m_nRows);
    DDV_MinMaxInt(pDX, m_nRows, 5, 20);
    DDX_Check(pDX, IDC_THIN_ROADS, m_bThinRoads);
}

BOOL CGridSettingsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_strNodeFile = "node.dat";
    UpdateData(FALSE);
    m_bThinRoads = 0;
    m_spinColumns.SetRange(5, 20);
    m_spinColumns.SetPos(10);
    m_spinRows.SetRange(5, 20);
    m_spinRows.SetPos(10);
    m_nRows = 10;
    m_nColumns = 10;
    SetGridBySize(TRUE);
    m_pApp = TheApp();
    return TRUE;
}

void CGridSettingsDlg::SetGridBySize(BOOL bBySize)
{
    BOOL b = bBySize ? TRUE : FALSE;
    m_spinColumns.EnableWindow(b);
    m_spinRows.EnableWindow(b);
    m_bGridBySize = b;
    ShowChoice(this, b, IDC_GRID_BY_SIZE, IDC_GRID_FROM_FILE,
               {IDC_COLUMNS_LABEL, IDC_ROWS_LABEL, IDC_COLUMNS, IDC_ROWS, IDC_THIN_ROADS},
               {IDC_NODE_FILE, IDC_BROWSE_NODE_FILE});
}

void CGridSettingsDlg::OnGridBySize() { SetGridBySize(TRUE); }
void CGridSettingsDlg::OnGridFromFile() { SetGridBySize(FALSE); }

void CGridSettingsDlg::OnBrowseNodeFile()
{
    // The push also puts the size edits and the thinning box back to their fields' values.
    if (BrowseDataFile("ノード情報ファイルを指定してください", m_pApp->m_strAppDir, m_strNodeFile)) UpdateData(FALSE);
}

BOOL CGridSettingsDlg::OnCommand(UINT nID)
{
    switch (nID) {
    case IDC_GRID_BY_SIZE: OnGridBySize(); return TRUE;
    case IDC_GRID_FROM_FILE: OnGridFromFile(); return TRUE;
    case IDC_BROWSE_NODE_FILE: OnBrowseNodeFile(); return TRUE;
    default: return CDialog::OnCommand(nID);
    }
}

// ---- start/goal settings ----

CStartGoalDlg::CStartGoalDlg(CWnd* pParent) : CDialog(IDD_STARTGOAL, pParent) {}

void CStartGoalDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GOAL_FILE, m_strGoalFile);
}

BOOL CStartGoalDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_strGoalFile = "goal.dat";
    UpdateData(FALSE);
    SetPickByMouse(TRUE);
    return TRUE;
}

void CStartGoalDlg::SetPickByMouse(BOOL bByMouse)
{
    BOOL b = bByMouse ? TRUE : FALSE;
    ShowChoice(this, b, IDC_PICK_BY_MOUSE, IDC_PICK_FROM_FILE, {}, {IDC_GOAL_FILE, IDC_BROWSE_GOAL_FILE});
    m_bPickByMouse = b;
}

void CStartGoalDlg::OnPickByMouse() { SetPickByMouse(TRUE); }
void CStartGoalDlg::OnPickFromFile() { SetPickByMouse(FALSE); }

void CStartGoalDlg::OnBrowseGoalFile()
{
    m_pApp = TheApp();
    if (BrowseDataFile("ｽﾀｰﾄｺﾞｰﾙ地点情報ファイルを指定", m_pApp->m_strAppDir, m_strGoalFile)) UpdateData(FALSE);
}

BOOL CStartGoalDlg::OnCommand(UINT nID)
{
    switch (nID) {
    case IDC_PICK_BY_MOUSE: OnPickByMouse(); return TRUE;
    case IDC_PICK_FROM_FILE: OnPickFromFile(); return TRUE;
    case IDC_BROWSE_GOAL_FILE: OnBrowseGoalFile(); return TRUE;
    default: return CDialog::OnCommand(nID);
    }
}

// ---- run status ----

CRunStatusDlg::CRunStatusDlg(CWnd* pParent) : CDialog(IDD_RUNSTATUS, pParent) {}

void CRunStatusDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_ALGORITHM, m_strAlgorithm);
    DDX_Text(pDX, IDC_GRID_SIZE, m_strGridSize);
    DDX_Text(pDX, IDC_NODES, m_strNodes);
    DDX_Text(pDX, IDC_CARS, m_strCars);
    DDX_Text(pDX, IDC_COMPARISONS, m_strComparisons);
    DDX_Text(pDX, IDC_AVERAGE, m_strAverage);
    DDX_Text(pDX, IDC_BEST_GENERATION, m_strBestGeneration);
    DDX_Text(pDX, IDC_BEST_TIME, m_strBestTime);
}

BOOL CRunStatusDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    OnRefresh();
    return TRUE;
}

void CRunStatusDlg::OnRefresh()
{
    CTarnelApp* pApp = TheApp();
    CString title;
    if (pApp->m_pMainWnd) pApp->m_pMainWnd->GetWindowText(title);
    // The title is the run-kind indicator.
    const CSolverKind* pKind = SolverKindOfTitle(title);
    m_strAlgorithm = pKind ? pKind->pszWord : "";
    m_strAverage.Format("%d 時間", pApp->m_nAverageTotal);
    m_strBestGeneration.Format("%d 世代", pApp->m_nBestGeneration);
    m_strBestTime.Format("%d 時間", pApp->m_nShortestTotal);
    m_strCars.Format("%d 台", pApp->GetCarCount());
    m_strGridSize.Format("%d × %d", pApp->m_nColumns, pApp->m_nRows);
    m_strNodes.Format("%d", pApp->GetNodeCount());
    m_strComparisons.Format("%d 回", pApp->m_nComparisons);
    UpdateData(FALSE);
}

BOOL CRunStatusDlg::OnCommand(UINT nID)
{
    if (nID == IDC_REFRESH) {
        OnRefresh();
        return TRUE;
    }
    return CDialog::OnCommand(nID);
}

// ---- About ----

CAboutDlg::CAboutDlg(CWnd* pParent) : CDialog(IDD_ABOUTBOX, pParent) {}

BOOL CAboutDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* pButton = GetDlgItem(IDC_HOMEPAGE)) pButton->SetWindowText(CString(" ") + HOME_PAGE_ADDRESS);
    return TRUE;
}

namespace {

// The watch on the program that the shell started for the home page: looked at every kOpenerPollMs, for
// kOpenerWatchMs after the click.
const UINT kOpenerTimer = 100;
const UINT kOpenerPollMs = 100;
const DWORD kOpenerWatchMs = 10000;

} // namespace

void CAboutDlg::OnHomePage()
{
    StopWatchingOpener();
    void* hOpener = nullptr;
    const intptr_t result = AfxShellExecuteProcess(this, "open", HOME_PAGE_ADDRESS, nullptr, nullptr, SW_SHOW, &hOpener);
    if (result <= 32) {
        TellHomePageUnopened();
        return;
    }
    // The shell's success only says that it started the address's program. Under Wine that is
    // winebrowser, which ends at once with exit code 1 when it finds no browser to hand the address to;
    // a browser that opens the page runs on, or hands it to one that runs and ends with 0.
    if (!hOpener) return;
    m_hOpener = hOpener;
    m_dwOpenedAt = AfxGetTickCount();
    SetTimer(kOpenerTimer, kOpenerPollMs);
}

void CAboutDlg::OnTimer(UINT nIDEvent)
{
    if (nIDEvent != kOpenerTimer || !m_hOpener) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    DWORD dwExitCode = 0;
    const BOOL bEnded = AfxProcessExitCode(m_hOpener, &dwExitCode);
    if (!bEnded && AfxGetTickCount() - m_dwOpenedAt < kOpenerWatchMs) return;
    // Before the message: the box's modal loop goes on delivering this timer.
    StopWatchingOpener();
    if (bEnded && dwExitCode != 0) TellHomePageUnopened();
}

void CAboutDlg::OnDestroy()
{
    StopWatchingOpener();
    CDialog::OnDestroy();
}

void CAboutDlg::StopWatchingOpener()
{
    if (!m_hOpener) return;
    KillTimer(kOpenerTimer);
    AfxCloseProcess(m_hOpener);
    m_hOpener = nullptr;
}

// The address on a line of its own, so that the user can open it in a browser of their own.
void CAboutDlg::TellHomePageUnopened()
{
    CString text;
    text.Format("ホームページが開けません\n%s", HOME_PAGE_ADDRESS);
    MessageBox(text, "Korvane", MB_OK);
}

BOOL CAboutDlg::OnCommand(UINT nID)
{
    if (nID == IDC_HOMEPAGE) {
        OnHomePage();
        return TRUE;
    }
    return CDialog::OnCommand(nID);
}

// The view's construction, its model operations, the mouse and key dispatch to the editing modes and the
// runs, and the routing of its commands and command-state rules.
#include "view/TarnelView.h"

#include "app/TarnelApp.h"
#include "model/GoalFile.h"
#include "model/Grid.h"
#include "model/Network.h"
#include "model/NodeFile.h"
#include "platform/Shell.h"
#include "res/resource.h"
#include "exchange/Pelcan.h"
#include "run/Kinds.h"

IMPLEMENT_DYNCREATE(CTarnelView)

CTarnelView::CTarnelView() : m_pApp(static_cast<CTarnelApp*>(AfxGetApp()))
{
    SetTime(5);
}

CTarnelView::~CTarnelView()
{
    // A solver that may still be running is told to finish; nobody is left to wait for it.
    OnRunStop();
    m_solver.Forget();
    m_earlierSolvers.clear();
    ReleaseFolderWhenDone();
}

BOOL CTarnelView::PreCreateWindow(CREATEPARAMS& cs) { return CView::PreCreateWindow(cs); }

void CTarnelView::BuildGrid(int nColumns, int nRows) { model::BuildGrid(m_nodes, nColumns, nRows); }
namespace {

// A problem file is written only while no other Korvane runs solvers in the folder (they read it), and
// under the folder's lock, which goes back after the write unless a run of this program holds it.
class CProblemFileWrite {
public:
    explicit CProblemFileWrite(CTarnelView& view) : m_view(view) {}
    ~CProblemFileWrite() { m_view.ReleaseFolderWhenDone(); }
    CProblemFileWrite(const CProblemFileWrite&) = delete;
    CProblemFileWrite& operator=(const CProblemFileWrite&) = delete;

    // FALSE, with the user told, while another program holds the folder. A lock file that cannot be made
    // is no reason to refuse: the write itself then tells what is wrong with the folder.
    BOOL Allowed(const char* pszFile)
    {
        if (m_view.TakeFolder() != kFileLockBusy) return TRUE;
        CString text;
        text.Format("このフォルダでは別の Korvane が解法を実行しているため、%s を書き込みませんでした: %s。", pszFile,
                    GetCurrentFolder().c_str());
        m_view.MessageBox(text, "Korvane", MB_OK);
        return FALSE;
    }

private:
    CTarnelView& m_view;
};

} // namespace

// A write that fails raises the file error past these two, so the mark set before the write stays: the
// file on disk then does not hold the problem shown, and no run may use it.
void CTarnelView::SaveNodeFile()
{
    m_bNodeFileFailed = 1;
    CProblemFileWrite write(*this);
    if (!write.Allowed("node.dat")) return;
    model::SaveNodeFile(m_nodes);
    m_bNodeFileFailed = 0;
}

BOOL CTarnelView::WriteProblemFiles()
{
    m_bNodeFileFailed = TryWrite([this] { model::SaveNodeFile(m_nodes); }) ? 0 : 1;
    m_bGoalFileFailed = TryWrite([this] { model::SaveGoalFile(m_pApp->m_cars); }) ? 0 : 1;
    return IsProblemFileUnwritten() ? FALSE : TRUE;
}

// Gives FALSE for a file with errors and leaves the cleanup to the caller: OnNewProblem then
// clears the node table and the cars before it shows its dialog again.
BOOL CTarnelView::LoadNodeFile(const char* pszPath)
{
    return model::LoadNodeFile(m_nodes, pszPath, m_pApp->m_nColumns, m_pApp->m_nRows);
}

// ThinningLButtonDown asks this after it has cut the road in m_nodes, and puts both links back
// when the answer is FALSE.
BOOL CTarnelView::CheckNetwork(int nColumns, int nRows) { return model::CheckNetwork(m_nodes, nColumns, nRows); }

// Reads into a local first, so the app's cars and the node marks change only once the file is
// accepted. The grid must be loaded, since its node count bounds the node numbers, and the caller
// must have cleared the old cars and marks, as OnChangeStartGoal does: cars past the last one read
// are not overwritten here, and marks are added to what a node holds.
BOOL CTarnelView::LoadGoalFile(const char* pszPath)
{
    model::CGoalFileCars read;
    const char* pszRefusal = nullptr;
    switch (model::ReadGoalFile(pszPath, m_pApp->GetNodeCount(), read)) {
    case model::GoalFileFault::kNone: break;
    case model::GoalFileFault::kBadLine: pszRefusal = "ファイルの書式が違います\n再度設定を行ってください"; break;
    case model::GoalFileFault::kNodeOutsideGrid:
        pszRefusal = "このファイルのデータはノードの最大値を超えています\n再度設定を行ってください";
        break;
    case model::GoalFileFault::kNoCar: pszRefusal = "このファイルには1台も定義されていません"; break;
    }
    // A refused file changes nothing.
    if (pszRefusal) {
        MessageBox(pszRefusal, "Korvane", MB_OK);
        return FALSE;
    }
    // Too many lines bring a warning, not a refusal: the load goes on with the read.nCars cars
    // that were kept.
    if (read.nLines > kMaxCars)
        MessageBox("このファイルの車の設定が30台を超えています\n初めの30台分までをデータとして使用します", "Korvane", MB_OK);
    for (int i = 0; i < read.nCars; ++i) m_pApp->m_cars[i] = read.cars[i];
    // Must follow the copy, because the file is written from the app's cars. A failed write leaves
    // from here, with the new cars in place but no node marked.
    SaveGoalFile();
    for (int i = 0; i < read.nCars; ++i) {
        // Node numbers start at 1 and the table at 0, so a start of 12 marks m_nodes[11].
        m_nodes[read.cars[i].start - 1].AddMark(1);
        m_nodes[read.cars[i].goal - 1].AddMark(2);
    }
    return TRUE;
}

void CTarnelView::SaveGoalFile()
{
    m_bGoalFileFailed = 1;
    CProblemFileWrite write(*this);
    if (!write.Allowed("goal.dat")) return;
    model::SaveGoalFile(m_pApp->m_cars);
    m_bGoalFileFailed = 0;
}

// Empty while there is no main window.
CString CTarnelView::GetFrameTitle() const
{
    CString title;
    if (m_pApp && m_pApp->m_pMainWnd) m_pApp->m_pMainWnd->GetWindowText(title);
    return title;
}

void CTarnelView::SetFrameTitle(const char* pszTitle)
{
    if (m_pApp && m_pApp->m_pMainWnd) m_pApp->m_pMainWnd->SetWindowText(pszTitle);
}

void CTarnelView::OnLButtonDown(UINT, CPoint point)
{
    HideSplash();
    // At most one mode is on: each setup command ends both before it starts one, and thinning
    // clears its flag before it goes on to the start and goal dialog.
    if (m_bThinning)
        ThinningLButtonDown(point);
    else if (m_bPicking)
        PickingLButtonDown(point);
}

void CTarnelView::OnRButtonDown(UINT, CPoint)
{
    if (m_bThinning)
        ThinningRButtonDown();
    else if (m_bPicking)
        PickingRButtonDown();
}

void CTarnelView::OnLButtonDblClk(UINT, CPoint) { RunDoubleClick(); }
void CTarnelView::OnKeyDown(UINT nChar, UINT, UINT) { RunKey(nChar); }
// The timer's id is the frame number that ArmFrame gave it, so RunTick learns from it which frame
// is due.
void CTarnelView::OnTimer(UINT nIDEvent) { RunTick(nIDEvent); }

BOOL CTarnelView::OnCommand(UINT nID)
{
    // The run-kind table is asked first, so run commands need no case below.
    if (const CSolverKind* pKind = SolverKindOfCommand(nID)) {
        StartRun(*pKind);
        return TRUE;
    }
    switch (nID) {
    case ID_PROBLEM_NEW: OnNewProblem(); return TRUE;
    case ID_PROBLEM_STARTGOAL: OnChangeStartGoal(); return TRUE;
    case ID_INTERVAL_5:
    case ID_INTERVAL_50:
    case ID_INTERVAL_100:
    case ID_INTERVAL_500: OnInterval(nID); return TRUE;
    case ID_RUN_STOP: OnRunStop(); return TRUE;
    case ID_RESULT_BEST: OnShowBest(); return TRUE;
    default: return FALSE;
    }
}

// TRUE says that a rule was applied, not that the command is enabled. ID_PROBLEM_NEW has no rule
// here and gives FALSE.
BOOL CTarnelView::OnUpdateCommand(CCmdUI* pCmdUI)
{
    if (SolverKindOfCommand(pCmdUI->m_nID)) {
        OnUpdateRunCommand(pCmdUI);
        return TRUE;
    }
    switch (pCmdUI->m_nID) {
    case ID_INTERVAL_5: OnUpdateInterval5(pCmdUI); return TRUE;
    case ID_INTERVAL_50: OnUpdateInterval50(pCmdUI); return TRUE;
    case ID_INTERVAL_100: OnUpdateInterval100(pCmdUI); return TRUE;
    case ID_INTERVAL_500: OnUpdateInterval500(pCmdUI); return TRUE;
    case ID_PROBLEM_STARTGOAL: OnUpdateChangeStartGoal(pCmdUI); return TRUE;
    case ID_RUN_STOP: OnUpdateRunStop(pCmdUI); return TRUE;
    case ID_RESULT_STATUS: OnUpdateResultStatus(pCmdUI); return TRUE;
    case ID_RESULT_BEST: OnUpdateShowBest(pCmdUI); return TRUE;
    default: return FALSE;
    }
}

// Solver run control: the run commands, the interval commands, the user's "next set" requests, and the
// timer tick that waits for a stopped solver, fetches sets of routes and steps through their replay.
//
// The view's one timer carries the frame number of the replay in progress as its identifier; every tick
// kills it first and arms it again at its end, so ticks never overlap.
#include "view/TarnelView.h"

#include "app/TarnelApp.h"
#include "platform/Shell.h"
#include "res/resource.h"
#include "exchange/Pelcan.h"
#include "run/Kinds.h"
#include "run/RunState.h"

#include "base/File.h"

namespace {

const UINT kTickMs = 100;
const UINT kFirstFrame = 1;

// The kind of the run in progress, told from the title. Only a run's own title reaches the run control;
// a title that names no kind is read as the tabu search's, as it always has been.
const CSolverKind& KindOfRun(const CTarnelView& view)
{
    const CSolverKind* pKind = SolverKindOfTitle(view.GetFrameTitle());
    return pKind ? *pKind : SolverKindRow(SolverKind::kTabuSearch);
}

// What a GetRoute result means to the run: the library's three named results, and any other value a set
// of routes in the buffers, as it always has been.
enum class Fetched { kNothing, kSet, kNoSolution, kComparisonLimit };

Fetched FetchedOf(int nResult)
{
    switch (nResult) {
    case kRouteNone: return Fetched::kNothing;
    case kRouteNoSolution: return Fetched::kNoSolution;
    case kRouteComparisonLimit: return Fetched::kComparisonLimit;
    default: return Fetched::kSet;
    }
}

// The index of the last time step of a table; LongestRoute never exceeds 199 entries, so this stays
// within -1..198 whatever the library copied into the table.
int LastStepOf(const int route[kRouteCars][kRouteSteps]) { return LongestRoute(route) - 1; }

// Gives back the mouse and the cursor that a stop wait in progress holds (while not running, m_bAdvance
// marks that the wait has begun), for a command that is about to clear m_bAdvance: the wait's last tick
// would otherwise never end them, or its next tick would begin the cursor a second time.
void GiveBackStopWait(CTarnelView& view)
{
    if (!view.m_bRunning && view.m_bAdvance) {
        AfxReleaseCapture();
        view.EndWaitCursor();
    }
}

} // namespace

void CTarnelView::OnRunArtificialLife() { StartRun(*SolverKindOfCommand(ID_RUN_ARTIFICIAL_LIFE)); }
void CTarnelView::OnRunTabuSearch() { StartRun(*SolverKindOfCommand(ID_RUN_TABU_SEARCH)); }

void CTarnelView::ArmFrame(UINT nFrame)
{
    m_nArmedFrame = nFrame;
    SetTimer(nFrame, kTickMs);
}

void CTarnelView::ShowUnwrittenFiles()
{
    const char* pszFiles = m_bNodeFileFailed && m_bGoalFileFailed ? "node.dat と goal.dat"
                           : m_bNodeFileFailed                    ? "node.dat"
                                                                  : "goal.dat";
    CString text;
    text.Format("%s をこのフォルダに書き込めませんでした: %s。書き込めるフォルダで起動してください。", pszFiles,
                GetCurrentFolder().c_str());
    MessageBox(text, "Korvane", MB_OK);
}

BOOL CTarnelView::EndModesForRun()
{
    // A run command can come from the keyboard while a mode holds the mouse. The cars a run solves are
    // those the user has given; one without its goal is not given yet.
    if (m_bPicking) {
        for (const CarTrip& car : m_pApp->m_cars) {
            if (car.start != 0 && car.goal == 0) {
                MessageBox("ｺﾞｰﾙ地点を設定してください", "Korvane", MB_OK);
                SetCapture();
                return FALSE;
            }
        }
    }
    if (!m_bPicking && !m_bThinning) return TRUE;
    // The run writes node.dat and goal.dat itself, from what the modes have left in the tables.
    InvalidateRect(nullptr, TRUE);
    m_bPicking = 0;
    m_bThinning = 0;
    g_nPickClicks = 0;
    g_nPickCar = 0;
    AfxReleaseCapture();
    return TRUE;
}

int CTarnelView::TakeFolder()
{
    if (m_hFolderLock) return kFileLocked;
    return AfxLockFile("korvane.lock", &m_hFolderLock);
}

void CTarnelView::ReleaseFolderWhenDone()
{
    if (!m_hFolderLock || m_bRunning || m_solver.IsWatching() || !m_earlierSolvers.empty()) return;
    AfxUnlockFile(m_hFolderLock);
    m_hFolderLock = nullptr;
}

int CTarnelView::ShowSolverNote()
{
    char szNote[1024];
    const int nKind = GetNote(szNote, sizeof szNote);
    if (nKind != kNoteNone && szNote[0]) MessageBox(szNote, "Korvane", MB_OK);
    return nKind;
}

void CTarnelView::EndRunOnSolverGone()
{
    CString text;
    text.Format("%s が途中で終了しました。経路は届いていません。もう一度実行してください。", m_solver.Program());
    MessageBox(text, "Korvane", MB_OK);
    ShowSolverNote();
    // No stop wait follows: there is nobody left to wait for.
    OnRunStop();
    m_solver.Forget();
    ReleaseFolderWhenDone();
    Invalidate(TRUE);
}

void CTarnelView::EndOverdueSolver(CSolverProcess& solver)
{
    CString text;
    if (solver.Terminate())
        text.Format("%s が停止の指示から %u 秒たっても終了しないため、強制終了しました。", solver.Program(),
                    static_cast<unsigned>(CSolverProcess::kFinishGraceMs / 1000));
    else
        text.Format("%s が停止の指示から %u 秒たっても終了しません。", solver.Program(),
                    static_cast<unsigned>(CSolverProcess::kFinishGraceMs / 1000));
    solver.Forget();
    ReleaseFolderWhenDone();
    MessageBox(text, "Korvane", MB_OK);
}

void CTarnelView::WatchEarlierSolvers()
{
    // Each gets its time after its stop, and no more; the folder stays ours until the last has ended.
    for (auto it = m_earlierSolvers.begin(); it != m_earlierSolvers.end();) {
        if (it->HasEnded() || !it->IsWatching()) {
            it = m_earlierSolvers.erase(it);
        } else if (it->IsOverdue(AfxGetTickCount())) {
            CSolverProcess overdue;
            overdue.TakeOver(*it);
            it = m_earlierSolvers.erase(it);
            EndOverdueSolver(overdue);
        } else {
            ++it;
        }
    }
    ReleaseFolderWhenDone();
}

void CTarnelView::StartRun(const CSolverKind& kind)
{
    if (!EndModesForRun()) return;
    // Two programs that run solvers in one folder (two machines on a shared folder, say) would each show
    // the other's problem and spoil the other's files: the one that comes second runs nothing.
    if (TakeFolder() == kFileLockBusy) {
        CString text;
        text.Format("このフォルダでは別の Korvane が解法を実行しています: %s。その実行が終わってから、もう一度実行してください。",
                    GetCurrentFolder().c_str());
        MessageBox(text, "Korvane", MB_OK);
        return;
    }
    // A solver reads node.dat and goal.dat, which may have changed on disk since the problem was set up
    // (by hand, by another program): they are written from the tables now. While either does not hold
    // the problem shown, a run would show another problem's routes over this grid.
    if (!WriteProblemFiles()) {
        ShowUnwrittenFiles();
        ReleaseFolderWhenDone();
        return;
    }
    // A kind of one interval sets it first; any other run takes the interval chosen last.
    if (kind.nFixedInterval) {
        m_nInterval = kind.nFixedInterval;
        SetTime(m_nInterval);
        InitParameter();
    } else {
        InitParameter();
        SetTime(m_nInterval);
    }
    // The solver program starts hidden from the current folder; the view stays idle when it does not.
    void* hProcess = nullptr;
    if (AfxShellExecuteProcess(this, "open", kind.pszProgram, nullptr, nullptr, SW_HIDE, &hProcess) <= 32) {
        MessageBox(kind.pszCannotStart, "Korvane", MB_OK);
        ReleaseFolderWhenDone();
        return;
    }
    // A run started while the previous solver is still being waited for takes the wait over; that solver
    // is still watched until it ends, and ended if it does not finish in time.
    GiveBackStopWait(*this);
    if (m_solver.IsWatching() && !m_solver.HasEnded()) {
        m_earlierSolvers.emplace_back();
        m_earlierSolvers.back().TakeOver(m_solver);
    }
    m_solver.Watch(hProcess, kind.pszProgram);
    SetFrameTitle(kind.pszWord);
    m_bRunning = 1;
    m_bAdvance = 0;
    // The run shows its own sets only: the timer of the run before (a stop leaves it armed, with the frame
    // of the replay in progress) goes, so that one timer drives the replay, and the set it was replaying
    // is neither drawn on nor taken up again, whatever the last run left in the best-solution display.
    if (m_nArmedFrame) KillTimer(m_nArmedFrame);
    m_nArmedFrame = 0;
    g_nLastStep = 0;
    g_bBestPending = 1;
    Invalidate(TRUE);
    ArmFrame(kFirstFrame);
}

void CTarnelView::OnRunStop()
{
    SetFrameTitle(kIdleTitle);
    if (m_pApp) m_pApp->m_nBestGeneration = 0;
    m_bShowBest = 0;
    // A stop during a stop wait (the setup commands stop whatever runs) lets the next tick begin the
    // wait afresh.
    GiveBackStopWait(*this);
    m_bRunning = 0;
    m_bAdvance = 0;
    // The timer stays armed: its next tick waits for the solver to end, for so long.
    m_solver.NoteStop(AfxGetTickCount());
    SetFinishCall();
}

void CTarnelView::OnShowBest() { m_bShowBest = 1; }

void CTarnelView::OnInterval(UINT nID)
{
    int nGenerations;
    switch (nID) {
    case ID_INTERVAL_5: nGenerations = 5; break;
    case ID_INTERVAL_50: nGenerations = 50; break;
    case ID_INTERVAL_100: nGenerations = 100; break;
    case ID_INTERVAL_500: nGenerations = 500; break;
    default: return;
    }
    m_nInterval = nGenerations;
    SetTime(nGenerations);
    HideSplash();
}

void CTarnelView::RunDoubleClick()
{
    if (m_bRunning) m_bAdvance = 1;
}

void CTarnelView::RunKey(UINT nChar)
{
    HideSplash();
    if (nChar == VK_SPACE && m_bRunning) m_bAdvance = 1;
}

namespace {

// The title of the set on display, or of the best solution, in the form of the run in progress.
void SetGenerationTitle(CTarnelView& view, bool bBest, int nGeneration)
{
    CString title;
    title.Format("%s%s %d 世代目", bBest ? "最良解表示 " : "", KindOfRun(view).pszWord, nGeneration);
    view.SetFrameTitle(title);
}

} // namespace

void CTarnelView::RunTick(UINT nFrame)
{
    KillTimer(nFrame);
    if (m_nArmedFrame == nFrame) m_nArmedFrame = 0;

    WatchEarlierSolvers();

    if (!m_bRunning) {
        // The stop wait: m_bAdvance marks that it has begun, so the repaint and the cursor come once.
        SetCapture();
        g_nLastStep = 0;
        if (!m_bAdvance) {
            Invalidate(TRUE);
            BeginWaitCursor();
        }
        m_bShowBest = 0;
        m_bAdvance = 1;
        g_bBestPending = 1;
        // A process that has ended is no longer waited for, whatever the library still counts on; one
        // that does not finish in time is ended, so that the mouse is never held for ever.
        const BOOL bWaiting = IsEnd() && !m_solver.HasEnded();
        const BOOL bOverdue = bWaiting && m_solver.IsOverdue(AfxGetTickCount());
        if (bWaiting && !bOverdue) {
            ArmFrame(kFirstFrame);
            return;
        }
        AfxReleaseCapture();
        m_bAdvance = 0;
        EndWaitCursor();
        if (bOverdue) {
            EndOverdueSolver(m_solver);
            return;
        }
        m_solver.Forget();
        ReleaseFolderWhenDone();
        ShowSolverNote();
        return;
    }

    if (m_bShowBest && g_bBestPending) {
        g_bBestPending = 0;
        Invalidate(TRUE);
        g_nLastStep = LastStepOf(g_nBestRoute);
        SetGenerationTitle(*this, true, m_pApp->m_nBestGeneration);
        ArmFrame(kFirstFrame);
        return;
    }

    int nStep;
    if (m_bShowBest) {
        nStep = DrawFrame(nFrame, g_nBestRoute, TRUE);
    } else {
        if (g_nLastStep == 0) {
            // Asked before GetRoute: a solver that had ended by then has left all it ever will.
            const BOOL bSolverGone = m_solver.HasEnded();
            const Fetched fetched = FetchedOf(GetRoute(&g_nRoute[0][0], &g_nGeneration, &g_nTotalTime, &g_nBestRoute[0][0],
                                                       &m_pApp->m_nBestGeneration, &m_pApp->m_nShortestTotal,
                                                       &m_pApp->m_nComparisons, &g_nRangeStart, &m_pApp->m_nAverageTotal));
            switch (fetched) {
            case Fetched::kNothing: {
                if (bSolverGone) {
                    EndRunOnSolverGone();
                    return;
                }
                CDC* pDC = GetDC();
                pDC->TextOut(0, 0, "しばらくお待ちください");
                ReleaseDC(pDC);
                ArmFrame(kFirstFrame);
                return;
            }
            case Fetched::kNoSolution:
            case Fetched::kComparisonLimit: {
                // No timer is armed again, so no stop wait follows: the solver has left its files and its
                // note before its result, and ends by itself. A solver that could not read its problem
                // says so in its note, which then replaces the no-solution message. One that found no
                // solution while its files are not the problem shown (a write failed during the run)
                // worked on another problem: the user is told that instead.
                char szNote[1024];
                const int nNote = GetNote(szNote, sizeof szNote);
                const bool bNoSolution = fetched == Fetched::kNoSolution;
                if (bNoSolution && nNote == kNoteProblemUnreadable && szNote[0])
                    MessageBox(szNote, "Korvane", MB_OK);
                else if (bNoSolution && IsProblemFileUnwritten())
                    ShowUnwrittenFiles();
                else if (bNoSolution)
                    MessageBox(KindOfRun(*this).pszNoSolution, "Korvane", MB_OK);
                else
                    MessageBox("比較回数が100万回を超えたので終了します", "Korvane", MB_OK);
                if (nNote == kNoteFileUnwritten && szNote[0]) MessageBox(szNote, "Korvane", MB_OK);
                OnRunStop();
                m_solver.Forget();
                ReleaseFolderWhenDone();
                Invalidate(TRUE);
                return;
            }
            case Fetched::kSet:
                Invalidate(TRUE);
                SetGenerationTitle(*this, false, g_nGeneration);
                g_nLastStep = LastStepOf(g_nRoute);
                break;
            }
        }
        nStep = DrawFrame(nFrame, g_nRoute, FALSE);
    }

    if (m_bShowBest && (nStep >= g_nLastStep || m_bAdvance)) {
        // The best-solution display ends; the routes of the current set are replayed from their start.
        g_nLastStep = LastStepOf(g_nRoute);
        SetGenerationTitle(*this, false, g_nGeneration);
        m_bShowBest = 0;
        m_bAdvance = 0;
        g_bBestPending = 1;
        AfxSleep(kTickMs);
        Invalidate(TRUE);
        ArmFrame(kFirstFrame);
    } else if (g_nLastStep > nStep && !m_bAdvance) {
        ArmFrame(nFrame + 1);
    } else {
        AfxSleep(kTickMs);
        Invalidate(TRUE);
        g_nLastStep = 0;
        m_bAdvance = 0;
        ArmFrame(kFirstFrame);
    }
}

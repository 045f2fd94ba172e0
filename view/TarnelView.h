// The one view: it owns the node table, the two mouse editing modes, the run flags and the geometry that
// fits the grid into the window, and it handles every command of the problem and run menus.
#ifndef VIEW_TARNELVIEW_H
#define VIEW_TARNELVIEW_H

#include "exchange/RouteTable.h"
#include "model/Node.h"
#include "platform/Window.h"
#include "run/SolverProcess.h"

#include <list>

class CTarnelApp;
struct CSolverKind;

class CTarnelView : public CView {
    DECLARE_DYNCREATE(CTarnelView)
public:
    CTarnelView();
    ~CTarnelView() override;

    // ---- construction (view/TarnelView.cpp), geometry and the repaint (view/Draw.cpp) ----
    BOOL PreCreateWindow(CREATEPARAMS& cs) override;
    void OnDraw(CDC* pDC) override;
    // The largest multiple of 9 at which the next multiple would leave 7 pixels or fewer.
    static int CalcSpacing(int nWidth, int nHeight, int nColumns, int nRows);
    void HideSplash();
    // Where the node in column x and row y sits, with the geometry of the last repaint.
    CPoint NodePosition(int x, int y) const;

    // ---- the model's operations on this view's node table (view/TarnelView.cpp) ----
    void BuildGrid(int nColumns, int nRows);
    void SaveNodeFile();
    BOOL LoadNodeFile(const char* pszPath);
    BOOL CheckNetwork(int nColumns, int nRows);
    BOOL LoadGoalFile(const char* pszPath);
    void SaveGoalFile();
    // Writes node.dat and goal.dat from the tables, as a run starts: TRUE when both are written; the
    // marks below say which was not. Raises nothing.
    BOOL WriteProblemFiles();
    BOOL IsProblemLoaded() const { return m_nodes[0].GetNumber() != 0; }
    // node.dat or goal.dat does not hold the problem shown: its last write failed.
    BOOL IsProblemFileUnwritten() const { return m_bNodeFileFailed || m_bGoalFileFailed; }

    // ---- mouse and keys (view/TarnelView.cpp dispatches to the modes and the runs) ----
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnTimer(UINT nIDEvent) override;

    // ---- command routing and the main frame's title, the run-kind indicator (view/TarnelView.cpp) ----
    BOOL OnCommand(UINT nID) override;
    BOOL OnUpdateCommand(CCmdUI* pCmdUI) override;
    CString GetFrameTitle() const;
    void SetFrameTitle(const char* pszTitle);

    // ---- problem setup (view/Setup.cpp) ----
    void OnNewProblem();
    void OnChangeStartGoal();
    // Ends a thinning or picking in progress before a setup command replaces the problem.
    void EndMouseModes();
    // After a cancelled setup dialog: a mode that goes on holds the mouse again.
    void TakeBackModeCapture();

    // ---- road thinning (view/Thinning.cpp) ----
    void ThinningLButtonDown(CPoint point);
    void ThinningRButtonDown();
    void DrawThinningHints(CDC* pDC);

    // ---- start/goal picking (view/Picking.cpp) ----
    void PickingLButtonDown(CPoint point);
    void PickingRButtonDown();

    // ---- solver runs (run/RunControl.cpp): the run control ----
    // The seam between the view's input and a solver run: it starts the solver program, fetches its sets
    // through the route exchange, steps through their replay on the view's one timer, and stops and
    // waits for the solver.
    // - Who and when: the user-interface thread only. The view's command routing calls the run and
    //   interval commands (each only once its command-state rule has let it through) and OnShowBest, the
    //   view's handlers call RunKey (OnKeyDown), RunDoubleClick (OnLButtonDblClk) and RunTick (OnTimer),
    //   the setup commands call OnRunStop before they replace the problem, and the view's destructor
    //   calls OnRunStop. Nothing else calls them; the tests call them as those do, and fire the timer.
    // - Re-entered: never. A tick kills its timer before anything else and arms the next only at its
    //   end, so the modal loop of a message box it opens delivers it no tick; a box disables the frame,
    //   so no command arrives meanwhile either.
    // - Errors: raises nothing. A solver that cannot start, another program's run in the folder, problem
    //   files that cannot be written, a solver that dies, does not finish after the stop, or leaves a
    //   note (its problem unreadable, a file not written) are each told in a message box, and the run is
    //   refused or ends.
    // - State: the run control alone writes the run fields below (m_bRunning, m_bShowBest, m_bAdvance,
    //   and m_nInterval with the interval commands), the private run state at the end of this class and
    //   the run values of run/RunState.h, which its ticks have the library fill. The command-state rules,
    //   the status dialog and the animation frame read them (the rules' own tests set the run fields to
    //   try each rule on every state, and the drawing benchmark lays a replay out itself, as
    //   run/RunState.h says).
    //
    // The two menu handlers: StartRun with their kind.
    void OnRunArtificialLife();
    void OnRunTabuSearch();
    // Starts a run of this kind (run/Kinds.h). MUST be called only while the kind's run command is
    // enabled. Ends the mouse mode in progress first (refused, with the mode going on, while a car lacks
    // its goal); takes the folder's lock (refused while another program holds it); writes node.dat and
    // goal.dat from the tables (refused when either cannot be written); then starts the program hidden
    // and arms frame 1. A run started while the last one's solver is still waited for takes the wait
    // over, and that solver is still ended if it does not finish in time.
    void StartRun(const CSolverKind& kind);
    // Stops the run: the title back to "Korvane", the solver asked to finish; the armed timer's next
    // tick waits for it with the mouse held. MAY be called with no run, and during the wait.
    void OnRunStop();
    // Asks for the best solution's replay from the next tick on.
    void OnShowBest();
    // Sets the interval of nID (one of the four interval commands) here and in the library, at once.
    void OnInterval(UINT nID);
    // The user's "next set": during a run, the replay ends at the end of the current tick. RunKey MUST
    // be given every key the view receives (any key dismisses the banner; the space bar asks for the
    // next set).
    void RunDoubleClick();
    void RunKey(UINT nChar);
    // One tick of the view's timer with its frame number: the stop wait, the fetch of a set, the best
    // solution's preparation or one frame of a replay, and the next tick armed as it decides.
    void RunTick(UINT nFrame);
    // For the view's own writes of node.dat and goal.dat (setup commands): the lock on the current
    // folder's problem files (korvane.lock), which a run holds until its solver has ended, so that no
    // other Korvane runs solvers on them meanwhile. kFileLocked when this program holds it (now or
    // already), kFileLockBusy when another does, kFileLockFailed when the lock file cannot be made (the
    // folder's files then say the rest). ReleaseFolderWhenDone gives it back once no run and no solver of
    // this program is left that may use the folder.
    int TakeFolder();
    void ReleaseFolderWhenDone();

    // ---- the animation frame (run/Frame.cpp); returns the time step it showed ----
    int DrawFrame(UINT nFrame, const int route[kRouteCars][kRouteSteps], BOOL bBestOverlay);

    // ---- command-state rules (app/CommandState.cpp) ----
    void OnUpdateInterval5(CCmdUI* pCmdUI);
    void OnUpdateInterval50(CCmdUI* pCmdUI);
    void OnUpdateInterval100(CCmdUI* pCmdUI);
    void OnUpdateInterval500(CCmdUI* pCmdUI);
    void OnUpdateChangeStartGoal(CCmdUI* pCmdUI);
    void OnUpdateRunArtificialLife(CCmdUI* pCmdUI);
    void OnUpdateRunTabuSearch(CCmdUI* pCmdUI);
    // The rule of every run command of the run-kind table.
    void OnUpdateRunCommand(CCmdUI* pCmdUI);
    void OnUpdateRunStop(CCmdUI* pCmdUI);
    void OnUpdateResultStatus(CCmdUI* pCmdUI);
    void OnUpdateShowBest(CCmdUI* pCmdUI);

    // ---- fields ----
    int m_bThinning = 0;
    int m_bPicking = 0;
    // The run fields, which only the run control writes (see its section above).
    int m_bRunning = 0;
    int m_bShowBest = 0;
    int m_bAdvance = 0;
    int m_bSplash = 1;
    CTarnelApp* m_pApp;
    int m_nInterval = 5;
    int m_nSpacing = 0;
    int m_nOriginX = 0;
    int m_nOriginY = 0;
    // A write of node.dat, of goal.dat, has failed since the problem shown was set: each is set before
    // its file is written and cleared once the write has succeeded.
    int m_bNodeFileFailed = 0;
    int m_bGoalFileFailed = 0;
    CNode m_nodes[kMaxNodes];

private:
    // ---- the run control's own (run/RunControl.cpp) ----
    // Arms the view's one timer with this frame number, and notes it as the timer that is armed.
    void ArmFrame(UINT nFrame);
    // Instead of a run, while node.dat or goal.dat does not hold the problem shown: which file, in which
    // folder, and what to do.
    void ShowUnwrittenFiles();
    // A run command ends the mouse mode in progress, as its confirmed end would; FALSE, with the mode
    // going on, while a car has a start but no goal (the user is told).
    BOOL EndModesForRun();
    // Ends the run with a message while its solver has ended without a result (nothing left to fetch).
    void EndRunOnSolverGone();
    // Ends a solver that was asked to finish and is overdue, and says so.
    void EndOverdueSolver(CSolverProcess& solver);
    // Lets go of the solvers of earlier runs that have ended, and ends those that are overdue.
    void WatchEarlierSolvers();
    // Shows what the solver left to say about its run (GetNote), if anything; returns its kind.
    int ShowSolverNote();

    // The frame number of the view's timer while it is armed, 0 while it is not.
    UINT m_nArmedFrame = 0;
    // The solver of the run in progress (or being waited for after its stop), and those of earlier runs
    // still finishing when the next run started.
    CSolverProcess m_solver;
    std::list<CSolverProcess> m_earlierSolvers;
    // The lock of TakeFolder while this program holds it.
    void* m_hFolderLock = nullptr;
};

// The picking counters: node hits since the mode began, and the car whose start and goal are given.
extern int g_nPickClicks;
extern int g_nPickCar;

#endif

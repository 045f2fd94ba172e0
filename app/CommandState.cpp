// The command-state rules of the view's commands: which items are greyed and ticked, and so which
// commands from the menu or the keyboard are dropped. Every rule reads the state at the moment it runs.
#include "view/TarnelView.h"

#include "app/TarnelApp.h"
#include "run/Kinds.h"

namespace {

// The title is the run-kind indicator: "Korvane" while idle, the run kind's word during a run.
BOOL Contains(const CString& strTitle, const char* pszWord) { return strTitle.Find(pszWord) >= 0 ? TRUE : FALSE; }

// A run of a kind with one interval greys the others; the tick is set even on a greyed item.
void IntervalRule(const CTarnelView& view, CCmdUI* pCmdUI, int nInterval)
{
    const CSolverKind* pKind = SolverKindOfTitle(view.GetFrameTitle());
    if (pKind && pKind->nFixedInterval && pKind->nFixedInterval != nInterval) pCmdUI->Enable(FALSE);
    pCmdUI->SetCheck(view.m_nInterval == nInterval ? 1 : 0);
}

} // namespace

void CTarnelView::OnUpdateInterval5(CCmdUI* pCmdUI) { IntervalRule(*this, pCmdUI, 5); }
void CTarnelView::OnUpdateInterval50(CCmdUI* pCmdUI) { IntervalRule(*this, pCmdUI, 50); }
void CTarnelView::OnUpdateInterval100(CCmdUI* pCmdUI) { IntervalRule(*this, pCmdUI, 100); }
void CTarnelView::OnUpdateInterval500(CCmdUI* pCmdUI) { IntervalRule(*this, pCmdUI, 500); }

void CTarnelView::OnUpdateChangeStartGoal(CCmdUI* pCmdUI)
{
    if (m_nodes[0].GetNumber() == 0) pCmdUI->Enable(FALSE);
}

// Every run command: not while a run's word is in the title, and only with a grid and a car.
void CTarnelView::OnUpdateRunCommand(CCmdUI* pCmdUI)
{
    if (SolverKindOfTitle(GetFrameTitle()) || m_nodes[0].GetNumber() == 0 || m_pApp->m_cars[0].start == 0)
        pCmdUI->Enable(FALSE);
}

void CTarnelView::OnUpdateRunArtificialLife(CCmdUI* pCmdUI) { OnUpdateRunCommand(pCmdUI); }
void CTarnelView::OnUpdateRunTabuSearch(CCmdUI* pCmdUI) { OnUpdateRunCommand(pCmdUI); }

void CTarnelView::OnUpdateRunStop(CCmdUI* pCmdUI)
{
    if (Contains(GetFrameTitle(), kIdleTitle)) pCmdUI->Enable(FALSE);
}

void CTarnelView::OnUpdateResultStatus(CCmdUI* pCmdUI)
{
    if (m_bRunning == 0 || m_pApp->m_nBestGeneration == 0) pCmdUI->Enable(FALSE);
}

void CTarnelView::OnUpdateShowBest(CCmdUI* pCmdUI)
{
    if (m_bRunning == 0 || m_bShowBest != 0 || m_pApp->m_nBestGeneration == 0) pCmdUI->Enable(FALSE);
}

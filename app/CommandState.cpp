// The command-state rules of the view's commands: which items are greyed and ticked, and so which
// commands from the menu or the keyboard are dropped. Every rule reads the state at the moment it runs.
#include "view/TarnelView.h"

#include "app/TarnelApp.h"

namespace {

// The title is the run-kind indicator: "Korvane" while idle, the algorithm's word during a run.
const char* const TITLE_IDLE = "Korvane";
const char* const TITLE_ARTIFICIAL_LIFE = "人工生命";
const char* const TITLE_TABU_SEARCH = "タブーサーチ";

BOOL Contains(const CString& strTitle, const char* pszWord) { return strTitle.Find(pszWord) >= 0 ? TRUE : FALSE; }

} // namespace

void CTarnelView::OnUpdateInterval5(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_nInterval == 5 ? 1 : 0); }

// The tabu search compares every 5 generations only; the tick is set even on a greyed item.
void CTarnelView::OnUpdateInterval50(CCmdUI* pCmdUI)
{
    if (Contains(GetFrameTitle(), TITLE_TABU_SEARCH)) pCmdUI->Enable(FALSE);
    pCmdUI->SetCheck(m_nInterval == 50 ? 1 : 0);
}

void CTarnelView::OnUpdateInterval100(CCmdUI* pCmdUI)
{
    if (Contains(GetFrameTitle(), TITLE_TABU_SEARCH)) pCmdUI->Enable(FALSE);
    pCmdUI->SetCheck(m_nInterval == 100 ? 1 : 0);
}

void CTarnelView::OnUpdateInterval500(CCmdUI* pCmdUI)
{
    if (Contains(GetFrameTitle(), TITLE_TABU_SEARCH)) pCmdUI->Enable(FALSE);
    pCmdUI->SetCheck(m_nInterval == 500 ? 1 : 0);
}

void CTarnelView::OnUpdateChangeStartGoal(CCmdUI* pCmdUI)
{
    if (m_nodes[0].GetNumber() == 0) pCmdUI->Enable(FALSE);
}

void CTarnelView::OnUpdateRunArtificialLife(CCmdUI* pCmdUI)
{
    CString title = GetFrameTitle();
    if (Contains(title, TITLE_TABU_SEARCH) || Contains(title, TITLE_ARTIFICIAL_LIFE) || m_nodes[0].GetNumber() == 0 ||
        m_pApp->m_cars[0].start == 0)
        pCmdUI->Enable(FALSE);
}

void CTarnelView::OnUpdateRunTabuSearch(CCmdUI* pCmdUI) { OnUpdateRunArtificialLife(pCmdUI); }

void CTarnelView::OnUpdateRunStop(CCmdUI* pCmdUI)
{
    if (Contains(GetFrameTitle(), TITLE_IDLE)) pCmdUI->Enable(FALSE);
}

void CTarnelView::OnUpdateResultStatus(CCmdUI* pCmdUI)
{
    if (m_bRunning == 0 || m_pApp->m_nBestGeneration == 0) pCmdUI->Enable(FALSE);
}

void CTarnelView::OnUpdateShowBest(CCmdUI* pCmdUI)
{
    if (m_bRunning == 0 || m_bShowBest != 0 || m_pApp->m_nBestGeneration == 0) pCmdUI->Enable(FALSE);
}

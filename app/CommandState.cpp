// The command-state rules of the view's commands. (Being written.)
#include "view/TarnelView.h"

void CTarnelView::OnUpdateInterval5(CCmdUI*) {}
void CTarnelView::OnUpdateInterval50(CCmdUI*) {}
void CTarnelView::OnUpdateInterval100(CCmdUI*) {}
void CTarnelView::OnUpdateInterval500(CCmdUI*) {}
void CTarnelView::OnUpdateChangeStartGoal(CCmdUI*) {}
void CTarnelView::OnUpdateRunArtificialLife(CCmdUI*) {}
void CTarnelView::OnUpdateRunTabuSearch(CCmdUI*) {}
void CTarnelView::OnUpdateRunStop(CCmdUI*) {}
void CTarnelView::OnUpdateResultStatus(CCmdUI*) {}
void CTarnelView::OnUpdateShowBest(CCmdUI*) {}

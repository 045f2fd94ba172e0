// Solver run control: the run commands and the timer loop. (Being written.)
#include "view/TarnelView.h"

void CTarnelView::OnRunArtificialLife() {}
void CTarnelView::OnRunTabuSearch() {}
void CTarnelView::OnRunStop() {}
void CTarnelView::OnShowBest() {}
void CTarnelView::OnInterval(UINT) {}
void CTarnelView::RunDoubleClick() {}
void CTarnelView::RunKey(UINT) {}
void CTarnelView::RunTick(UINT) {}

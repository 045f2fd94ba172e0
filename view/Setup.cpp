// The two problem setup commands. (Being written.)
#include "view/TarnelView.h"

void CTarnelView::OnNewProblem() {}
void CTarnelView::OnChangeStartGoal() {}
void CTarnelView::EndMouseModes() {}

// Road thinning with the mouse. (Being written.)
#include "view/TarnelView.h"

void CTarnelView::ThinningLButtonDown(CPoint) {}
void CTarnelView::ThinningRButtonDown() {}
void CTarnelView::DrawThinningHints(CDC*) {}

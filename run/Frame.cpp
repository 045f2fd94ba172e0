// One frame of the route animation. (Being written.)
#include "view/TarnelView.h"

int CTarnelView::DrawFrame(UINT, const int[30][200], BOOL) { return 0; }

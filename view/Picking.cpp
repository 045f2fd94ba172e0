// Start/goal picking with the mouse. (Being written.)
#include "view/TarnelView.h"

int g_nPickClicks = 0;
int g_nPickCar = 0;

void CTarnelView::PickingLButtonDown(CPoint) {}
void CTarnelView::PickingRButtonDown() {}

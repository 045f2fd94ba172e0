// The view's geometry and its repaint. (Being written.)
#include "view/TarnelView.h"

int CTarnelView::CalcSpacing(int, int, int, int) { return 0; }
void CTarnelView::OnDraw(CDC*) {}
void CTarnelView::HideSplash() {}
CPoint CTarnelView::NodePosition(int x, int y) const
{
    return CPoint(m_nOriginX + x * m_nSpacing, m_nOriginY + y * m_nSpacing);
}

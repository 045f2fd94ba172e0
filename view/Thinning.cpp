// Road thinning with the mouse: a left click removes the road under it unless that leaves a node with
// fewer than two roads or splits the network; a right click asks whether thinning is done.
#include "view/TarnelView.h"

#include "app/TarnelApp.h"

namespace {

int MissingRoads(const CNode& node)
{
    return (node.GetUp() == 0) + (node.GetRight() == 0) + (node.GetDown() == 0) + (node.GetLeft() == 0);
}

} // namespace

void CTarnelView::ThinningLButtonDown(CPoint point)
{
    // A message box takes the capture away, so every click takes it again.
    SetCapture();
    const int s = m_nSpacing;
    int nCount = m_pApp->GetNodeCount();
    if (nCount > kMaxNodes) nCount = kMaxNodes;
    for (int i = 0; i < nCount; ++i) {
        CNode& a = m_nodes[i];
        CPoint p = NodePosition(a.GetX(), a.GetY());
        // Strict on every side: 2 pixels across a road, and neither end point counts as on it.
        BOOL bDown = p.x - 3 < point.x && point.x < p.x + 3 && p.y < point.y && point.y < p.y + s && a.GetDown() != 0;
        BOOL bRight = !bDown && p.y - 3 < point.y && point.y < p.y + 3 && p.x < point.x && point.x < p.x + s &&
                      a.GetRight() != 0;
        if (!bDown && !bRight) continue;

        int nOther = bDown ? a.GetDown() : a.GetRight();
        if (nOther < 1 || nOther > kMaxNodes) return;
        CNode& b = m_nodes[nOther - 1];
        if (MissingRoads(a) >= 2 || MissingRoads(b) >= 2) {
            MessageBox("行き止まりになります", "Korvane", MB_OK);
            SetCapture();
            return;
        }

        int nSavedA = nOther;
        int nSavedB = bDown ? b.GetUp() : b.GetLeft();
        if (bDown) {
            a.SetDown(0);
            b.SetUp(0);
        } else {
            a.SetRight(0);
            b.SetLeft(0);
        }
        if (!CheckNetwork(m_pApp->m_nColumns, m_pApp->m_nRows)) {
            if (bDown) {
                a.SetDown(nSavedA);
                b.SetUp(nSavedB);
            } else {
                a.SetRight(nSavedA);
                b.SetLeft(nSavedB);
            }
            MessageBox("完全に分かれます", "Korvane", MB_OK);
            SetCapture();
            return;
        }

        // The removal shows at once as a red stroke; the next repaint simply leaves the road out.
        CPoint end = bDown ? NodePosition(a.GetX(), a.GetY() + 1) : NodePosition(a.GetX() + 1, a.GetY());
        CPen pen(PS_SOLID, 2, RGB(255, 0, 0));
        CDC* pDC = GetDC();
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->MoveTo(p.x, p.y);
        pDC->LineTo(end.x, end.y);
        pDC->SelectObject(pOldPen);
        ReleaseDC(pDC);
        return;
    }
}

void CTarnelView::ThinningRButtonDown()
{
    if (MessageBox("間引きを終了してもよろしいですか？", "Korvane", MB_YESNO) != IDYES) {
        SetCapture();
        return;
    }
    m_bThinning = 0;
    InvalidateRect(nullptr, TRUE);
    SaveNodeFile();
    OnChangeStartGoal();
}

void CTarnelView::DrawThinningHints(CDC* pDC)
{
    pDC->TextOut(0, 0, "左ｸﾘｯｸ：道の指定");
    pDC->TextOut(0, 20, "右ｸﾘｯｸ：間引き終了");
}

// Start/goal picking with the mouse: clicks on nodes give, by turns, the start and the goal of car 1, 2,
// ... up to 30; a right click, confirmed, ends the picking and writes goal.dat.
#include "view/TarnelView.h"

#include "app/TarnelApp.h"

#include <cstdlib>

int g_nPickClicks = 0;
int g_nPickCar = 0;

namespace {

void DrawPickCircle(CWnd* pWnd, CPoint p, COLORREF color, const CString& strHint)
{
    CPen pen(PS_SOLID, 2, color);
    CDC* pDC = pWnd->GetDC();
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->Ellipse(p.x - 5, p.y - 5, p.x + 5, p.y + 5);
    pDC->SelectObject(pOldPen);
    if (!strHint.IsEmpty()) pDC->TextOut(0, 0, strHint);
    pWnd->ReleaseDC(pDC);
}

} // namespace

void CTarnelView::PickingLButtonDown(CPoint point)
{
    // Every node within reach counts as a click of its own, so at the closest spacing one click can
    // give a start and a goal.
    for (int i = 0; i < kMaxNodes && m_nodes[i].GetNumber() != 0; ++i) {
        CNode& node = m_nodes[i];
        CPoint p = NodePosition(node.GetX(), node.GetY());
        if (std::abs(point.x - p.x) >= 7 || std::abs(point.y - p.y) >= 7) continue;

        int k = g_nPickCar;
        if (k < 0 || k >= kMaxCars) return;
        CString hint;
        if (g_nPickClicks % 2 == 0) {
            node.AddMark(1);
            m_pApp->m_cars[k].start = node.GetNumber();
            hint.Format("%d台目 : ｺﾞｰﾙ地点", k + 1);
            DrawPickCircle(this, p, RGB(255, 0, 0), hint);
        } else {
            node.AddMark(2);
            m_pApp->m_cars[k].goal = node.GetNumber();
            ++g_nPickCar;
            if (k == kMaxCars - 1) {
                DrawPickCircle(this, p, RGB(0, 0, 255), CString());
                MessageBox("ｽﾀｰﾄｺﾞｰﾙ地点の設定を終了します", "Korvane", MB_OK);
                InvalidateRect(nullptr, TRUE);
                m_bPicking = 0;
                SaveGoalFile();
                g_nPickClicks = 0;
                g_nPickCar = 0;
                return;
            }
            hint.Format("%d台目 : ｽﾀｰﾄ地点", k + 2);
            DrawPickCircle(this, p, RGB(0, 0, 255), hint);
        }
        ++g_nPickClicks;
    }
}

void CTarnelView::PickingRButtonDown()
{
    for (const CarTrip& car : m_pApp->m_cars) {
        if (car.start != 0 && car.goal == 0) {
            MessageBox("ｺﾞｰﾙ地点を設定してください", "Korvane", MB_OK);
            SetCapture();
            return;
        }
    }
    if (MessageBox("ｽﾀｰﾄｺﾞｰﾙ地点の設定を終了します", "Korvane", MB_YESNO) != IDYES) {
        SetCapture();
        return;
    }
    InvalidateRect(nullptr, TRUE);
    m_bPicking = 0;
    // With no car given, a goal.dat of an earlier problem stays as it is.
    if (m_pApp->m_cars[0].start != 0) SaveGoalFile();
    g_nPickClicks = 0;
    g_nPickCar = 0;
}

// One frame of the route animation: the information overlay, every car's sprite at its place at this
// moment, and the invalidation of the squares the cars left, drawn straight onto the view's window.
#include "view/TarnelView.h"

#include "app/TarnelApp.h"
#include "res/resource.h"
#include "run/Frame.h"
#include "run/RunState.h"

namespace {

const int kPixelsPerFrame = 9;
const int kSprite = 15;       // the sprite's cell is this square
const int kSpriteHalf = 7;   // from a node to the cell's left and top edges
const int kCellCarsMask = 15;
const int kCellWaiting = 60;
const int kCellWaitingMask = 75;
const int kCellOddSlot = 30; // odd slots use the second pair of cells
const int kBorder = 2;         // the transparent edge of a cell, which a trimmed square may reach into

// Position moved by nOffset pixels from node pFrom toward node pTo, along the one axis they differ in.
CPoint Toward(CPoint pt, const CNode& from, const CNode& to, int nOffset)
{
    if (from.GetX() < to.GetX())
        pt.x += nOffset;
    else if (from.GetX() > to.GetX())
        pt.x -= nOffset;
    else if (from.GetY() < to.GetY())
        pt.y += nOffset;
    else if (from.GetY() > to.GetY())
        pt.y -= nOffset;
    return pt;
}

// Trims an old square against the new square of the same car. The two tests marked in the comments take
// a touching edge as covered.
void TrimAgainstOwn(CRect& o, const CRect& n)
{
    if (o == n) {
        o.SetRectEmpty(); // drawn again in place
    } else if (o.top == n.top) {
        if (n.left < o.left && o.left < n.right)
            o.left = n.right - kBorder;
        else if (n.left <= o.right && o.right <= n.right) // both touching
            o.right = n.left + kBorder;
    } else if (o.left == n.left) {
        if (n.top < o.top && o.top < n.bottom)
            o.top = n.bottom - kBorder;
        else if (n.top < o.bottom && o.bottom < n.bottom)
            o.bottom = n.top + kBorder;
    }
}

// Trims an old square against the new square of another car in the same row or column.
void TrimAgainstOther(CRect& o, const CRect& n)
{
    if (o.top == n.top) {
        if (n.left < o.left) {
            if (o.right < n.right)
                o.SetRectEmpty();
            else if (o.left < n.right)
                o.left = n.right - kBorder;
        } else if (n.left < o.right && o.right < n.right) {
            o.right = n.left + kBorder;
        }
    } else if (o.left == n.left) {
        if (n.top < o.top) {
            if (o.bottom < n.bottom)
                o.SetRectEmpty();
            else if (o.top < n.bottom)
                o.top = n.bottom - kBorder;
        } else if (n.top < o.bottom && o.bottom < n.bottom) {
            o.bottom = n.top + kBorder;
        }
    }
}

} // namespace

CRect SquareLeftBehind(const CRect& rcOld, int nCar, const CRect (&rcNew)[kRouteCars], bool bAfterRepaint)
{
    CRect o = rcOld;
    if (bAfterRepaint) return o;
    TrimAgainstOwn(o, rcNew[nCar]);
    for (int j = 0; j < kRouteCars; ++j) {
        if (j != nCar) TrimAgainstOther(o, rcNew[j]);
    }
    return o;
}

int CTarnelView::DrawFrame(UINT nFrame, const int route[kRouteCars][kRouteSteps], BOOL bBestOverlay)
{
    // A spacing of 0 (a window too small for the grid) would make no frames per step: one is taken then,
    // so each frame shows one step with every node on the same point.
    int nPerStep = m_nSpacing / kPixelsPerFrame;
    if (nPerStep < 1) nPerStep = 1;
    UINT nIndex = nFrame > 0 ? nFrame - 1 : 0;
    UINT nStepOfFrame = nIndex / static_cast<UINT>(nPerStep);
    int nSub = static_cast<int>(nIndex % static_cast<UINT>(nPerStep));
    // A spacing that shrinks during a replay can carry the frame past the rows' end; the last step is
    // shown then, and the caller ends the replay.
    int nStep = nStepOfFrame > static_cast<UINT>(kRouteSteps - 1) ? kRouteSteps - 1 : static_cast<int>(nStepOfFrame);

    CDC* pDC = GetDC();
    const int nCars = m_pApp->GetCarCount();

    if (m_pApp->m_bShowInfo) {
        // Steps travelled by all cars together: a car adds one for every node after its start.
        int nTravelled = 0;
        for (int i = 0; i < kRouteCars; ++i) {
            for (int t = 0; t <= nStep; ++t) {
                if (route[i][t] != 0) ++nTravelled;
            }
        }
        nTravelled -= nCars;

        CString lines[8];
        int nLines;
        if (bBestOverlay) {
            lines[0] = "-*-最良解表示-*-";
            lines[1].Format("%d 世代", m_pApp->m_nBestGeneration);
            lines[2].Format("車の台数：%d台", nCars);
            lines[3].Format("時間：%d／%d", nStep, g_nLastStep);
            lines[4].Format("総時間：%d／%d", nTravelled, m_pApp->m_nShortestTotal);
            lines[5] = "ﾀﾞﾌﾞﾙｸﾘｯｸ：";
            lines[6] = "   最良解表示終了";
            nLines = 7;
        } else {
            lines[0].Format("%d 世代目(%d ～ %d)", g_nGeneration, g_nRangeStart, m_pApp->m_nComparisons);
            lines[1].Format("車の台数：%d台", nCars);
            lines[2].Format("時間：%d／%d", nStep, g_nLastStep);
            lines[3].Format("総時間：%d／%d", nTravelled, g_nTotalTime);
            lines[4].Format("最良解：%d 世代", m_pApp->m_nBestGeneration);
            lines[5].Format("最短総時間：%d", m_pApp->m_nShortestTotal);
            lines[6].Format("平均総時間：%d", m_pApp->m_nAverageTotal);
            lines[7] = "ﾀﾞﾌﾞﾙｸﾘｯｸ：次へ";
            nLines = 8;
        }
        for (int k = 0; k < nLines; ++k) pDC->TextOut(0, 20 * k, lines[k]);
        g_bOverlayShown = 1;
    } else if (g_bOverlayShown) {
        // The overlay was switched off: one repaint wipes its text.
        Invalidate(TRUE);
        g_bOverlayShown = 0;
    }

    CBitmap bmpCars;
    bmpCars.LoadBitmap(IDB_CARS);
    CDC dcMem;
    dcMem.CreateCompatibleDC(pDC);
    CBitmap* pOldBitmap = dcMem.SelectObject(&bmpCars);

    // Route entries come from another program: only a number of a node of the current grid is looked up.
    const int nNodes = m_pApp->GetNodeCount() < kMaxNodes ? m_pApp->GetNodeCount() : kMaxNodes;
    auto nodeOf = [&](int nNumber) -> const CNode* {
        if (nNumber < 1 || nNumber > nNodes || m_nodes[nNumber - 1].GetNumber() == 0) return nullptr;
        return &m_nodes[nNumber - 1];
    };
    auto entry = [&](int i, int t) { return t >= 0 && t < kRouteSteps ? route[i][t] : 0; };

    CRect rcNew[kRouteCars];
    for (int i = 0; i < kRouteCars; ++i) {
        rcNew[i].SetRectEmpty();
        const int cur = route[i][nStep];
        const int next = entry(i, nStep + 1);
        const int prev = nStep > 0 ? route[i][nStep - 1] : 0;
        if (cur == 0) continue; // an empty slot, or a car that has arrived
        const CNode* pCur = nodeOf(cur);
        if (!pCur) continue;
        CPoint pt = NodePosition(pCur->GetX(), pCur->GetY());
        int nCell, nMask;

        if (next == cur || (nStep > 0 && prev == cur)) {
            // A waiting car creeps along its next road over the whole wait, so it arrives in time.
            int nRunStart = nStep;
            while (nRunStart > 0 && route[i][nRunStart - 1] == cur) --nRunStart;
            int nRunEnd = nStep;
            while (nRunEnd < kRouteSteps - 1 && route[i][nRunEnd + 1] == cur) ++nRunEnd;
            const int nLength = nRunEnd - nRunStart + 1;
            const int nInto = (nStep - nRunStart) * nPerStep + nSub;
            const int after = entry(i, nRunEnd + 1);
            if (after != 0) {
                const CNode* pAfter = nodeOf(after);
                if (!pAfter) continue;
                pt = Toward(pt, *pCur, *pAfter, kPixelsPerFrame * (nInto / nLength));
            }
            nCell = kCellWaiting;
            nMask = kCellWaitingMask;
        } else if (next != 0 || nSub == 0) {
            // A car on its last node is shown there on the first frame of that step only.
            if (next != 0) {
                const CNode* pNext = nodeOf(next);
                if (!pNext) continue;
                pt = Toward(pt, *pCur, *pNext, kPixelsPerFrame * nSub);
            }
            nCell = (i % 2) * kCellOddSlot;
            nMask = nCell + kCellCarsMask;
        } else {
            continue;
        }

        pDC->BitBlt(pt.x - kSpriteHalf, pt.y - kSpriteHalf, kSprite, kSprite, &dcMem, nMask, 0, SRCAND);
        pDC->BitBlt(pt.x - kSpriteHalf, pt.y - kSpriteHalf, kSprite, kSprite, &dcMem, nCell, 0, SRCPAINT);
        rcNew[i] = CRect(pt.x - kSpriteHalf, pt.y - kSpriteHalf, pt.x - kSpriteHalf + kSprite, pt.y - kSpriteHalf + kSprite);
    }

    // The old squares are wiped by the repaint that follows, except where a new sprite now stands; all
    // of them at once, since each call to the system costs more than the drawing it asks for.
    CRect rcLeft[kRouteCars];
    int nLeft = 0;
    for (int i = 0; i < kRouteCars; ++i) {
        // Frame 1 follows a repaint of the whole view, so the old squares go whole.
        const CRect o = SquareLeftBehind(g_rcPrevCar[i], i, rcNew, nFrame <= 1);
        if (!o.IsRectEmpty()) rcLeft[nLeft++] = o;
        g_rcPrevCar[i] = rcNew[i];
    }
    InvalidateRects(rcLeft, nLeft, TRUE);

    dcMem.SelectObject(pOldBitmap);
    ReleaseDC(pDC);
    dcMem.DeleteDC();
    bmpCars.DeleteObject();
    return nStep;
}

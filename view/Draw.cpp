// The view's geometry (the spacing and origin that centre the grid in the client area) and its repaint:
// roads and endpoint marks while a problem is loaded, the start-up banner before.
#include "view/TarnelView.h"

#include "app/TarnelApp.h"
#include "kinds/SolverKinds.h"
#include "res/Version.h"
#include "res/resource.h"

#include <vector>

namespace {

// Cells of the mark bitmap are this wide and high; a mark is centred on its node.
const int kMarkCell = 15;
const int kMarkHalf = 7;

// The part of the banner bitmap that is shown, and where the four credit lines sit relative to it.
const int kBannerWidth = 481;
const int kBannerHeight = 70;
// The banner sits a little above the middle: 120 rather than its own height is taken off.
const int kBannerLift = 120;

struct CreditLine {
    int dx;
    int dy;
    CString strText;
};

// The release's version from res/Version.h, and the solvers that the release has, from their kinds.
CString SolversCredit()
{
    CString text = "解法: ";
    bool bFirst = true;
    for (int k = 0; k < kSolverKindCount; ++k) {
        if (kSolverKinds[k].bTestOnly) continue;
        if (!bFirst) text += " / ";
        text += kSolverKinds[k].pszWord;
        bFirst = false;
    }
    return text;
}

const CreditLine g_credits[] = {
    {90, 80, "渋滞を考慮した最適経路問題"},
    {90, 105, "Korvane Version " KORVANE_VERSION_TEXT},
    {140, 130, SolversCredit()},
    {180, 160, "経路交換: Pelcan.dll"},
};

} // namespace

int CTarnelView::CalcSpacing(int nWidth, int nHeight, int nColumns, int nRows)
{
    // A single node neither shrinks the width nor the height, so no step would ever be the last.
    if (nColumns <= 1 && nRows <= 1) return 0;
    int s = 0;
    for (;;) {
        s += 9;
        int rw = nWidth - (nColumns - 1) * s;
        int rh = nHeight - (nRows - 1) * s;
        if ((rw < rh ? rw : rh) <= 7) break;
    }
    return s - 9;
}

CPoint CTarnelView::NodePosition(int x, int y) const
{
    return CPoint(m_nOriginX + x * m_nSpacing, m_nOriginY + y * m_nSpacing);
}

void CTarnelView::OnDraw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);

    if (IsProblemLoaded()) {
        int nColumns = m_pApp->m_nColumns;
        int nRows = m_pApp->m_nRows;
        int s = CalcSpacing(client.right, client.bottom, nColumns, nRows);
        m_nSpacing = s;
        m_nOriginX = (client.right + (1 - nColumns) * s) / 2 - s;
        m_nOriginY = (client.bottom + (1 - nRows) * s) / 2 - s;

        // A road or mark that lies wholly outside the part being repainted would be clipped away: it is
        // not drawn, which spares the animation most of the repaint that each of its frames asks for. The
        // part is asked for once, as rectangles: a call to the system for each road and mark (RectVisible)
        // costs more than drawing the few that reach into the squares a frame leaves.
        const std::vector<CRect> parts = pDC->GetClipRects();
        // A node's roads and mark lie in a band of rows from its mark's top to the end of its road down.
        // The nodes come row by row, so the parts that meet the band are gathered again only when the row
        // changes, and each road and mark is tested against those few.
        const int nBandBelow = (s > kMarkHalf ? s : kMarkHalf) + 1;
        std::vector<CRect> band;
        bool bBand = false;
        int nBandY = 0;
        auto gatherBand = [&](int y) {
            if (bBand && y == nBandY) return;
            band.clear();
            for (const CRect& part : parts) {
                if (y - kMarkHalf < part.bottom && part.top < y + nBandBelow) band.push_back(part);
            }
            bBand = true;
            nBandY = y;
        };
        auto reaches = [&](int nLeft, int nTop, int nRight, int nBottom) {
            for (const CRect& part : band) {
                if (nLeft < part.right && part.left < nRight && nTop < part.bottom && part.top < nBottom) return true;
            }
            return false;
        };

        // The roads go to the system together, in as few calls as the marks allow: a mark is drawn over
        // the roads before it, whose ends its ring covers, so they are drawn first.
        std::vector<CPoint> roads;
        std::vector<DWORD> roadPoints;
        auto drawRoads = [&] {
            if (roads.empty()) return;
            roadPoints.assign(roads.size() / 2, 2);
            pDC->PolyPolyline(roads.data(), roadPoints.data(), static_cast<int>(roadPoints.size()));
            roads.clear();
        };

        for (int i = 0; i < nRows; ++i) {
            for (int j = 0; j < nColumns; ++j) {
                int index = nColumns * i + j;
                if (index >= kMaxNodes) break;
                const CNode& node = m_nodes[index];
                // The node's own column and row place it, whatever its slot in the table.
                CPoint p = NodePosition(node.GetX(), node.GetY());
                gatherBand(p.y);
                if (band.empty()) continue;
                // A line of the default pen covers its start and the pixels up to its end.
                if (node.GetRight() != 0) {
                    int nEnd = NodePosition(node.GetX() + 1, node.GetY()).x;
                    if (reaches(p.x < nEnd ? p.x : nEnd, p.y, (p.x < nEnd ? nEnd : p.x) + 1, p.y + 1)) {
                        roads.push_back(p);
                        roads.push_back(CPoint(nEnd, p.y));
                    }
                }
                if (node.GetDown() != 0) {
                    int nEnd = NodePosition(node.GetX(), node.GetY() + 1).y;
                    if (reaches(p.x, p.y < nEnd ? p.y : nEnd, p.x + 1, (p.y < nEnd ? nEnd : p.y) + 1)) {
                        roads.push_back(p);
                        roads.push_back(CPoint(p.x, nEnd));
                    }
                }
                // After the node's own roads, so the ring covers their ends.
                int m = node.GetMark();
                if (m && reaches(p.x - kMarkHalf, p.y - kMarkHalf, p.x - kMarkHalf + kMarkCell, p.y - kMarkHalf + kMarkCell)) {
                    drawRoads();
                    // Straight from the resource: a bitmap and a memory context for the few marks that a
                    // frame's squares meet would cost more to make and free than the blits.
                    pDC->BitBltResource(p.x - kMarkHalf, p.y - kMarkHalf, kMarkCell, kMarkCell, IDB_MARKS, 30 * m - 30, 0, SRCAND);
                    pDC->BitBltResource(p.x - kMarkHalf, p.y - kMarkHalf, kMarkCell, kMarkCell, IDB_MARKS, 30 * m - 15, 0, SRCPAINT);
                }
            }
        }

        drawRoads();

        if (m_bThinning) DrawThinningHints(pDC);
    } else if (m_bSplash) {
        int x = (client.Width() - kBannerWidth) / 2;
        int y = (client.Height() - kBannerLift) / 2;
        CBitmap banner;
        banner.LoadBitmap(IDB_BANNER);
        CDC memDC;
        memDC.CreateCompatibleDC(pDC);
        CBitmap* pOldBitmap = memDC.SelectObject(&banner);
        pDC->BitBlt(x, y, kBannerWidth, kBannerHeight, &memDC, 0, 0, SRCCOPY);
        memDC.SelectObject(pOldBitmap);
        memDC.DeleteDC();
        banner.DeleteObject();
        for (const CreditLine& line : g_credits) pDC->TextOut(x + line.dx, y + line.dy, line.strText);
    }
}

void CTarnelView::HideSplash()
{
    if (!m_bSplash) return;
    m_bSplash = 0;
    InvalidateRect(nullptr, TRUE);
}

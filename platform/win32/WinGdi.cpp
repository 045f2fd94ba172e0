// Pens, bitmaps and device contexts on GDI. A context remembers what it held before the program selected
// its own pen or bitmap and puts that back when the program deselects it, when the context goes, and when
// a selected object is freed, so that no handle is ever freed while selected.
#include "WinPrivate.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

struct DcState {
    CDC* pDC = nullptr;
    bool bMemory = false; // made by CreateCompatibleDC, so ours to delete
    CPen* pPen = nullptr;
    HGDIOBJ hOriginalPen = nullptr;
    CBitmap* pBitmap = nullptr;
    HGDIOBJ hOriginalBitmap = nullptr;
};

std::vector<DcState*> g_states; // of every context alive

DcState* S(CDC* pDC)
{
    if (!pDC->m_pState) {
        auto* s = new DcState;
        s->pDC = pDC;
        pDC->m_pState = s;
        g_states.push_back(s);
    }
    return static_cast<DcState*>(pDC->m_pState);
}

void RestorePen(DcState* s)
{
    if (!s->pPen) return;
    if (s->pDC->m_hDC) SelectObject(static_cast<HDC>(s->pDC->m_hDC), s->hOriginalPen);
    s->pPen = nullptr;
    s->hOriginalPen = nullptr;
}

void RestoreBitmap(DcState* s)
{
    if (!s->pBitmap) return;
    if (s->pDC->m_hDC) SelectObject(static_cast<HDC>(s->pDC->m_hDC), s->hOriginalBitmap);
    s->pBitmap = nullptr;
    s->hOriginalBitmap = nullptr;
}

HDC D(const CDC* pDC) { return static_cast<HDC>(pDC->m_hDC); }

} // namespace

namespace win32 {

void ReleaseSelections(CDC* pDC)
{
    if (!pDC->m_pState) return;
    RestorePen(S(pDC));
    RestoreBitmap(S(pDC));
}

} // namespace win32

// ---- pens and bitmaps ----

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject) return FALSE;
    for (DcState* s : g_states) {
        if (s->pPen && static_cast<CGdiObject*>(s->pPen) == this) RestorePen(s);
        if (s->pBitmap && static_cast<CGdiObject*>(s->pBitmap) == this) RestoreBitmap(s);
    }
    BOOL deleted = ::DeleteObject(static_cast<HGDIOBJ>(m_hObject));
    m_hObject = nullptr;
    return deleted;
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    DeleteObject();
    m_hObject = ::CreatePen(nPenStyle, nWidth, crColor);
    return m_hObject ? TRUE : FALSE;
}

namespace {

// A bitmap resource as it lies in the program: its header and colours, and its bits.
struct ResourceDib {
    const BITMAPINFO* pInfo = nullptr;
    const BYTE* pBits = nullptr;
    size_t nBits = 0;
};

// An uncompressed bitmap resource of 4 bits a pixel or more, whole; false for any other. A monochrome
// bitmap of the screen's format takes the context's colours, which the resource's own table would not:
// those are left to LoadBitmapW, as are compressed and older formats.
bool FindResourceDib(UINT nIDResource, ResourceDib& dib)
{
    HINSTANCE hInstance = win32::Instance();
    HRSRC hInfo = FindResourceW(hInstance, MAKEINTRESOURCEW(nIDResource), MAKEINTRESOURCEW(2)); // RT_BITMAP
    HGLOBAL hData = hInfo ? LoadResource(hInstance, hInfo) : nullptr;
    const auto* pInfo = hData ? static_cast<const BITMAPINFO*>(LockResource(hData)) : nullptr;
    const DWORD nSize = hInfo ? SizeofResource(hInstance, hInfo) : 0;
    if (!pInfo || nSize < sizeof(BITMAPINFOHEADER)) return false;
    const BITMAPINFOHEADER& header = pInfo->bmiHeader;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biCompression != BI_RGB || header.biBitCount < 4 ||
        header.biPlanes != 1 || header.biWidth <= 0 || header.biHeight == 0)
        return false;
    const DWORD nColours = header.biClrUsed ? header.biClrUsed : (header.biBitCount <= 8 ? 1u << header.biBitCount : 0u);
    const size_t nOffset = header.biSize + nColours * sizeof(RGBQUAD);
    const size_t nStride = (static_cast<size_t>(header.biWidth) * header.biBitCount + 31) / 32 * 4;
    const size_t nBits = nStride * static_cast<size_t>(header.biHeight < 0 ? -header.biHeight : header.biHeight);
    if (nOffset + nBits > nSize) return false;
    dib.pInfo = pInfo;
    dib.pBits = reinterpret_cast<const BYTE*>(pInfo) + nOffset;
    dib.nBits = nBits;
    return true;
}

// A section of the resource's own format with its bits; nullptr for a resource that FindResourceDib
// refuses. LoadBitmapW makes a bitmap of the screen's format from the same bits, which blits to the same
// pixels (the draw bench's bitmaps of the client area agree byte for byte), but it takes several times as
// long, and the animation loads its bitmaps in every frame.
HBITMAP SectionOfResource(UINT nIDResource)
{
    ResourceDib dib;
    if (!FindResourceDib(nIDResource, dib)) return nullptr;
    void* pBits = nullptr;
    HBITMAP hBitmap = CreateDIBSection(nullptr, dib.pInfo, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (!hBitmap) return nullptr;
    std::memcpy(pBits, dib.pBits, dib.nBits);
    return hBitmap;
}

} // namespace

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    DeleteObject();
    m_hObject = SectionOfResource(nIDResource);
    if (!m_hObject) m_hObject = LoadBitmapW(win32::Instance(), MAKEINTRESOURCEW(nIDResource));
    return m_hObject ? TRUE : FALSE;
}

// ---- contexts ----

CDC::~CDC()
{
    if (m_pState) {
        DcState* s = S(this);
        RestorePen(s);
        RestoreBitmap(s);
        if (s->bMemory && m_hDC) ::DeleteDC(D(this));
        g_states.erase(std::remove(g_states.begin(), g_states.end(), s), g_states.end());
        delete s;
        m_pState = nullptr;
    }
    m_hDC = nullptr;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    if (m_hDC) {
        win32::ReleaseSelections(this);
        if (S(this)->bMemory) ::DeleteDC(D(this));
        m_hDC = nullptr;
    }
    HDC hdc = ::CreateCompatibleDC(pDC ? D(pDC) : nullptr);
    if (!hdc) return FALSE;
    m_hDC = hdc;
    S(this)->bMemory = true;
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC || !m_pState || !S(this)->bMemory) return FALSE;
    win32::ReleaseSelections(this);
    BOOL deleted = ::DeleteDC(D(this));
    m_hDC = nullptr;
    S(this)->bMemory = false;
    return deleted;
}

CPen* CDC::SelectObject(CPen* pPen)
{
    if (!m_hDC) return nullptr;
    DcState* s = S(this);
    CPen* pOld = s->pPen;
    if (!pPen || !pPen->m_hObject) {
        RestorePen(s);
        return pOld;
    }
    HGDIOBJ hPrevious = ::SelectObject(D(this), static_cast<HGDIOBJ>(pPen->m_hObject));
    if (!hPrevious) return nullptr;
    if (!s->pPen) s->hOriginalPen = hPrevious;
    s->pPen = pPen;
    return pOld;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    if (!m_hDC) return nullptr;
    DcState* s = S(this);
    CBitmap* pOld = s->pBitmap;
    if (!pBitmap || !pBitmap->m_hObject) {
        RestoreBitmap(s);
        return pOld;
    }
    HGDIOBJ hPrevious = ::SelectObject(D(this), static_cast<HGDIOBJ>(pBitmap->m_hObject));
    if (!hPrevious) return nullptr;
    if (!s->pBitmap) s->hOriginalBitmap = hPrevious;
    s->pBitmap = pBitmap;
    return pOld;
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT old{0, 0};
    if (m_hDC) MoveToEx(D(this), x, y, &old);
    return CPoint(old.x, old.y);
}

BOOL CDC::LineTo(int x, int y) { return m_hDC && ::LineTo(D(this), x, y) ? TRUE : FALSE; }

BOOL CDC::PolyPolyline(const CPoint* pPoints, const DWORD* pCounts, int nCount)
{
    if (!m_hDC || nCount <= 0) return FALSE;
    size_t nPoints = 0;
    for (int i = 0; i < nCount; ++i) nPoints += pCounts[i];
    std::vector<POINT> points(nPoints);
    for (size_t k = 0; k < nPoints; ++k) points[k] = POINT{pPoints[k].x, pPoints[k].y};
    return ::PolyPolyline(D(this), points.data(), pCounts, static_cast<DWORD>(nCount)) ? TRUE : FALSE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2) { return m_hDC && ::Ellipse(D(this), x1, y1, x2, y2) ? TRUE : FALSE; }

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    if (!m_hDC) return FALSE;
    return ::BitBlt(D(this), x, y, nWidth, nHeight, pSrcDC ? D(pSrcDC) : nullptr, xSrc, ySrc, dwRop) ? TRUE : FALSE;
}

BOOL CDC::BitBltResource(int x, int y, int nWidth, int nHeight, UINT nIDResource, int xSrc, int ySrc, DWORD dwRop)
{
    ResourceDib dib;
    if (!m_hDC || !FindResourceDib(nIDResource, dib)) return FALSE;
    // The rows of a bottom-up bitmap are counted from its bottom here.
    const LONG nRows = dib.pInfo->bmiHeader.biHeight;
    const int yDib = nRows > 0 ? static_cast<int>(nRows) - ySrc - nHeight : ySrc;
    const int nDone = ::StretchDIBits(D(this), x, y, nWidth, nHeight, xSrc, yDib, nWidth, nHeight, dib.pBits, dib.pInfo,
                                      DIB_RGB_COLORS, dwRop);
    return nDone != 0 && nDone != static_cast<int>(GDI_ERROR) ? TRUE : FALSE;
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    if (!m_hDC) return FALSE;
    std::wstring text = Utf8ToWide(str);
    return TextOutW(D(this), x, y, text.c_str(), static_cast<int>(text.size())) ? TRUE : FALSE;
}

BOOL CDC::RectVisible(const CRect& rect) const
{
    RECT rc{rect.left, rect.top, rect.right, rect.bottom};
    return m_hDC && ::RectVisible(D(this), &rc) ? TRUE : FALSE;
}

std::vector<CRect> CDC::GetClipRects() const
{
    std::vector<CRect> rects;
    if (!m_hDC) return rects;
    HDC hdc = D(this);
    // The system's part (the visible part of the window; in a repaint what is being repainted) comes in
    // screen coordinates; a clip region of the program's own would narrow it.
    HRGN hReach = CreateRectRgn(0, 0, 0, 0);
    bool bTold = false;
    if (hReach && GetRandomRgn(hdc, hReach, SYSRGN) == 1) {
        POINT origin{0, 0};
        GetDCOrgEx(hdc, &origin);
        OffsetRgn(hReach, -origin.x, -origin.y);
        if (HRGN hClip = CreateRectRgn(0, 0, 0, 0)) {
            if (GetClipRgn(hdc, hClip) == 1) CombineRgn(hReach, hReach, hClip, RGN_AND);
            ::DeleteObject(hClip);
        }
        const DWORD nSize = GetRegionData(hReach, 0, nullptr);
        std::vector<DWORD> data((nSize + sizeof(DWORD) - 1) / sizeof(DWORD));
        auto* pData = reinterpret_cast<RGNDATA*>(data.data());
        if (nSize >= sizeof(RGNDATAHEADER) && GetRegionData(hReach, nSize, pData) == nSize) {
            const RECT* pRects = reinterpret_cast<const RECT*>(pData->Buffer);
            for (DWORD i = 0; i < pData->rdh.nCount; ++i)
                rects.emplace_back(pRects[i].left, pRects[i].top, pRects[i].right, pRects[i].bottom);
            bTold = true;
        }
    }
    if (hReach) ::DeleteObject(hReach);
    if (!bTold) {
        RECT box;
        const int nKind = ::GetClipBox(hdc, &box);
        if (nKind == SIMPLEREGION || nKind == COMPLEXREGION) rects.emplace_back(box.left, box.top, box.right, box.bottom);
    }
    return rects;
}

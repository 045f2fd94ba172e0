// Points, rectangles, pens, bitmaps and device contexts of the window layer.
//
// Objects are created where they are used and freed before the handler returns: a CPen or CBitmap frees its
// handle in its destructor (or DeleteObject), a memory CDC in its destructor (or DeleteDC). The Win32
// implementation wraps GDI; the recording fake logs every drawing call (platform/fake/Fake.h). All of it
// is for the user-interface thread only.
//
// Three kinds of context, and who owns each: the repaint's, which OnDraw is given and the layer owns; a
// window's, from CWnd::GetDC, which the caller owns until CWnd::ReleaseDC takes it back (never deleted
// by the caller); and a memory context, a CDC of the caller's own made by CreateCompatibleDC. The first
// two draw in the window's client coordinates. A context puts back its own pen and bitmap when it goes
// (at the repaint's end, in ReleaseDC, in DeleteDC or the destructor): the program's objects may be freed
// after that. While the context lives on, the program deselects its objects (selects back what
// SelectObject returned) before it frees them: on Win32 freeing a selected one puts the context's own
// back first, but the fake keeps the selection and would read the freed object at the next drawing call.
//
// Defined by each implementation (win32/WinGdi.cpp, fake/FakeGdi.cpp): every member of CGdiObject, CPen,
// CBitmap and CDC not defined inline here; platform/core defines nothing of this file.
#ifndef PLATFORM_GDI_H
#define PLATFORM_GDI_H

#include "Types.h"
#include "base/String.h"

#include <vector>

class CWnd;

struct CPoint {
    int x = 0;
    int y = 0;
    CPoint() = default;
    CPoint(int initX, int initY) : x(initX), y(initY) {}
    friend bool operator==(const CPoint& a, const CPoint& b) { return a.x == b.x && a.y == b.y; }
};

struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    CRect() = default;
    CRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    // Empty like the platform's: no area.
    BOOL IsRectEmpty() const { return (right <= left || bottom <= top) ? TRUE : FALSE; }
    void SetRectEmpty() { left = top = right = bottom = 0; }
    BOOL EqualRect(const CRect& o) const { return *this == o ? TRUE : FALSE; }
    friend bool operator==(const CRect& a, const CRect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
    friend bool operator!=(const CRect& a, const CRect& b) { return !(a == b); }
};

// Base of pens and bitmaps: owns one platform handle, freed by DeleteObject (FALSE when there is none) or
// the destructor.
class CGdiObject {
public:
    CGdiObject() = default;
    virtual ~CGdiObject();
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    BOOL DeleteObject();
    void* m_hObject = nullptr;
};

// CreatePen frees the handle it held first; FALSE when the system makes none.
class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
};

class CBitmap : public CGdiObject {
public:
    // Loads a bitmap resource of the program (freeing the handle held first); FALSE on Win32 when there is
    // no such resource.
    BOOL LoadBitmap(UINT nIDResource);
};

class CDC {
public:
    CDC() = default;
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // A memory context compatible with pDC, for selecting a bitmap into and blitting from. This CDC owns it
    // until DeleteDC or the destructor; DeleteDC is FALSE for any other context.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();

    // Selects the program's pen or bitmap, which MUST outlive the selection, and returns the program's one
    // selected before: nullptr when the context had its own. Selecting back what it returned (nullptr
    // included) puts back what was there.
    CPen* SelectObject(CPen* pPen);
    CBitmap* SelectObject(CBitmap* pBitmap);

    // Drawing. Lines and outlines use the selected pen (the context's own: black, one pixel wide). On Win32
    // each is FALSE and draws nothing on a CDC without a platform context.

    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    // nCount polylines in one call, pCounts[i] points each, one after another in pPoints: the same pixels
    // as a MoveTo to the first point of each and a LineTo to each further one, but the current position
    // is neither used nor moved.
    BOOL PolyPolyline(const CPoint* pPoints, const DWORD* pCounts, int nCount);
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    // As BitBlt from a memory context that holds the program's bitmap resource nIDResource (loaded with
    // CBitmap::LoadBitmap), but straight from the resource: no bitmap and no context are made and freed,
    // which for the few blits of a repaint costs more than the blits. For an uncompressed resource of 4
    // bits a pixel or more; FALSE, drawing nothing, for any other and for a missing one.
    BOOL BitBltResource(int x, int y, int nWidth, int nHeight, UINT nIDResource, int xSrc, int ySrc, DWORD dwRop);
    BOOL TextOut(int x, int y, const CString& str);
    // Of a repaint's or a window's context: whether drawing can reach any of the rectangle now. During a
    // repaint only the part of the window being repainted can be reached, otherwise the whole client area.
    BOOL RectVisible(const CRect& rect) const;
    // The same part as rectangles in client coordinates, asked of the system once: a repaint that would ask
    // RectVisible of many things tests them against these itself (RectVisible is TRUE exactly for a
    // rectangle that meets one of them). None when nothing can be reached, and on a CDC without a platform
    // context. Should the system not give the part's rectangles, the one rectangle around them.
    std::vector<CRect> GetClipRects() const;

    void* m_hDC = nullptr;   // the platform's context
    void* m_pState = nullptr; // the implementation's bookkeeping
};

#endif

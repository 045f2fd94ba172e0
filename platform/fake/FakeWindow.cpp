// The windows of the recording fake: their records, creation, sizing and destruction, the wait cursor,
// the CWnd members, the status bar, the view and the frame.
#include "FakePrivate.h"

#include <memory>

namespace fake {

namespace {
std::vector<std::unique_ptr<FakeWnd>> g_windows; // every window ever made, for the process's lifetime
}

FakeWnd* NewWnd(CWnd* owner, WndKind kind, FakeWnd* parent)
{
    g_windows.push_back(std::make_unique<FakeWnd>());
    FakeWnd* w = g_windows.back().get();
    w->owner = owner;
    w->kind = kind;
    w->parent = parent;
    if (parent) parent->children.push_back(w);
    if (owner) owner->m_hWnd = w;
    return w;
}

FakeWnd* FindControl(FakeWnd* dlg, int id)
{
    if (!dlg) return nullptr;
    for (FakeWnd* c : dlg->children)
        if (c->kind == WndKind::Control && c->id == id && !c->destroyed) return c;
    return nullptr;
}

FakeWnd* EnsureControl(FakeWnd* dlg, int id, ControlKind kind)
{
    FakeWnd* c = FindControl(dlg, id);
    if (!c) {
        c = NewWnd(nullptr, WndKind::Control, dlg);
        c->id = id;
        c->control = kind;
        c->visible = true;
    }
    return c;
}

CRect WindowRect(const CWnd* pWnd)
{
    FakeWnd* w = W(pWnd);
    return w ? w->rect : CRect();
}

void ClientSize(const FakeWnd* w, int& cx, int& cy)
{
    const Recorder& r = Rec();
    cx = r.clientWidth;
    cy = r.clientHeight;
    if (w && w->kind == WndKind::View && w->parent) {
        for (FakeWnd* c : w->parent->children)
            if (c->kind == WndKind::StatusBar && c->visible && !c->destroyed) cy -= r.statusBarHeight;
    } else if (w && w->kind == WndKind::StatusBar) {
        cy = r.statusBarHeight;
    }
}

void SetSize(FakeWnd* w, SizeState to)
{
    if (w->size == to) return;
    w->size = to;
    if (w->kind == WndKind::Frame && to == SizeState::Maximized) w->rect = Rec().workArea;
    if (w->kind == WndKind::Frame && to == SizeState::Normal) w->rect = Rec().restoredFrame;
    int cx, cy;
    ClientSize(w, cx, cy);
    UINT type = to == SizeState::Maximized ? SIZE_MAXIMIZED : (to == SizeState::Minimized ? SIZE_MINIMIZED : SIZE_RESTORED);
    if (to == SizeState::Minimized) cx = cy = 0;
    CWnd* owner = w->owner;
    Deliver([&] { owner->OnSize(type, cx, cy); });
}

void Destroy(FakeWnd* w)
{
    if (!w || w->destroyed) return;
    CWnd* owner = w->owner;
    if (owner) Deliver([&] { owner->OnDestroy(); });
    std::vector<FakeWnd*> children = w->children;
    for (FakeWnd* c : children) Destroy(c);
    w->destroyed = true;
    w->visible = false;
    if (owner) {
        owner->m_hWnd = nullptr;
        w->owner = nullptr;
        Deliver([&] { owner->PostNcDestroy(); });
    }
}

} // namespace fake

using namespace fake;

// ---- the wait cursor ----

void CCmdTarget::BeginWaitCursor()
{
    ++Rec().waitCursor;
    Rec().cursorLog.push_back("begin");
}

void CCmdTarget::EndWaitCursor()
{
    --Rec().waitCursor;
    Rec().cursorLog.push_back("end");
}

// ---- windows ----

CWnd::~CWnd()
{
    if (FakeWnd* w = W(this)) {
        if (w->owner == this) w->owner = nullptr;
    }
    if (Rec().capture == this) Rec().capture = nullptr;
}

void CWnd::SetWindowText(const char* pszText)
{
    FakeWnd* w = W(this);
    if (!w) return;
    w->text = pszText ? pszText : "";
    if (w->kind == WndKind::Frame) Rec().frameTitles.push_back(w->text);
}

int CWnd::GetWindowText(CString& rString) const
{
    FakeWnd* w = W(this);
    rString = w ? CString(w->text) : CString();
    return rString.GetLength();
}

void CWnd::Invalidate(BOOL bErase) { Rec().invalidations.push_back({true, CRect(), bErase, ++Rec().invalidationCalls}); }

void CWnd::InvalidateRect(const CRect* pRect, BOOL bErase)
{
    Rec().invalidations.push_back({pRect == nullptr, pRect ? *pRect : CRect(), bErase, ++Rec().invalidationCalls});
}

void CWnd::InvalidateRects(const CRect* pRects, int nCount, BOOL bErase)
{
    if (nCount <= 0) return;
    const int nCall = ++Rec().invalidationCalls;
    for (int i = 0; i < nCount; ++i) Rec().invalidations.push_back({false, pRects[i], bErase, nCall});
}

void CWnd::UpdateWindow() {}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    FakeWnd* w = W(this);
    if (!w) return FALSE;
    BOOL wasVisible = w->visible;
    w->visible = nCmdShow != SW_HIDE;
    if (w->kind != WndKind::Frame) return wasVisible;
    SizeState to = w->size;
    switch (nCmdShow) {
    case SW_HIDE: break;
    case SW_SHOWMAXIMIZED: to = SizeState::Maximized; Rec().shows.push_back("maximized"); break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED: to = SizeState::Minimized; Rec().shows.push_back("minimized"); break;
    case SW_RESTORE:
    case SW_SHOWNORMAL: to = SizeState::Normal; Rec().shows.push_back("normal"); break;
    default:
        if (to == SizeState::Hidden) to = SizeState::Normal;
        Rec().shows.push_back("show");
        break;
    }
    SetSize(w, to);
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const { return W(this) && W(this)->visible; }

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    FakeWnd* w = W(this);
    if (!w) return FALSE;
    BOOL wasDisabled = !w->enabled;
    w->enabled = bEnable != FALSE;
    return wasDisabled;
}

BOOL CWnd::IsWindowEnabled() const { return W(this) && W(this)->enabled; }

void CWnd::GetClientRect(CRect* pRect) const
{
    int cx, cy;
    ClientSize(W(this), cx, cy);
    *pRect = CRect(0, 0, cx, cy);
}

void CWnd::GetWindowRect(CRect* pRect) const { *pRect = fake::WindowRect(this); }

BOOL CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL)
{
    FakeWnd* w = W(this);
    if (!w) return FALSE;
    w->rect = CRect(x, y, x + nWidth, y + nHeight);
    return TRUE;
}

CWnd* CWnd::SetCapture()
{
    CWnd* previous = Rec().capture;
    Rec().capture = this;
    Rec().captureLog.push_back("take");
    return previous;
}

UINT CWnd::SetTimer(UINT nIDEvent, UINT nElapse)
{
    Rec().timerCalls.push_back({true, nIDEvent, nElapse});
    Rec().armedTimers[nIDEvent] = nElapse;
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT nIDEvent)
{
    Rec().timerCalls.push_back({false, nIDEvent, 0});
    return Rec().armedTimers.erase(nIDEvent) ? TRUE : FALSE;
}

CDC* CWnd::GetDC()
{
    auto* pDC = new CDC;
    auto* s = new FakeDC;
    s->window = true;
    CRect client;
    GetClientRect(&client);
    if (!client.IsRectEmpty()) s->clip.push_back(client);
    pDC->m_pState = s;
    ++Rec().liveWindowDCs;
    return pDC;
}

int CWnd::ReleaseDC(CDC* pDC)
{
    if (!pDC) return 0;
    --Rec().liveWindowDCs;
    delete pDC;
    return 1;
}

int CWnd::MessageBox(const char* pszText, const char* pszCaption, UINT nType)
{
    CString caption = pszCaption ? CString(pszCaption) : AppName();
    return ShowBox(pszText, caption, nType);
}

BOOL CWnd::DestroyWindow()
{
    FakeWnd* w = W(this);
    if (!w) return FALSE;
    Destroy(w);
    return TRUE;
}

void CWnd::SetFocusAndSelect()
{
    FakeWnd* w = W(this);
    if (w && w->parent) w->parent->focus = w->id;
}

CWnd* CWnd::GetDlgItem(int nID)
{
    FakeWnd* c = FindControl(W(this), nID);
    if (!c) return nullptr;
    auto& slot = m_items[nID];
    if (!slot) slot = std::make_unique<CWnd>();
    slot->m_hWnd = c;
    return slot.get();
}

intptr_t CWnd::SendDlgItemMessage(int nID, UINT message, uintptr_t wParam, intptr_t lParam)
{
    CWnd* pItem = GetDlgItem(nID);
    return pItem ? pItem->SendMessage(message, wParam, lParam) : 0;
}

intptr_t CWnd::SendMessage(UINT message, uintptr_t wParam, intptr_t lParam)
{
    FakeWnd* c = W(this);
    if (!c) return 0;
    switch (message) {
    case BM_SETCHECK: c->check = static_cast<int>(wParam); return 0;
    case BM_GETCHECK: return c->check;
    case UDM_SETRANGE:
        c->spinUpper = static_cast<short>(LOWORD(lParam));
        c->spinLower = static_cast<short>(HIWORD(lParam));
        return 0;
    case UDM_SETPOS: {
        int old = c->spinPos;
        c->spinPos = static_cast<short>(LOWORD(lParam));
        if (FakeWnd* buddy = FindControl(c->parent, c->buddy)) buddy->text = std::to_string(c->spinPos);
        return old;
    }
    case UDM_GETPOS: return c->spinPos;
    default: return 0;
    }
}

// ---- status bar, view, frame ----

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    FakeWnd* w = NewWnd(this, WndKind::StatusBar, W(pParentWnd));
    w->style = dwStyle;
    w->visible = (dwStyle & WS_VISIBLE) != 0;
    w->id = static_cast<int>(nID);
    w->paneText = AfxLoadString(AFX_IDS_IDLEMESSAGE).str();
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(pParentWnd); pFrame && nID == AFX_IDW_STATUS_BAR)
        pFrame->m_pStatusBar = this;
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT*, int nIDCount) { return nIDCount >= 1; }

BOOL CStatusBar::SetPaneText(int nIndex, const char* pszNewText)
{
    if (nIndex != 0 || !W(this)) return FALSE;
    W(this)->paneText = pszNewText ? pszNewText : "";
    return TRUE;
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    return nIndex == 0 && W(this) ? CString(W(this)->paneText) : CString();
}

BOOL CView::Create(CFrameWnd* pParent)
{
    FakeWnd* w = NewWnd(this, WndKind::View, W(pParent));
    w->visible = true;
    w->style = WS_CHILD | WS_VISIBLE;
    CREATEPARAMS cs;
    cs.style = w->style;
    if (!PreCreateWindow(cs)) return FALSE;
    int result = 0;
    Deliver([&] { result = OnCreate(&cs); });
    return result != -1;
}

BOOL BackendCreateFrame(CFrameWnd* pFrame, const CREATEPARAMS& cs, UINT, const char* pszTitle)
{
    FakeWnd* w = NewWnd(pFrame, WndKind::Frame, nullptr);
    w->style = cs.style;
    w->text = pszTitle ? pszTitle : "";
    CREATEPARAMS params = cs;
    int result = 0;
    Deliver([&] { result = pFrame->OnCreate(&params); });
    if (result == -1) {
        pFrame->m_hWnd = nullptr;
        w->destroyed = true;
        w->owner = nullptr;
        return FALSE;
    }
    return TRUE;
}

void BackendRecalcLayout(CFrameWnd*) {}

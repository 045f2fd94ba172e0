// The recording implementation of the window layer's platform-dependent members (see Fake.h).
#include "Fake.h"

#include "../core/Backend.h"

#include <cstdlib>
#include <functional>
#include <memory>
#include <unistd.h>

namespace fake {

namespace {

// The kind decides how a window behaves below: ShowWindow tracks sizes and SetWindowText logs
// titles for a Frame only, ClientSize has its own heights for a View and a StatusBar, and
// FindControl matches nothing but a Control.
enum class WndKind { Frame, View, StatusBar, Dialog, Control };
// A frame starts Hidden, so its first show is a change of state and delivers OnSize. SW_HIDE does
// not bring it back to Hidden; it only clears the visible flag.
enum class SizeState { Hidden, Normal, Maximized, Minimized };

// The state behind a CWnd's m_hWnd. The owner, parent and children pointers own nothing; g_windows
// owns each record and never drops one. A finished window is only marked destroyed, so pointers to
// it stay valid.
struct FakeWnd {
    CWnd* owner = nullptr;
    WndKind kind = WndKind::Control;
    FakeWnd* parent = nullptr;
    std::vector<FakeWnd*> children;
    std::string text;
    DWORD style = 0;
    bool visible = false;
    bool enabled = true;
    bool destroyed = false;
    SizeState size = SizeState::Hidden;
    // controls
    int id = 0;
    ControlKind control = ControlKind::Static;
    int check = 0;
    // The buddy is the id of a sibling control whose text mirrors spinPos. The lower limit may be
    // greater than the upper one; Dialog::Spin sorts them before use.
    int spinLower = 0, spinUpper = 100, spinPos = 0, buddy = 0;
    // dialogs
    int focus = 0;
    bool ended = false;
    int result = IDCANCEL;
    std::string paneText;
};

// Serves pens and bitmaps alike: CreatePen fills color and width, LoadBitmap fills bitmap and
// bitmapId.
struct FakeGdi {
    bool bitmap = false;
    COLORREF color = 0;
    int width = 1;
    UINT bitmapId = 0;
};

// The state behind a CDC. The inPaint flag is copied into each drawing record, which tells
// painting from drawing on a DC taken with GetDC. The pen and bitmap are borrowed and read at
// drawing time, so they must outlive their selection.
struct FakeDC {
    bool memory = false;
    bool window = false;
    bool inPaint = false;
    bool deleted = false;
    CPen* pen = nullptr;
    CBitmap* bitmap = nullptr;
    CPoint pos;
};

std::unique_ptr<Recorder> g_rec;
// Held through unique_ptr so that the raw pointers in m_hWnd, parent and children survive when the
// vector grows.
std::vector<std::unique_ptr<FakeWnd>> g_windows;
DWORD g_lastError = 0;

FakeWnd* W(const CWnd* pWnd) { return pWnd ? static_cast<FakeWnd*>(pWnd->m_hWnd) : nullptr; }

// Every call of the fake into the program's handlers (input, timers, commands, paint, creation, sizing,
// destruction, dialog init and dialog commands) goes through here, as every message goes through the
// window or dialog procedure on Win32: a file error ends the handler and the framework reports it.
void Deliver(const std::function<void()>& handler)
{
    // Only a CFileException stops here; any other exception goes on to the caller. Results that a
    // handler would have assigned keep the values their callers set beforehand.
    try {
        handler();
    } catch (const CFileException& e) {
        AfxReportFileError(e);
    }
}

// Links the record both ways, to its parent and to its owner. The owner's m_hWnd is set here,
// before any creation handler is delivered, so OnCreate and OnInitDialog can already use their
// window.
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

// Looks at direct children only, in creation order, and skips destroyed ones. A null dialog gives
// null, so callers may pass W() of an object without a window.
FakeWnd* FindControl(FakeWnd* dlg, int id)
{
    if (!dlg) return nullptr;
    for (FakeWnd* c : dlg->children)
        if (c->kind == WndKind::Control && c->id == id && !c->destroyed) return c;
    return nullptr;
}

// The kind counts only when the control is new. If id 7 exists as a Radio, asking for it as an
// Edit returns the Radio unchanged.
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

FakeDC* S(const CDC* pDC) { return static_cast<FakeDC*>(pDC->m_pState); }

FakeGdi* G(const CGdiObject* p) { return p ? static_cast<FakeGdi*>(p->m_hObject) : nullptr; }

// Falls back to a black pen of width 1 when no pen is selected or the selected pen has no object
// behind it, so each line and ellipse is recorded with a definite pen.
void PenOf(const CDC* pDC, COLORREF& color, int& width)
{
    color = RGB(0, 0, 0);
    width = 1;
    if (FakeDC* s = S(pDC); s && s->pen && G(s->pen)) {
        color = G(s->pen)->color;
        width = G(s->pen)->width;
    }
}

// Answers are taken in the order they were queued. With none queued, the box answers itself and is
// counted in unansweredBoxes, so a test can notice a box it did not expect.
int ShowBox(const char* text, const char* caption, UINT type)
{
    Recorder& r = Rec();
    // A message box takes the mouse from whoever held it.
    if (r.capture) {
        r.capture = nullptr;
        r.captureLog.push_back("release");
    }
    int answer;
    if (!r.boxAnswers.empty()) {
        answer = r.boxAnswers.front();
        r.boxAnswers.pop_front();
    } else {
        // The low four bits hold the button set and the icon bits lie above them. MB_YESNO with a
        // question icon is 0x24; masked it is 4, so the answer is IDYES.
        answer = (type & 0xF) == MB_YESNO ? IDYES : IDOK;
        ++r.unansweredBoxes;
    }
    r.boxes.push_back({text ? text : "", caption ? caption : "", type, answer});
    return answer;
}

CString AppName()
{
    // Before an application object exists, the name comes from the title string, which is empty if
    // the recorder has no such string.
    return AfxGetApp() ? AfxGetApp()->GetAppName() : CString(AfxLoadString(AFX_IDS_APP_TITLE));
}

// A view gives up one bar height for each visible status bar of its parent: with a client height
// of 400 and a bar of 20 it gets 380. Hiding the bar gives the space back, as the size is worked
// out anew on each call.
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
    // No change of state means no OnSize. The new state is stored before the handler runs, so a
    // handler that asks for the same state again does not recurse.
    if (w->size == to) return;
    w->size = to;
    int cx, cy;
    ClientSize(w, cx, cy);
    UINT type = to == SizeState::Maximized ? SIZE_MAXIMIZED : (to == SizeState::Minimized ? SIZE_MINIMIZED : SIZE_RESTORED);
    // A minimized window reports a client area of 0 by 0, whatever the recorder's client size is.
    if (to == SizeState::Minimized) cx = cy = 0;
    CWnd* owner = w->owner;
    Deliver([&] { owner->OnSize(type, cx, cy); });
}

// The order matters: OnDestroy runs while the handle and the children still exist, then the
// children go, then the handle is cleared, and PostNcDestroy comes last. A window already marked
// destroyed is left alone, so its handlers do not run again.
void Destroy(FakeWnd* w)
{
    if (!w || w->destroyed) return;
    CWnd* owner = w->owner;
    if (owner) Deliver([&] { owner->OnDestroy(); });
    // Works on a copy, because a handler run for a child may create another window under this one
    // and so move the vector's storage.
    std::vector<FakeWnd*> children = w->children;
    for (FakeWnd* c : children) Destroy(c);
    w->destroyed = true;
    w->visible = false;
    if (owner) {
        // Both links are cut before PostNcDestroy, where an owner may delete itself; nothing
        // touches the owner after that call.
        owner->m_hWnd = nullptr;
        w->owner = nullptr;
        Deliver([&] { owner->PostNcDestroy(); });
    }
}

} // namespace

Recorder& Rec()
{
    // Created on first use, so code that runs before any Reset still has a recorder.
    if (!g_rec) g_rec = std::make_unique<Recorder>();
    return *g_rec;
}

// Replaces the whole recorder, so references taken earlier from Rec() are no longer valid. Window
// records in g_windows stay.
void Reset()
{
    g_rec = std::make_unique<Recorder>();
    g_lastError = 0;
}

void Paint(CView* pView)
{
    // The DC lives on the stack and its destructor frees the state. As it is not a memory DC, it
    // does not touch the count of live GDI objects.
    CDC dc;
    auto* s = new FakeDC;
    s->window = true;
    s->inPaint = true;
    dc.m_pState = s;
    Deliver([&] { pView->OnDraw(&dc); });
}

void LButtonDown(CWnd* pWnd, int x, int y)
{
    Deliver([&] { pWnd->OnLButtonDown(0, CPoint(x, y)); });
}
void RButtonDown(CWnd* pWnd, int x, int y)
{
    Deliver([&] { pWnd->OnRButtonDown(0, CPoint(x, y)); });
}
void LButtonDblClk(CWnd* pWnd, int x, int y)
{
    Deliver([&] { pWnd->OnLButtonDblClk(0, CPoint(x, y)); });
}
void KeyDown(CWnd* pWnd, UINT nChar)
{
    Deliver([&] { pWnd->OnKeyDown(nChar, 1, 0); });
}
void FireTimer(CWnd* pWnd, UINT nIDEvent)
{
    Deliver([&] { pWnd->OnTimer(nIDEvent); });
}

BOOL FireArmedTimer(CWnd* pWnd)
{
    Recorder& r = Rec();
    // Fires the first armed entry and leaves it armed until KillTimer. FireTimer takes the id by
    // value, so the handler may kill or restart its own timer.
    if (r.armedTimers.empty()) return FALSE;
    FireTimer(pWnd, r.armedTimers.begin()->first);
    return TRUE;
}

CommandResult Command(CFrameWnd* pFrame, UINT nID)
{
    // A command that a file error ends was not carried out.
    CommandResult result = CommandResult::Unhandled;
    Deliver([&] { result = AfxRouteCommand(pFrame, nID); });
    return result;
}

void MenuSelect(CFrameWnd* pFrame, UINT nID)
{
    Deliver([&] { pFrame->OnMenuSelect(nID); });
}

// Goes through ShowWindow rather than calling the handler, so the stored state changes too and a
// second Minimize in a row delivers no OnSize.
void Minimize(CFrameWnd* pFrame) { pFrame->ShowWindow(SW_MINIMIZE); }
void Restore(CFrameWnd* pFrame) { pFrame->ShowWindow(SW_RESTORE); }
void Close(CFrameWnd* pFrame)
{
    // Only delivers the request; whether the window is destroyed is up to OnClose.
    Deliver([&] { pFrame->OnClose(); });
}

std::string Title(const CWnd* pWnd)
{
    FakeWnd* w = W(pWnd);
    return w ? w->text : std::string();
}

std::string StatusText(const CFrameWnd* pFrame)
{
    if (!pFrame->m_pStatusBar || !W(pFrame->m_pStatusBar)) return std::string();
    return W(pFrame->m_pStatusBar)->paneText;
}

bool IsMaximized(const CWnd* pWnd) { return W(pWnd) && W(pWnd)->size == SizeState::Maximized; }
bool IsVisible(const CWnd* pWnd) { return W(pWnd) && W(pWnd)->visible; }
DWORD Style(const CWnd* pWnd) { return W(pWnd) ? W(pWnd)->style : 0; }

// Scripts queue up per template: each DoModal of that template uses one, oldest first.
void OnDialog(UINT nIDTemplate, DialogScript script) { Rec().dialogScripts[nIDTemplate].push_back(std::move(script)); }

void AnswerBoxes(std::initializer_list<int> answers)
{
    for (int a : answers) Rec().boxAnswers.push_back(a);
}

void AnswerFileDialog(FileDialogAnswer answer) { Rec().fileAnswers.push_back(std::move(answer)); }

std::vector<DrawOp> Ops(DrawOp::Kind kind)
{
    std::vector<DrawOp> out;
    for (const DrawOp& op : Rec().ops)
        if (op.kind == kind) out.push_back(op);
    return out;
}

// Empties logs only. Queued answers and scripts, armed timers, the capture, the live object
// counts, the mutex names and the lists of shows and directory changes are kept; Reset drops these
// as well.
void ClearLog()
{
    Recorder& r = Rec();
    r.ops.clear();
    r.invalidations.clear();
    r.timerCalls.clear();
    r.captureLog.clear();
    r.cursorLog.clear();
    r.boxes.clear();
    r.sleeps.clear();
    r.shellCalls.clear();
    r.fileDialogs.clear();
    r.dialogsShown.clear();
    r.frameTitles.clear();
}

// ---- the dialog as the script sees it ----

std::string Dialog::Text(int id) const
{
    FakeWnd* c = FindControl(W(m_pDlg), id);
    return c ? c->text : std::string();
}

// Adds an edit control if the template listed none with this id. The dialog gets no command for
// the change.
void Dialog::SetText(int id, const std::string& text) { EnsureControl(W(m_pDlg), id, ControlKind::Edit)->text = text; }

BOOL Dialog::Checked(int id) const
{
    FakeWnd* c = FindControl(W(m_pDlg), id);
    return c && c->check == BST_CHECKED;
}

BOOL Dialog::Enabled(int id) const
{
    FakeWnd* c = FindControl(W(m_pDlg), id);
    // An id without a control counts as enabled, which matches Click: that delivers a command for
    // it too.
    return c ? c->enabled : TRUE;
}

int Dialog::Focus() const { return W(m_pDlg) ? W(m_pDlg)->focus : 0; }

// The check state changes before OnCommand runs, so the handler reads the new state. An id with no
// control still sends its command, so a script can press a button the template leaves out. A radio
// button only sets itself; its siblings are not cleared here. After the dialog has ended, clicks
// do nothing.
void Dialog::Click(int id)
{
    FakeWnd* dlg = W(m_pDlg);
    if (!dlg || dlg->ended) return;
    FakeWnd* c = FindControl(dlg, id);
    if (c && !c->enabled) return; // a greyed control takes no click
    if (c && c->control == ControlKind::Radio) c->check = BST_CHECKED;
    if (c && c->control == ControlKind::Check) c->check = c->check ? BST_UNCHECKED : BST_CHECKED;
    CDialog* pDlg = m_pDlg;
    Deliver([&] { pDlg->OnCommand(static_cast<UINT>(id)); });
}

void Dialog::Spin(int id, int delta)
{
    FakeWnd* dlg = W(m_pDlg);
    FakeWnd* c = FindControl(dlg, id);
    if (!c || !c->enabled) return;
    // Starts from the buddy's text, since the script may have typed a new number there. Text that
    // is not a number counts as 0.
    if (FakeWnd* buddy = FindControl(dlg, c->buddy)) c->spinPos = std::atoi(buddy->text.c_str());
    int lo = c->spinLower < c->spinUpper ? c->spinLower : c->spinUpper;
    int hi = c->spinLower < c->spinUpper ? c->spinUpper : c->spinLower;
    int pos = c->spinPos + delta;
    // Steps past one end land on the other, without carrying the remainder. With limits 1 and 10,
    // position 10 and delta 1 give 11, which becomes 1; position 1 and delta -1 give 0, which
    // becomes 10.
    if (pos > hi) pos = lo;
    if (pos < lo) pos = hi;
    c->spinPos = pos;
    if (FakeWnd* buddy = FindControl(dlg, c->buddy)) buddy->text = std::to_string(pos);
}

int Dialog::SpinPos(int id) const
{
    FakeWnd* c = FindControl(W(m_pDlg), id);
    return c ? c->spinPos : 0;
}
int Dialog::SpinLower(int id) const
{
    FakeWnd* c = FindControl(W(m_pDlg), id);
    return c ? c->spinLower : 0;
}
int Dialog::SpinUpper(int id) const
{
    FakeWnd* c = FindControl(W(m_pDlg), id);
    return c ? c->spinUpper : 0;
}
// A dialog whose window is gone counts as ended, and Result then gives IDCANCEL.
bool Dialog::Ended() const { return !W(m_pDlg) || W(m_pDlg)->ended; }
int Dialog::Result() const { return W(m_pDlg) ? W(m_pDlg)->result : IDCANCEL; }

} // namespace fake

using namespace fake;

// ---- command targets ----

void CCmdTarget::BeginWaitCursor()
{
    // A counter rather than a flag, so nested waits work; it is back at 0 when each begin has had
    // its end.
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
        // The wrappers made by GetDlgItem point at a record without being its owner, hence the
        // test. Clearing the owner keeps a later Destroy from calling handlers on a dead object.
        if (w->owner == this) w->owner = nullptr;
    }
    // The capture is dropped without a "release" entry, as the program did not release it.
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

void CWnd::Invalidate(BOOL bErase) { Rec().invalidations.push_back({true, CRect(), bErase}); }

void CWnd::InvalidateRect(const CRect* pRect, BOOL bErase)
{
    // A null rectangle means the whole window, which the first field records.
    Rec().invalidations.push_back({pRect == nullptr, pRect ? *pRect : CRect(), bErase});
}

void CWnd::UpdateWindow() {}

// Returns whether the window was visible before, not whether the call worked. The visible flag is
// set before SetSize, so OnSize already sees the new visibility.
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
        // A plain show keeps the current size and picks Normal only for a frame never sized. A
        // maximized frame that is hidden and shown again stays maximized and gets no second
        // OnSize.
        if (to == SizeState::Hidden) to = SizeState::Normal;
        Rec().shows.push_back("show");
        break;
    }
    SetSize(w, to);
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const { return W(this) && W(this)->visible; }

// As on Win32, the result tells whether the window was disabled before the call.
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

CWnd* CWnd::SetCapture()
{
    // The previous holder is returned but not told, and the log shows only the "take".
    CWnd* previous = Rec().capture;
    Rec().capture = this;
    Rec().captureLog.push_back("take");
    return previous;
}

UINT CWnd::SetTimer(UINT nIDEvent, UINT nElapse)
{
    Rec().timerCalls.push_back({true, nIDEvent, nElapse});
    // Setting a timer that is already armed replaces its interval; timerCalls keeps both calls.
    Rec().armedTimers[nIDEvent] = nElapse;
    return nIDEvent;
}

BOOL CWnd::KillTimer(UINT nIDEvent)
{
    // Logged even if the timer is not armed; in that case the result is FALSE.
    Rec().timerCalls.push_back({false, nIDEvent, 0});
    return Rec().armedTimers.erase(nIDEvent) ? TRUE : FALSE;
}

// Each DC must go back through ReleaseDC, which deletes it. If liveWindowDCs is above 0 at the
// end, one was not returned.
CDC* CWnd::GetDC()
{
    auto* pDC = new CDC;
    auto* s = new FakeDC;
    s->window = true;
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
    // Focus is kept in the parent as the control's id, where Dialog::Focus reads it. The text
    // selection is not recorded.
    if (w && w->parent) w->parent->focus = w->id;
}

CWnd* CWnd::GetDlgItem(int nID)
{
    FakeWnd* c = FindControl(W(this), nID);
    if (!c) return nullptr;
    // One wrapper per id is kept in m_items, so the pointer stays good for later calls and the
    // caller must not delete it. The handle is set on each call because a dialog shown again has
    // new controls.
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
        // The low word is the upper limit and the high word the lower: 0x0001000A gives 1 to 10.
        // The casts to short keep negative limits, so 0xFFFF becomes -1.
        c->spinUpper = static_cast<short>(LOWORD(lParam));
        c->spinLower = static_cast<short>(HIWORD(lParam));
        return 0;
    // Returns the old position and writes the new one into the buddy's text. The position is
    // stored as given, without being held to the range.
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
    // Only the bar with the standard id becomes the frame's status bar, which is where StatusText
    // looks. The cast gives null for a parent that is not a frame, and the bar is then not
    // registered.
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(pParentWnd); pFrame && nID == AFX_IDW_STATUS_BAR)
        pFrame->m_pStatusBar = this;
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT*, int nIDCount) { return nIDCount >= 1; }

BOOL CStatusBar::SetPaneText(int nIndex, const char* pszNewText)
{
    // Pane 0 is the only one whose text is kept; other indexes fail.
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
    // Only -1 refuses creation. The value starts at 0, so an OnCreate that Deliver cut short
    // counts as having succeeded.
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
        // Undone by hand rather than through Destroy, so a frame whose OnCreate refused gets no
        // OnDestroy or PostNcDestroy.
        pFrame->m_hWnd = nullptr;
        w->destroyed = true;
        w->owner = nullptr;
        return FALSE;
    }
    return TRUE;
}

std::vector<CString> BackendCommandLine()
{
    std::vector<CString> args;
    for (const std::string& a : Rec().commandLine) args.emplace_back(a);
    return args;
}

void BackendRecalcLayout(CFrameWnd*) {}

// ---- the application ----

int CWinApp::Run() { return 0; }
BOOL CWinApp::Enable3dControls() { return TRUE; }
void AfxEnableControlContainer() {}

int AfxMessageBox(const char* pszText, UINT nType) { return ShowBox(pszText, AppName(), nType); }

CString AfxLoadString(UINT nID)
{
    // An unknown id gives an empty string, not an error.
    auto it = Rec().strings.find(nID);
    return it == Rec().strings.end() ? CString() : CString(it->second);
}

// ---- dialogs ----

int CDialog::DoModal()
{
    Recorder& r = Rec();
    // As on Win32: the dialog disables its owner, and the mouse is taken from a window of a disabled one.
    AfxReleaseCapture();
    // The whole life of the dialog fits in this call: window, template controls, OnInitDialog, the
    // script in place of a message loop, then destruction. The controls must exist before
    // OnInitDialog, as GetDlgItem returns null for those that do not.
    FakeWnd* w = NewWnd(this, WndKind::Dialog, nullptr);
    w->visible = true;
    r.dialogsShown.push_back(m_nIDHelp);
    auto tpl = r.templates.find(m_nIDHelp);
    if (tpl != r.templates.end()) {
        for (const ControlSpec& spec : tpl->second) {
            FakeWnd* c = EnsureControl(w, spec.id, spec.kind);
            c->buddy = spec.buddy;
        }
    }
    Deliver([&] { OnInitDialog(); });
    auto scripts = r.dialogScripts.find(m_nIDHelp);
    // Without a script nobody could close the dialog, so it is cancelled at once and its id goes
    // to unscriptedDialogs.
    if (scripts == r.dialogScripts.end() || scripts->second.empty()) {
        r.unscriptedDialogs.push_back(m_nIDHelp);
        w->ended = true;
        w->result = IDCANCEL;
    } else {
        // Taken out of the queue before it runs, so a script that opens the same dialog again gets
        // the next one. It runs even if OnInitDialog has already ended the dialog; its clicks then
        // have no effect.
        DialogScript script = std::move(scripts->second.front());
        scripts->second.pop_front();
        fake::Dialog d(this);
        script(d);
        // A script that returns without ending the dialog counts as cancelling it.
        if (!w->ended) {
            w->ended = true;
            w->result = IDCANCEL;
        }
    }
    // Read before Destroy, whose handlers could still call EndDialog and change it.
    int result = w->result;
    m_nModalResult = result;
    Destroy(w);
    m_hWnd = nullptr;
    return result;
}

// Only marks the dialog as ended and keeps the result. The window lives on until the script
// returns to DoModal, so the handler that called this can still read its controls.
void CDialog::EndDialog(int nResult)
{
    if (FakeWnd* w = W(this)) {
        w->ended = true;
        w->result = nResult;
    }
    m_nModalResult = nResult;
}

int CFileDialog::DoModal()
{
    Recorder& r = Rec();
    r.fileDialogs.push_back({m_bOpenFileDialog, m_strDefExt.str(), m_strFileName.str(), m_strFilter.str(),
                             m_ofn.lpstrTitle ? m_ofn.lpstrTitle : "", m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : "",
                             m_ofn.Flags});
    // With no answer queued, the file dialog is cancelled.
    FileDialogAnswer answer{false, "", ""};
    if (!r.fileAnswers.empty()) {
        answer = r.fileAnswers.front();
        r.fileAnswers.pop_front();
    }
    // A file dialog can move the current folder, so this really changes the process's folder, even
    // for an answer that then cancels. If the move fails, the dialog is cancelled too.
    if (!answer.moveTo.empty() && ::chdir(answer.moveTo.c_str()) != 0) answer.ok = false;
    if (!answer.ok) return IDCANCEL;
    m_strPathName = answer.path;
    return IDOK;
}

// ---- drawing ----

CGdiObject::~CGdiObject() { DeleteObject(); }

BOOL CGdiObject::DeleteObject()
{
    // The handle is cleared on deletion, so a second call, such as the destructor's, returns FALSE
    // and the live count falls only once.
    if (!m_hObject) return FALSE;
    delete G(this);
    m_hObject = nullptr;
    --Rec().liveGdiObjects;
    return TRUE;
}

BOOL CPen::CreatePen(int, int nWidth, COLORREF crColor)
{
    // A pen created again first gives up its old object, so the live count goes from 1 to 0 and
    // back to 1. LoadBitmap does the same.
    DeleteObject();
    auto* g = new FakeGdi;
    g->color = crColor;
    g->width = nWidth;
    m_hObject = g;
    ++Rec().liveGdiObjects;
    return TRUE;
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    DeleteObject();
    auto* g = new FakeGdi;
    g->bitmap = true;
    g->bitmapId = nIDResource;
    m_hObject = g;
    ++Rec().liveGdiObjects;
    return TRUE;
}

CDC::~CDC()
{
    // Must come before the state is freed, because DeleteDC reads it to decide whether the live
    // count falls.
    DeleteDC();
    delete S(this);
    m_pState = nullptr;
}

BOOL CDC::CreateCompatibleDC(CDC*)
{
    delete S(this);
    auto* s = new FakeDC;
    s->memory = true;
    m_pState = s;
    ++Rec().liveGdiObjects;
    return TRUE;
}

BOOL CDC::DeleteDC()
{
    FakeDC* s = S(this);
    if (!s || !s->memory || s->deleted) return FALSE;
    // Marked instead of freed: the state stays for the destructor, and a repeated call does not
    // lower the count again. Window DCs never count here and return FALSE.
    s->deleted = true;
    --Rec().liveGdiObjects;
    return TRUE;
}

CPen* CDC::SelectObject(CPen* pPen)
{
    // There is no stock pen, so the first selection returns null. Selecting that null again
    // restores the black default of PenOf.
    CPen* old = S(this)->pen;
    S(this)->pen = pPen;
    return old;
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    CBitmap* old = S(this)->bitmap;
    S(this)->bitmap = pBitmap;
    return old;
}

CPoint CDC::MoveTo(int x, int y)
{
    CPoint old = S(this)->pos;
    S(this)->pos = CPoint(x, y);
    return old;
}

BOOL CDC::LineTo(int x, int y)
{
    DrawOp op;
    op.kind = DrawOp::Line;
    // Starts at the current position and moves it to the end point. MoveTo(10, 10), LineTo(20,
    // 10), LineTo(20, 20) records two joined lines, the second starting at 20, 10.
    op.x1 = S(this)->pos.x;
    op.y1 = S(this)->pos.y;
    op.x2 = x;
    op.y2 = y;
    PenOf(this, op.penColor, op.penWidth);
    op.inPaint = S(this)->inPaint;
    Rec().ops.push_back(op);
    S(this)->pos = CPoint(x, y);
    return TRUE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    DrawOp op;
    op.kind = DrawOp::Ellipse;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    PenOf(this, op.penColor, op.penWidth);
    op.inPaint = S(this)->inPaint;
    Rec().ops.push_back(op);
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    DrawOp op;
    op.kind = DrawOp::Blit;
    op.x1 = x;
    op.y1 = y;
    // For a blit, x2 and y2 hold the width and height, not the opposite corner.
    op.x2 = nWidth;
    op.y2 = nHeight;
    FakeDC* src = pSrcDC ? S(pSrcDC) : nullptr;
    // The source picture is recorded by its resource id, or 0 if the source DC is null or has no
    // loaded bitmap selected.
    op.srcBitmap = src && src->bitmap && G(src->bitmap) ? G(src->bitmap)->bitmapId : 0;
    op.srcX = xSrc;
    op.srcY = ySrc;
    op.rop = dwRop;
    op.inPaint = S(this)->inPaint;
    Rec().ops.push_back(op);
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    DrawOp op;
    op.kind = DrawOp::Text;
    op.x1 = x;
    op.y1 = y;
    op.text = str.str();
    op.inPaint = S(this)->inPaint;
    Rec().ops.push_back(op);
    return TRUE;
}

// ---- system services ----

intptr_t AfxShellExecute(CWnd* pOwner, const char* pszVerb, const char* pszFile, const char* pszParameters,
                         const char* pszDirectory, int nShowCmd)
{
    Recorder& r = Rec();
    r.shellCalls.push_back({pOwner, pszVerb ? pszVerb : "", pszFile ? pszFile : "", pszParameters ? pszParameters : "",
                            pszDirectory ? pszDirectory : "", nShowCmd});
    // With no result queued the call succeeds: on Win32 a value above 32 means success.
    if (r.shellResults.empty()) return 42;
    intptr_t result = r.shellResults.front();
    r.shellResults.pop_front();
    return result;
}

void* AfxCreateMutex(BOOL, const char* pszName)
{
    static int s_handle;
    std::string name = pszName ? pszName : "";
    // The first call for a name leaves error 0 and later ones ERROR_ALREADY_EXISTS, until Reset.
    // The handle is never null, so a caller must ask AfxGetLastError to learn whether the name was
    // taken.
    g_lastError = Rec().mutexes.count(name) ? ERROR_ALREADY_EXISTS : 0;
    Rec().mutexes.insert(name);
    return &s_handle;
}

DWORD AfxGetLastError() { return g_lastError; }

CString AfxGetModuleFileName() { return CString(Rec().modulePath); }

int AfxChdir(const char* pszPath)
{
    // Logged as the program wrote it, before the separators change: "a\b" is recorded as such,
    // while the real change of folder uses "a/b".
    Rec().chdirs.push_back(pszPath ? pszPath : "");
    if (!pszPath) return -1;
    // The program's paths are Windows paths; here a backslash separates folders as a slash does.
    std::string path = pszPath;
    for (char& c : path)
        if (c == '\\') c = '/';
    return ::chdir(path.c_str());
}

void AfxReleaseCapture()
{
    // Releasing without a capture leaves no entry, so each "release" in the log stands for a
    // capture that was held.
    if (Rec().capture) {
        Rec().capture = nullptr;
        Rec().captureLog.push_back("release");
    }
}

// Returns at once; the wait is only recorded.
void AfxSleep(DWORD dwMilliseconds) { Rec().sleeps.push_back(dwMilliseconds); }

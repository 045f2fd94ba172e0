// What the sources of the recording fake share: its records of windows, pens, bitmaps and contexts, the
// helpers that tie the layer's objects to them, and the one delivery into the program's handlers.
#ifndef PLATFORM_FAKE_FAKEPRIVATE_H
#define PLATFORM_FAKE_FAKEPRIVATE_H

#include "Fake.h"

#include "../core/Backend.h"

#include <functional>
#include <string>
#include <vector>

namespace fake {

enum class WndKind { Frame, View, StatusBar, Dialog, Control };
enum class SizeState { Hidden, Normal, Maximized, Minimized };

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
    CRect rect;             // frames and dialogs: the window's rectangle on the screen
    // controls
    int id = 0;
    ControlKind control = ControlKind::Static;
    int check = 0;
    int spinLower = 0, spinUpper = 100, spinPos = 0, buddy = 0;
    // dialogs
    int focus = 0;
    bool ended = false;
    int result = IDCANCEL;
    std::string paneText;
};

struct FakeGdi {
    bool bitmap = false;
    COLORREF color = 0;
    int width = 1;
    UINT bitmapId = 0;
};

struct FakeDC {
    bool memory = false;
    bool window = false;
    bool inPaint = false;
    bool deleted = false;
    // What drawing can reach: the window's client area, or the parts repainted; none empty, each within
    // the client area, as the system gives them.
    std::vector<CRect> clip;
    CPen* pen = nullptr;
    CBitmap* bitmap = nullptr;
    CPoint pos;
};

// The error code that AfxGetLastError tells (FakeShell.cpp); Reset clears it.
extern DWORD g_lastError;

inline FakeWnd* W(const CWnd* pWnd) { return pWnd ? static_cast<FakeWnd*>(pWnd->m_hWnd) : nullptr; }
inline FakeDC* S(const CDC* pDC) { return static_cast<FakeDC*>(pDC->m_pState); }
inline FakeGdi* G(const CGdiObject* p) { return p ? static_cast<FakeGdi*>(p->m_hObject) : nullptr; }

// ---- FakeRecorder.cpp ----

// Every call of the fake into the program's handlers (input, timers, commands, paint, creation, sizing,
// destruction, dialog init and dialog commands) goes through here, as every message goes through the
// window or dialog procedure on Win32: a file error ends the handler and the framework reports it.
void Deliver(const std::function<void()>& handler);

// ---- FakeWindow.cpp ----

// A new record for owner's window (nullptr for a dialog's control), a child of parent's when given.
FakeWnd* NewWnd(CWnd* owner, WndKind kind, FakeWnd* parent);
// The dialog's live control with identifier id; EnsureControl makes it when the template did not list it.
FakeWnd* FindControl(FakeWnd* dlg, int id);
FakeWnd* EnsureControl(FakeWnd* dlg, int id, ControlKind kind);
// The client area of a frame, view or status bar.
void ClientSize(const FakeWnd* w, int& cx, int& cy);
// A frame's change of size state, with OnSize to its owner.
void SetSize(FakeWnd* w, SizeState to);
// Destroys the window and its children, with OnDestroy and PostNcDestroy to their owners.
void Destroy(FakeWnd* w);

// ---- FakeApp.cpp ----

// Records a message box and gives the scripted answer (or the first button); takes the mouse.
int ShowBox(const char* text, const char* caption, UINT type);
// The caption of message boxes: the program's title.
CString AppName();

} // namespace fake

#endif

// The recording implementation of the window layer, for native tests. It draws nothing: it records what
// the program asks of the windows (drawing calls, invalidations, timers, capture, cursor, titles, message
// boxes, dialogs, file pickers, shell calls), and lets a test answer boxes and dialogs from a script, fire
// timers and send mouse and key input by hand.
//
// Nothing happens by itself: no message loop, no repaint after an invalidation, no timer that fires. A
// test calls the input and event functions below on its own thread, and each calls the program's handlers
// at once, as the Win32 window procedure would, with the one file-error catch around each. None of them
// checks whether the window is enabled, holds the capture or has the focus, nor whether a box or a dialog
// is up: the test sends only what the user could.
//
// Defined by the fake alone: Dialog's members in FakeDialog.cpp, the functions in FakeRecorder.cpp; the
// layer's own classes are implemented across fake/*.cpp (see FakePrivate.h).
#ifndef PLATFORM_FAKE_FAKE_H
#define PLATFORM_FAKE_FAKE_H

#include "../Dialog.h"
#include "../Shell.h"
#include "../Window.h"

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fake {

struct DrawOp {
    enum Kind { Line, Ellipse, Blit, Text } kind = Line;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0; // line ends; ellipse box; blit destination x, y, width, height
    COLORREF penColor = 0;              // lines and ellipses
    int penWidth = 1;
    UINT srcBitmap = 0;                 // blits: the bitmap resource selected into the source context
    int srcX = 0, srcY = 0;
    DWORD rop = 0;
    std::string text;                   // texts; x1, y1 are the position
    bool inPaint = false;               // drawn by the repaint, not straight onto the window
};

struct Invalidation {
    bool whole;   // the whole client area
    CRect rect;   // otherwise this rectangle
    BOOL erase;
    int call;     // the number of the call that made it: InvalidateRects makes several in one call
};

struct TimerCall {
    bool set;     // SetTimer, or KillTimer
    UINT id;
    UINT elapse;
};

struct MessageBoxCall {
    std::string text;
    std::string caption;
    UINT type;    // buttons and icon
    int answer;
};

struct FileDialogCall {
    BOOL open;
    std::string defExt, fileName, filter, title, initialDir;
    DWORD flags;
};

// The answer to a file picker: a full path, or cancel; moveTo lets the "user" browse to another folder
// first, which changes the process's current directory as the real picker does.
struct FileDialogAnswer {
    bool ok;
    std::string path;
    std::string moveTo;
};

struct ShellCall {
    CWnd* owner;
    std::string verb, file, parameters, directory;
    int show;
};

// A process started through AfxShellExecuteProcess; its handle stands for it. A test ends it by clearing
// running (the process died, or ended by itself, with exitCode); AfxTerminateProcess ends it unless
// ignoresTerminate.
struct FakeProcess {
    std::string file;
    bool running = true;
    DWORD exitCode = 0;     // what AfxProcessExitCode gives once running is false
    bool ignoresTerminate = false;
    int terminations = 0;   // AfxTerminateProcess calls
    bool closed = false;    // AfxCloseProcess called
};

// One control of a dialog that a test drives.
enum class ControlKind { Static, Edit, Button, Radio, Check, Spin };
struct ControlSpec {
    int id;
    ControlKind kind;
    int buddy = 0; // spin: the edit whose integer text it sets
};

// A dialog template's size in pixels and its style, as the fake places the dialog: at its owner's
// top-left corner (centred in the work area with DS_CENTER, as the system does it), then by the layer's
// rule once OnInitDialog has run.
struct DialogLayout {
    int cx = 300;
    int cy = 200;
    DWORD style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
};

// A dialog on screen during DoModal, as the script sees it; valid only while its script runs. Changing a
// control's state (SetText, Spin) calls no handler; Click does.
class Dialog {
public:
    explicit Dialog(CDialog* pDlg) : m_pDlg(pDlg) {}
    UINT Template() const { return m_pDlg->m_nIDTemplate; }
    CDialog* Object() const { return m_pDlg; }
    std::string Text(int id) const;
    void SetText(int id, const std::string& text); // typing into an edit
    BOOL Checked(int id) const;
    BOOL Enabled(int id) const;
    int Focus() const;
    // Where the dialog is on the screen.
    CRect WindowRect() const;
    // A click: radio buttons check themselves, check boxes toggle, then the command reaches the dialog.
    void Click(int id);
    // One step of an up-down control (+1 up, -1 down), wrapping at its range as the real one does.
    void Spin(int id, int delta);
    int SpinPos(int id) const;
    int SpinLower(int id) const;
    int SpinUpper(int id) const;
    bool Ended() const;
    int Result() const;

private:
    CDialog* m_pDlg;
};

using DialogScript = std::function<void(Dialog&)>;

struct Recorder {
    std::vector<DrawOp> ops;
    std::vector<Invalidation> invalidations;
    int invalidationCalls = 0;
    std::vector<TimerCall> timerCalls;
    std::map<UINT, UINT> armedTimers;           // of the view: identifier to elapse
    std::vector<std::string> captureLog;        // "take", "release"
    CWnd* capture = nullptr;
    int waitCursor = 0;                         // depth of BeginWaitCursor
    std::vector<std::string> cursorLog;         // "begin", "end"
    std::vector<MessageBoxCall> boxes;
    std::deque<int> boxAnswers;                 // answers to the next boxes; empty: the first button
    int unansweredBoxes = 0;
    std::map<UINT, std::deque<DialogScript>> dialogScripts;
    std::vector<UINT> dialogsShown;
    std::vector<UINT> unscriptedDialogs;        // shown without a script: cancelled
    std::vector<FileDialogCall> fileDialogs;
    std::deque<FileDialogAnswer> fileAnswers;   // empty: cancel
    std::vector<ShellCall> shellCalls;
    std::deque<intptr_t> shellResults;          // empty: 42, started
    std::deque<FakeProcess> processes;          // every process started, in order
    bool shellGivesNoProcess = false;           // AfxShellExecuteProcess succeeds without a handle
    DWORD tickCount = 0;                        // AfxGetTickCount
    std::vector<DWORD> sleeps;
    std::set<std::string> mutexes;              // named mutexes that exist on the "system"
    std::string modulePath = "C:\\Korvane\\Korvane.exe";
    std::vector<std::string> chdirs;
    std::vector<std::string> commandLine;
    std::map<UINT, std::string> strings;        // the string table
    std::map<UINT, std::vector<ControlSpec>> templates; // dialog templates: their controls
    std::map<UINT, DialogLayout> dialogLayouts; // dialog templates: size and style (others: the defaults)
    CRect workArea{0, 0, 1024, 740};            // the screen without the task bar
    CRect restoredFrame{40, 30, 840, 630};      // the main frame's window when shown normally
    int clientWidth = 1000;                     // of the main frame's client area
    int clientHeight = 720;
    int statusBarHeight = 20;
    int liveGdiObjects = 0;                     // pens, bitmaps and memory contexts not yet freed
    int liveWindowDCs = 0;                      // GetDC without ReleaseDC
    std::vector<std::string> shows;             // frame show commands: "maximized", "minimized", ...
    std::vector<std::string> frameTitles;       // every title set on the main frame, in order
};

// The one recorder; Reset gives a fresh one: no strings, templates or scripted answers (the program's
// strings and dialog templates come from tests/support), and the last error cleared. The windows
// themselves are not reset: a test closes what it opened.
Recorder& Rec();
void Reset();

// Input and events, dispatched as the real window would (with the file-error report around each).
// A repaint of the whole view, or of a part of it, or of several parts at once as the system repaints
// several invalidated rectangles (what its context can reach then: RectVisible, GetClipRects). The parts
// are cut to the client area. It neither needs nor clears an invalidation.
void Paint(CView* pView);
void Paint(CView* pView, const CRect& rcPart);
void Paint(CView* pView, const std::vector<CRect>& parts);
// Mouse input in client coordinates, with nFlags 0. A double click is LButtonDown, then LButtonDblClk.
void LButtonDown(CWnd* pWnd, int x, int y);
void RButtonDown(CWnd* pWnd, int x, int y);
void LButtonDblClk(CWnd* pWnd, int x, int y);
// A key straight to OnKeyDown (repeat count 1, flags 0): it passes no accelerator table, so a key that
// Win32 would turn into a command is sent with Command instead.
void KeyDown(CWnd* pWnd, UINT nChar);
// OnTimer(nIDEvent) of pWnd, whether or not that timer is armed.
void FireTimer(CWnd* pWnd, UINT nIDEvent);
// Fires at pWnd the armed timer with the lowest identifier (armedTimers is one table for every window);
// the timer stays armed, as a Win32 timer does. FALSE when none is armed.
BOOL FireArmedTimer(CWnd* pWnd);
// A command from a menu item or accelerator, with its rule first (AfxRouteCommand); a command that a
// file error ends counts as Unhandled.
CommandResult Command(CFrameWnd* pFrame, UINT nID);
void MenuSelect(CFrameWnd* pFrame, UINT nID);
// Minimise, restore and close by the user: the show command, with OnSize when the size state changes;
// Close calls OnClose, after which the frame and its view may be gone.
void Minimize(CFrameWnd* pFrame);
void Restore(CFrameWnd* pFrame);
void Close(CFrameWnd* pFrame);

// Window state.
std::string Title(const CWnd* pWnd);
std::string StatusText(const CFrameWnd* pFrame);
bool IsMaximized(const CWnd* pWnd);
bool IsVisible(const CWnd* pWnd);
DWORD Style(const CWnd* pWnd);

// A window's rectangle on the screen (frames: the work area when maximised, restoredFrame when shown
// normally, or where MoveWindow put them).
CRect WindowRect(const CWnd* pWnd);

// Script helpers; each adds to a queue that the next calls use up, in order. A dialog of template
// nIDTemplate runs the next script given for it; a message box takes the next answer (without one: the
// first button, counted in unansweredBoxes); a file picker the next answer (without one: cancel).
void OnDialog(UINT nIDTemplate, DialogScript script);
void AnswerBoxes(std::initializer_list<int> answers);
void AnswerFileDialog(FileDialogAnswer answer);

// Recorded drawing, filtered.
std::vector<DrawOp> Ops(DrawOp::Kind kind);
// Clears the logs (drawing, invalidations, timer calls, capture, cursor, boxes, sleeps, shell calls, file
// pickers, dialogs shown, frame titles); everything else stays (armed timers, capture, the cursor's
// depth, the queues of answers and scripts, shows, chdirs, unscriptedDialogs).
void ClearLog();

} // namespace fake

#endif

// The window classes of the layer: command targets and command-state objects, windows, the main frame
// with its status bar, the view, the document, the single-document template and the application.
//
// Handlers are plain virtual functions named after their message (OnCreate, OnSize, OnTimer, ...). The
// program overrides them; the layer calls them, and the program calls one only as its override's call of
// the base. Commands from a menu item or an accelerator are routed view, document, frame, application:
// first every target is offered OnUpdateCommand (the command-state rule) and a command that its rule
// disables is dropped; otherwise the first target whose OnCommand returns TRUE has carried it out.
//
// What holds for every handler here and in Dialog.h:
// - Who and when: only on the user-interface thread, the one that runs InitInstance and Run. On Win32 the
//   window procedure (frames, views) or the dialog procedure calls it while a message is dispatched; in
//   the fake, its one delivery function does, when a test sends input (fake/Fake.h) or a layer call
//   changes a window. The layer's functions are for that thread only as well.
// - Re-entered: layer calls that change windows call handlers from inside themselves (ShowWindow,
//   MoveWindow, DestroyWindow, LoadFrame, CView::Create, DoModal), so a handler can be re-entered through
//   its own calls. On Win32 the modal loop of a message box, a dialog or the file picker opened by a
//   handler goes on delivering timers and repaints to every window, the waiting handler's own included;
//   mouse and keys do not reach the frame, which the box or dialog disables. A handler that opens one
//   MUST leave its object fit for OnTimer and OnDraw meanwhile. The fake delivers nothing meanwhile but
//   what the dialog's script does.
// - Errors: a handler MAY throw CFileException. That ends the handler, and the program goes on: each
//   implementation catches it once, where a message enters the program (on Win32 the window and dialog
//   procedures, and WinMain around InitInstance; in the fake its delivery function), and reports it with
//   AfxReportFileError; the answer to the system is the default, set before the handler ran. No other
//   exception may leave a handler: neither implementation catches one.
// - Ownership: the pointers a handler is given (CDC, CCmdUI, CREATEPARAMS, MINMAXPARAMS) are valid for the
//   call only; the handler MUST NOT keep, free or release them. A frame or view deletes itself in
//   PostNcDestroy, from inside DestroyWindow: after destroying one (or the frame of a view) nothing of
//   that object may be used, not even by the handler that destroyed it.
//
// On Win32 every CWnd member below but MessageBox and GetDC is harmless on an object without a window
// (m_hWnd nullptr): it does nothing and answers FALSE, 0 or empty. The fake records some of them all the
// same.
//
// Defined by platform/core (Window.cpp): CCmdTarget::OnCommand and OnUpdateCommand, CWnd's handlers
// (PreCreateWindow to PostNcDestroy), CView::PostNcDestroy, CDocument, CFrameWnd, CSingleDocTemplate,
// CWinApp but Run and Enable3dControls, AfxGetApp, AfxGetMainWnd, AfxReportFileError, AfxRouteCommand
// and AfxQueryCommandState; by each implementation (win32/, fake/): the rest (the wait cursor, CWnd's
// other members, CStatusBar, CView::Create, CWinApp::Run and Enable3dControls, AfxEnableControlContainer,
// AfxMessageBox, AfxLoadString), and what platform/core/Backend.h asks for; inline members here.
#ifndef PLATFORM_WINDOW_H
#define PLATFORM_WINDOW_H

#include "Types.h"
#include "base/String.h"
#include "base/File.h"
#include "Gdi.h"

#include <cstdint>
#include <map>
#include <memory>

class CObject;
class CDocument;
class CView;
class CFrameWnd;
class CWinApp;

// Dynamic creation by class name, for the document template.
struct CRuntimeClass {
    const char* m_lpszClassName;
    CObject* (*m_pfnCreateObject)();
    CObject* CreateObject() const { return m_pfnCreateObject(); }
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual const CRuntimeClass* GetRuntimeClass() const { return nullptr; }
};

#define DECLARE_DYNCREATE(class_name)                         \
public:                                                       \
    static const CRuntimeClass class##class_name;             \
    static CObject* CreateObject();                           \
    const CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNCREATE(class_name)                                                     \
    CObject* class_name::CreateObject() { return new class_name; }                          \
    const CRuntimeClass class_name::class##class_name = {#class_name, &class_name::CreateObject}; \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return &class##class_name; }

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

// The command-state object handed to a rule: the rule calls Enable and SetCheck. Enabled and unchecked
// unless a rule says otherwise.
class CCmdUI {
public:
    explicit CCmdUI(UINT nID) : m_nID(nID) {}
    void Enable(BOOL bOn = TRUE) { m_bEnabled = bOn ? TRUE : FALSE; }
    void SetCheck(int nCheck = 1) { m_nCheck = nCheck; }
    UINT m_nID;
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
};

class CCmdTarget : public CObject {
public:
    // Carries out command nID. Called by AfxRouteCommand (for a menu item or an accelerator: the frame's
    // window procedure, fake::Command) only once the rule has let nID through, and by a dialog for its
    // clicks (Dialog.h). MUST return TRUE when it carried nID out, which ends the routing, and FALSE to
    // pass it on to the next target.
    virtual BOOL OnCommand(UINT nID);
    // Runs the command-state rule for pCmdUI->m_nID. Called by AfxQueryCommandState: before every routed
    // command and, on Win32, for every item of a menu about to open, so at any time. MUST return TRUE
    // when this target owns the rule (the query stops there) and FALSE otherwise; MUST only set the state
    // (Enable, SetCheck): no change to the program, nothing shown.
    virtual BOOL OnUpdateCommand(CCmdUI* pCmdUI);
    // The hourglass, counted: every BeginWaitCursor MUST be matched by one EndWaitCursor on every path.
    // On Win32 it stays up over the frame and the view until the count is back at 0.
    void BeginWaitCursor();
    void EndWaitCursor();
};

// Creation parameters offered to PreCreateWindow and OnCreate.
struct CREATEPARAMS {
    DWORD style = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

// Size limits offered to OnGetMinMaxInfo.
struct MINMAXPARAMS {
    CPoint ptMaxSize;
    CPoint ptMaxPosition;
    CPoint ptMinTrackSize;
    CPoint ptMaxTrackSize;
};

class CWnd : public CCmdTarget {
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    void SetWindowText(const char* pszText);
    int GetWindowText(CString& rString) const;
    // Invalidate(TRUE) and InvalidateRect(nullptr, TRUE) invalidate the whole client area with erasing.
    // Only marks: the repaint (OnDraw) comes later from the message loop, never from inside these calls.
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(const CRect* pRect, BOOL bErase = TRUE);
    // Invalidates the rectangles together, as one call of InvalidateRect each would, but at once.
    void InvalidateRects(const CRect* pRects, int nCount, BOOL bErase = TRUE);
    // On Win32 repaints what is invalid now, from inside this call; the fake does nothing.
    void UpdateWindow();
    // Whether it was visible before. A frame's change of size state calls OnSize from inside.
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    // Whether it was disabled before.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    void GetClientRect(CRect* pRect) const;
    // The window's rectangle on the screen, its frame and caption included.
    void GetWindowRect(CRect* pRect) const;
    // Moves a top-level window to that rectangle on the screen (a child, in its parent's client area). On
    // Win32 a change of size calls OnSize from inside; the fake only records the rectangle.
    BOOL MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    BOOL MoveWindow(const CRect& rect, BOOL bRepaint = TRUE)
    {
        return MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), bRepaint);
    }
    // Takes the mouse: its buttons come to this window wherever the pointer is, until AfxReleaseCapture.
    // A message box or a modal dialog takes it away; the caller takes it again afterwards if it still
    // wants it. The previous holder when it was one of the program's windows, else nullptr.
    CWnd* SetCapture();
    // Arms (or re-arms with the new elapse) timer nIDEvent of this window: OnTimer(nIDEvent) follows every
    // nElapse milliseconds until KillTimer or the window's end. nIDEvent on success, 0 on failure.
    UINT SetTimer(UINT nIDEvent, UINT nElapse);
    BOOL KillTimer(UINT nIDEvent);
    // A context for drawing straight onto the client area, outside the repaint. Never nullptr (without a
    // window it draws nothing). The caller owns it until it gives it back with ReleaseDC of the same
    // window before its handler returns, and MUST NOT delete it; ReleaseDC puts back the context's own pen
    // and bitmap, so that the program's may be freed afterwards, and deletes the CDC.
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);
    // A modal message box owned by this window's top-level window (the main window when this has none),
    // which it disables meanwhile (see the top of this file); caption nullptr means the program's title.
    // The button pressed (IDOK, IDYES, ...). The fake answers from fake::AnswerBoxes or with the first
    // button.
    int MessageBox(const char* pszText, const char* pszCaption = nullptr, UINT nType = MB_OK);
    // Destroys the window and its children from inside this call: OnDestroy of a window before its
    // children's, PostNcDestroy of a window after theirs. A frame or view is deleted on the way (see the
    // top of this file). FALSE without a window.
    BOOL DestroyWindow();
    // Moves the keyboard focus here and, for an edit, selects its text.
    void SetFocusAndSelect();

    // Dialog items: the child control with identifier nID (nullptr when there is none), and a message to
    // it. The CWnd is this object's, the same one for nID every time, alive as long as this object: the
    // caller MUST NOT delete it. On Win32 any message goes through to the control; the fake answers the
    // check-box and up-down messages of Types.h only, and 0 to the others.
    CWnd* GetDlgItem(int nID);
    intptr_t SendDlgItemMessage(int nID, UINT message, uintptr_t wParam = 0, intptr_t lParam = 0);
    intptr_t SendMessage(UINT message, uintptr_t wParam = 0, intptr_t lParam = 0);

    // Message handlers (see the top of this file for what holds for all of them).
    // Called by LoadFrame (frames) and CView::Create (views) before the window exists, and not as a
    // message: a file error goes to their caller. MAY change cs (on Win32 style, position and size; the
    // fake keeps a frame's style only). FALSE cancels the creation.
    virtual BOOL PreCreateWindow(CREATEPARAMS& cs);
    // Called once, from inside LoadFrame or CView::Create, when the object has its window (m_hWnd set).
    // MAY create child windows (the status bar). MUST return 0 to go on, or -1: the window is then
    // destroyed with no further call to this object (no OnDestroy, no PostNcDestroy), m_hWnd is nullptr
    // again on Win32, and the creator deletes the object. A file error counts as 0.
    virtual int OnCreate(CREATEPARAMS* pCreate);
    // After a change of size or of size state: nType SIZE_RESTORED, SIZE_MAXIMIZED or SIZE_MINIMIZED, cx
    // and cy the new client size. On Win32 from inside creation, ShowWindow and MoveWindow and when the
    // user sizes; in the fake a frame's only, from ShowWindow, fake::Minimize and fake::Restore. MAY call
    // ShowWindow or MoveWindow, which call it again from inside. A frame's override MUST call the base,
    // which lays out the status bar and the view.
    virtual void OnSize(UINT nType, int cx, int cy);
    // Win32 only (the fake never calls it): before a window is sized or maximised, with the system's
    // limits in pMMI, which it MAY change. The first one of a frame, before its OnCreate, goes to the
    // system alone.
    virtual void OnGetMinMaxInfo(MINMAXPARAMS* pMMI);
    // A button pressed over the client area, or anywhere while this window holds the capture; point in
    // client coordinates, outside the client area (negative too) under the capture. nFlags: the system's
    // key and button flags on Win32, 0 in the fake. A view gets a double click as OnLButtonDown for the
    // first press and OnLButtonDblClk for the second.
    virtual void OnLButtonDown(UINT nFlags, CPoint point);
    virtual void OnRButtonDown(UINT nFlags, CPoint point);
    virtual void OnLButtonDblClk(UINT nFlags, CPoint point);
    // A key pressed while this window has the focus: the view, to which the frame passes the focus. Keys
    // of the frame's accelerator table become commands on Win32 and never come here (fake::KeyDown sends
    // any). nRepCnt and nFlags as the system gives them; 1 and 0 in the fake.
    virtual void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Timer nIDEvent of this window, armed by SetTimer: from the message loop or a modal loop (see the top
    // of this file), never from inside SetTimer or KillTimer. The system does not promise that KillTimer
    // takes back a timer message already queued. In the fake only fake::FireTimer fires one.
    virtual void OnTimer(UINT nIDEvent);
    // From inside DestroyWindow, while the window and its children still exist, before the children's.
    virtual void OnDestroy();
    // Called last, from inside DestroyWindow, after the window and its children are gone (m_hWnd is
    // nullptr); frames and views delete themselves here. After the main frame's the message loop ends.
    virtual void PostNcDestroy();

    void* m_hWnd = nullptr;

private:
    std::map<int, std::unique_ptr<CWnd>> m_items;
};

class CStatusBar : public CWnd {
public:
    // Called by the frame's OnCreate. With AFX_IDW_STATUS_BAR it becomes the frame's m_pStatusBar: the
    // frame lays it out and serves ID_VIEW_STATUS_BAR. The object MUST outlive the frame's window (a member
    // of the frame does); it starts with the idle text.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    // One pane across the bar, whatever the list; FALSE for an empty one.
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    // Pane 0 only; FALSE for any other.
    BOOL SetPaneText(int nIndex, const char* pszNewText);
    CString GetPaneText(int nIndex) const;
};

// The document's storage stream: the program's document stores and loads nothing, so it carries nothing.
class CArchive {};

class CDocument : public CCmdTarget {
public:
    // Called by the template (OpenDocumentFile) once the frame and the view exist, before the frame is
    // shown, during start-up. FALSE takes the frame and the view down again.
    virtual BOOL OnNewDocument();
    // The same with a path: opens the file named on the command line for reading and lets Serialize load
    // it. A file error is reported here and gives FALSE.
    virtual BOOL OnOpenDocument(const char* pszPathName);
    // Called by OnOpenDocument while the file is open; MAY throw CFileException.
    virtual void Serialize(CArchive& ar);
};

class CView : public CWnd {
public:
    // The repaint. Called on Win32 by the window procedure for its paint message (from the message loop,
    // from inside UpdateWindow, from a modal loop), in the fake by fake::Paint. pDC is the repaint's
    // context: valid for the call only, never to be deleted or released. The program's pen and bitmap MAY
    // stay selected into it: the layer puts the context's own back after the call, a file error included.
    // Drawing reaches only the part being repainted (RectVisible tells which; GetClipRects gives it).
    virtual void OnDraw(CDC* pDC) = 0;
    // Called by the template: the view's child window in pParent, with PreCreateWindow and OnCreate.
    BOOL Create(CFrameWnd* pParent);
    CDocument* GetDocument() const { return m_pDocument; }
    void PostNcDestroy() override;
    CDocument* m_pDocument = nullptr;
};

class CFrameWnd : public CWnd {
public:
    ~CFrameWnd() override;
    // Creates the frame with menu, accelerators, icon and title string of resource nIDResource: first
    // PreCreateWindow, then the window, with OnCreate from inside. Called by the template, which deletes
    // the object when this fails.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle);
    CView* GetActiveView() const { return m_pViewActive; }
    // Lays out the status bar and the view in the client area.
    void RecalcLayout();
    // The message pane: the prompt of a highlighted menu item, the idle text otherwise (0). Called by the
    // frame's window procedure as the user moves through the menus, and by fake::MenuSelect.
    void OnMenuSelect(UINT nItemID);
    void SetMessageText(const char* pszText);

    BOOL PreCreateWindow(CREATEPARAMS& cs) override;
    void OnSize(UINT nType, int cx, int cy) override;
    BOOL OnCommand(UINT nID) override;
    BOOL OnUpdateCommand(CCmdUI* pCmdUI) override;
    void PostNcDestroy() override;
    // The user closes the frame (its close box; ID_APP_EXIT; fake::Close). The base destroys it, and with
    // it the view: see DestroyWindow.
    virtual void OnClose();

    CView* m_pViewActive = nullptr;
    CDocument* m_pDocument = nullptr;
    CStatusBar* m_pStatusBar = nullptr; // set by CStatusBar::Create with AFX_IDW_STATUS_BAR
    UINT m_nIDResource = 0;
};

class CSingleDocTemplate : public CCmdTarget {
public:
    CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                       const CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;
    // Creates the document, the frame and the view and shows the frame; nullptr path for a new document.
    // nullptr when any of it fails, with what was made taken down again. One document for the whole run:
    // a second call returns it.
    CDocument* OpenDocumentFile(const char* pszPathName);
    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    CDocument* m_pOnlyDoc = nullptr;
};

class CCommandLineInfo {
public:
    enum { FileNew, FileOpen } m_nShellCommand = FileNew;
    CString m_strFileName;
};

class CWinApp : public CCmdTarget {
public:
    explicit CWinApp(const char* pszAppName = nullptr);
    ~CWinApp() override;
    // Called once by WinMain (in the fake, by the test) before the message loop. MUST return TRUE to run
    // the loop; on FALSE, or a file error (reported), the main window it may have made is destroyed and
    // the program ends.
    virtual BOOL InitInstance();
    // The message loop, until the main window is gone; returns the exit code. The keys of the frame's
    // accelerator table become its commands. The fake's returns 0 at once: a test delivers the messages.
    virtual int Run();
    BOOL Enable3dControls();
    void AddDocTemplate(CSingleDocTemplate* pTemplate);
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    // A new document with its frame and view: what start-up does without a file to open.
    void OnFileNew();
    // ID_APP_EXIT; no menu item or key sends the framework's other application commands.
    BOOL OnCommand(UINT nID) override;
    // The program's title: string AFX_IDS_APP_TITLE unless a name was given.
    CString GetAppName() const;

    CWnd* m_pMainWnd = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CSingleDocTemplate* m_pDocTemplate = nullptr;

private:
    CString m_strAppName;
};

// The application object, the framework's current-application pointer.
CWinApp* AfxGetApp();
CWnd* AfxGetMainWnd();
void AfxEnableControlContainer();
// A message box with the program's title as caption, owned by what is in front of the main window (an
// open dialog), which it disables meanwhile, as CWnd::MessageBox does its owner.
int AfxMessageBox(const char* pszText, UINT nType = MB_OK);
// Reports a file error as the framework does: its text (CFileException::GetErrorMessage) in a message box
// with a stop icon.
void AfxReportFileError(const CFileException& e);
CString AfxLoadString(UINT nID);

// Command routing as described at the top of this file; both return what happened. Called by the
// frame's window procedure (a menu item or an accelerator; a menu about to open) and by fake::Command.
enum class CommandResult { Done, Dropped, Unhandled };
CommandResult AfxRouteCommand(CFrameWnd* pFrame, UINT nID);
CCmdUI AfxQueryCommandState(CFrameWnd* pFrame, UINT nID);

#endif

// What the Win32 sources of the window layer share: windows.h without the A/W macros that would rename the
// layer's own members, the layer's headers, and the helpers that tie our objects to their windows.
#ifndef PLATFORM_WIN32_WINPRIVATE_H
#define PLATFORM_WIN32_WINPRIVATE_H

#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

// These name members of the layer's classes (CWnd::MessageBox, CDC::TextOut, ...); the W functions are
// called by their own names here.
#undef MessageBox
#undef SetWindowText
#undef GetWindowText
#undef TextOut
#undef LoadBitmap
#undef SendMessage
#undef SendDlgItemMessage
#undef GetClassName
#undef DrawText
#undef CreateDialog
#undef GetObject
#undef LoadString

#include "../Dialog.h"
#include "../Gdi.h"
#include "../Shell.h"
#include "../Window.h"
#include "../core/Backend.h"
#include "base/Utf.h"

#include <string>

namespace win32 {

// The executable's module: its resources and the window classes.
HINSTANCE Instance();

// Up-down and bar controls; once per process.
void InitControls();

inline HWND H(const CWnd* pWnd) { return pWnd ? static_cast<HWND>(pWnd->m_hWnd) : nullptr; }

// The object behind a frame or view window of ours; nullptr for any other window.
CWnd* FromHandle(HWND hWnd);

// The main frame's window, the owner of boxes and pickers that name no owner of their own.
HWND MainWindow();

// The top-level window that owns what pWnd's window would own (a child's frame or dialog).
HWND OwnerOf(const CWnd* pWnd);

// The frame's accelerator table of resource nID, loaded once.
HACCEL Accelerators(UINT nID);

// Depth of BeginWaitCursor; the hourglass is up while it is above 0.
int WaitCursorDepth();

// The program's title, the caption of its message boxes.
CString AppTitle();

// Puts back the pens and bitmaps that a context had before the program selected its own, so that the
// context can be released and the objects freed.
void ReleaseSelections(CDC* pDC);

} // namespace win32

#endif

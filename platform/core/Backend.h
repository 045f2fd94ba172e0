// What the portable part of the window layer asks of an implementation (Win32 or the recording fake)
// beyond the class members that each implementation defines itself.
//
// Defined by each implementation: BackendCreateFrame and BackendRecalcLayout in win32/WinWindow.cpp and
// fake/FakeWindow.cpp, BackendCommandLine in win32/WinApp.cpp and fake/FakeApp.cpp; called by platform/core.
#ifndef PLATFORM_CORE_BACKEND_H
#define PLATFORM_CORE_BACKEND_H

#include "../Window.h"

#include <vector>

// Creates the frame's window with the given style and title, the menu, accelerators and icon of
// nIDResource; sends OnCreate. FALSE when creation or OnCreate fails.
BOOL BackendCreateFrame(CFrameWnd* pFrame, const CREATEPARAMS& cs, UINT nIDResource, const char* pszTitle);
// The command line's arguments after the program name.
std::vector<CString> BackendCommandLine();
// Lays out the status bar (when visible) and the view inside the frame's client area.
void BackendRecalcLayout(CFrameWnd* pFrame);

#endif

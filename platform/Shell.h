// Services of the system outside the windows: the shell, named mutexes, the executable's path, the
// current directory, the capture and sleeping. For the user-interface thread; nothing here calls a handler
// of the program. The fake records every call (platform/fake/Fake.h) and touches no system object but the
// current directory.
//
// Defined by each implementation (win32/WinShell.cpp, fake/FakeShell.cpp): all of it; platform/core none.
#ifndef PLATFORM_SHELL_H
#define PLATFORM_SHELL_H

#include "Types.h"
#include "base/String.h"

#include <cstdint>

class CWnd;

// Opens pszFile with the shell's verb and returns without waiting for what it started; a result above 32
// means started, another is the system's error. nullptr and "" differ: nullptr is no verb (the default
// one), no parameters, no directory (the current one). pOwner's top-level window owns what the shell
// shows (nullptr: nothing does). A program started inherits this process's environment. The fake answers
// from shellResults, 42 when it has none.
intptr_t AfxShellExecute(CWnd* pOwner, const char* pszVerb, const char* pszFile, const char* pszParameters,
                         const char* pszDirectory, int nShowCmd);
// Creates or opens a named mutex; nullptr on failure. AfxGetLastError right after tells
// ERROR_ALREADY_EXISTS when it existed (the handle is then to that one). The handle is never closed: it
// goes with the process.
void* AfxCreateMutex(BOOL bInitialOwner, const char* pszName);
// The error of this thread's last system call that set one; read it right after the call in question.
DWORD AfxGetLastError();
// The full path of the running executable, whatever its length; "" when the system gives none.
CString AfxGetModuleFileName();
// Makes pszPath the process's current directory: 0, or -1 when it cannot (the current one stays). The
// fake changes the real current directory, a backslash counting as a slash.
int AfxChdir(const char* pszPath);
// Ends the mouse capture that SetCapture took, whoever holds it; nothing when nobody does.
void AfxReleaseCapture();
// Pauses the calling thread; no message is delivered meanwhile. The fake records it and goes on at once.
void AfxSleep(DWORD dwMilliseconds);

#endif

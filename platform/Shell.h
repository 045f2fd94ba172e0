// Services of the system outside the windows: the shell, named mutexes, the executable's path, the
// current directory, the capture and sleeping.
//
// Defined by each implementation (win32/WinShell.cpp, fake/FakeShell.cpp): all of it; platform/core none.
#ifndef PLATFORM_SHELL_H
#define PLATFORM_SHELL_H

#include "Types.h"
#include "base/String.h"

#include <cstdint>

class CWnd;

// Opens pszFile with the shell's verb; a result above 32 means started.
intptr_t AfxShellExecute(CWnd* pOwner, const char* pszVerb, const char* pszFile, const char* pszParameters,
                         const char* pszDirectory, int nShowCmd);
// Creates or opens a named mutex; nullptr on failure. AfxGetLastError then tells ERROR_ALREADY_EXISTS.
void* AfxCreateMutex(BOOL bInitialOwner, const char* pszName);
DWORD AfxGetLastError();
// The full path of the running executable, whatever its length.
CString AfxGetModuleFileName();
int AfxChdir(const char* pszPath);
void AfxReleaseCapture();
void AfxSleep(DWORD dwMilliseconds);

#endif

// Services of the system outside the windows: the shell and the processes it starts, named mutexes, file
// locks, the executable's path, the current directory, the capture, the clock and sleeping. For the
// user-interface thread; nothing here calls a handler of the program. The fake records every call
// (platform/fake/Fake.h) and touches no system object but the current directory and the files it locks.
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
// As AfxShellExecute, and *phProcess (MUST NOT be null) receives a handle to the process that the shell
// started, or nullptr when it started none or cannot tell which (then only the result says it started).
// The caller owns the handle and gives it back with AfxCloseProcess. The fake answers from shellResults as
// AfxShellExecute does, and on success adds a running process to processes.
intptr_t AfxShellExecuteProcess(CWnd* pOwner, const char* pszVerb, const char* pszFile, const char* pszParameters,
                                const char* pszDirectory, int nShowCmd, void** phProcess);
// TRUE while the process of the handle runs; FALSE once it has ended (for whatever reason).
BOOL AfxProcessRunning(void* hProcess);
// TRUE once the process of the handle has ended, with its exit code in *pdwExitCode (MUST NOT be null);
// FALSE while it runs, and for nullptr. The fake gives the process's exitCode once a test has ended it.
BOOL AfxProcessExitCode(void* hProcess, DWORD* pdwExitCode);
// Ends the process at once, without a word to it; TRUE when the system took the order (the process may
// need a moment more to be gone). Nothing for nullptr.
BOOL AfxTerminateProcess(void* hProcess);
// Gives back a handle of AfxShellExecuteProcess; nothing for nullptr. The process goes on.
void AfxCloseProcess(void* hProcess);

// Results of AfxLockFile.
enum { kFileLocked = 0, kFileLockBusy = 1, kFileLockFailed = 2 };
// Opens the file at pszPath (creating it empty if need be) for this process alone and takes its lock,
// without waiting: kFileLocked with *phLock (MUST NOT be null) the lock, kFileLockBusy when another
// process (of this machine or, through a shared folder, of another) holds it, kFileLockFailed when the
// file cannot be opened or made. AfxUnlockFile gives it back; the end of the process does too. The file
// stays. The fake takes a real lock on the real file, one that a second AfxLockFile of the same file in
// the same process finds busy, so a test can play the other program.
int AfxLockFile(const char* pszPath, void** phLock);
void AfxUnlockFile(void* hLock);

// Milliseconds of a clock that only goes forward; only differences mean something, taken in unsigned
// arithmetic. The fake's clock is tickCount, which only a test moves.
DWORD AfxGetTickCount();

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

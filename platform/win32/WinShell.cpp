// The system services of the layer on Win32: the shell and the processes it starts, named mutexes, file
// locks, the executable's path, the current directory, the mouse capture, the clock and sleeping.
#include "WinPrivate.h"

#include <wchar.h>

#include <vector>

namespace {

// A null text stays null: the shell tells "none" from "empty".
std::wstring OrEmpty(const char* psz) { return Utf8ToWide(psz); }
const wchar_t* OrNull(const char* psz, const std::wstring& w) { return psz ? w.c_str() : nullptr; }

} // namespace

intptr_t AfxShellExecute(CWnd* pOwner, const char* pszVerb, const char* pszFile, const char* pszParameters,
                         const char* pszDirectory, int nShowCmd)
{
    std::wstring verb = OrEmpty(pszVerb), file = OrEmpty(pszFile), parameters = OrEmpty(pszParameters),
                 directory = OrEmpty(pszDirectory);
    HWND hOwner = pOwner ? win32::OwnerOf(pOwner) : nullptr;
    HINSTANCE result = ShellExecuteW(hOwner, OrNull(pszVerb, verb), file.c_str(), OrNull(pszParameters, parameters),
                                     OrNull(pszDirectory, directory), nShowCmd);
    return reinterpret_cast<intptr_t>(result);
}

intptr_t AfxShellExecuteProcess(CWnd* pOwner, const char* pszVerb, const char* pszFile, const char* pszParameters,
                                const char* pszDirectory, int nShowCmd, void** phProcess)
{
    *phProcess = nullptr;
    std::wstring verb = OrEmpty(pszVerb), file = OrEmpty(pszFile), parameters = OrEmpty(pszParameters),
                 directory = OrEmpty(pszDirectory);
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    // As ShellExecute itself: no box of the shell's own when the file cannot be opened; the caller says so.
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.hwnd = pOwner ? win32::OwnerOf(pOwner) : nullptr;
    info.lpVerb = OrNull(pszVerb, verb);
    info.lpFile = file.c_str();
    info.lpParameters = OrNull(pszParameters, parameters);
    info.lpDirectory = OrNull(pszDirectory, directory);
    info.nShow = nShowCmd;
    if (!ShellExecuteExW(&info)) {
        // hInstApp holds the classic error code where the shell set one; the last error otherwise.
        intptr_t code = reinterpret_cast<intptr_t>(info.hInstApp);
        if (code > 32 || code == 0) code = static_cast<intptr_t>(GetLastError());
        return code > 32 || code == 0 ? SE_ERR_NOASSOC : code;
    }
    *phProcess = info.hProcess;
    intptr_t result = reinterpret_cast<intptr_t>(info.hInstApp);
    return result > 32 ? result : 33;
}

BOOL AfxProcessRunning(void* hProcess)
{
    return hProcess && WaitForSingleObject(static_cast<HANDLE>(hProcess), 0) == WAIT_TIMEOUT ? TRUE : FALSE;
}

BOOL AfxProcessExitCode(void* hProcess, DWORD* pdwExitCode)
{
    // Asked only once the process has ended: a process may itself exit with STILL_ACTIVE's value.
    if (!hProcess || WaitForSingleObject(static_cast<HANDLE>(hProcess), 0) != WAIT_OBJECT_0) return FALSE;
    DWORD dwCode = 0;
    if (!GetExitCodeProcess(static_cast<HANDLE>(hProcess), &dwCode)) return FALSE;
    *pdwExitCode = dwCode;
    return TRUE;
}

BOOL AfxTerminateProcess(void* hProcess)
{
    return hProcess && TerminateProcess(static_cast<HANDLE>(hProcess), 1) ? TRUE : FALSE;
}

void AfxCloseProcess(void* hProcess)
{
    if (hProcess) CloseHandle(static_cast<HANDLE>(hProcess));
}

int AfxLockFile(const char* pszPath, void** phLock)
{
    *phLock = nullptr;
    // Opened for nobody else: a second opener on this machine, or through a shared folder, is refused.
    // The byte-range lock also reaches programs that do not share this system's view of open files (Wine
    // takes it as a lock of the host's file).
    HANDLE h = CreateFileW(Utf8ToWide(pszPath).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ? kFileLockBusy : kFileLockFailed;
    }
    OVERLAPPED where = {};
    if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where)) {
        DWORD error = GetLastError();
        CloseHandle(h);
        return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? kFileLockBusy : kFileLockFailed;
    }
    *phLock = h;
    return kFileLocked;
}

void AfxUnlockFile(void* hLock)
{
    if (!hLock) return;
    OVERLAPPED where = {};
    UnlockFileEx(static_cast<HANDLE>(hLock), 0, 1, 0, &where);
    CloseHandle(static_cast<HANDLE>(hLock));
}

DWORD AfxGetTickCount() { return GetTickCount(); }

void* AfxCreateMutex(BOOL bInitialOwner, const char* pszName)
{
    std::wstring name = Utf8ToWide(pszName);
    return CreateMutexW(nullptr, bInitialOwner, pszName ? name.c_str() : nullptr);
}

DWORD AfxGetLastError() { return GetLastError(); }

CString AfxGetModuleFileName()
{
    // The system cuts a path that does not fit and says nothing more; a buffer with room to spare is whole.
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return CString();
        if (length < path.size() - 1) return CString(WideToUtf8(path.data(), static_cast<int>(length)));
        if (path.size() >= 65536) return CString(WideToUtf8(path.data(), static_cast<int>(length)));
        path.resize(path.size() * 2);
    }
}

int AfxChdir(const char* pszPath)
{
    if (!pszPath) return -1;
    return _wchdir(Utf8ToWide(pszPath).c_str());
}

void AfxReleaseCapture() { ReleaseCapture(); }

void AfxSleep(DWORD dwMilliseconds) { Sleep(dwMilliseconds); }

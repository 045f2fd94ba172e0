// The system services of the recording fake: shell calls and their scripted results, the processes they
// stand for, named mutexes, real file locks, the executable's path, the current directory, the mouse
// capture, the test's clock and sleeping.
#include "FakePrivate.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace fake {

DWORD g_lastError = 0;

} // namespace fake

using namespace fake;

intptr_t AfxShellExecute(CWnd* pOwner, const char* pszVerb, const char* pszFile, const char* pszParameters,
                         const char* pszDirectory, int nShowCmd)
{
    Recorder& r = Rec();
    r.shellCalls.push_back({pOwner, pszVerb ? pszVerb : "", pszFile ? pszFile : "", pszParameters ? pszParameters : "",
                            pszDirectory ? pszDirectory : "", nShowCmd});
    if (r.shellResults.empty()) return 42;
    intptr_t result = r.shellResults.front();
    r.shellResults.pop_front();
    return result;
}

intptr_t AfxShellExecuteProcess(CWnd* pOwner, const char* pszVerb, const char* pszFile, const char* pszParameters,
                                const char* pszDirectory, int nShowCmd, void** phProcess)
{
    *phProcess = nullptr;
    intptr_t result = AfxShellExecute(pOwner, pszVerb, pszFile, pszParameters, pszDirectory, nShowCmd);
    if (result <= 32 || Rec().shellGivesNoProcess) return result;
    FakeProcess process;
    process.file = pszFile ? pszFile : "";
    Rec().processes.push_back(process);
    *phProcess = &Rec().processes.back();
    return result;
}

BOOL AfxProcessRunning(void* hProcess)
{
    return hProcess && static_cast<FakeProcess*>(hProcess)->running ? TRUE : FALSE;
}

BOOL AfxProcessExitCode(void* hProcess, DWORD* pdwExitCode)
{
    if (!hProcess || static_cast<FakeProcess*>(hProcess)->running) return FALSE;
    *pdwExitCode = static_cast<FakeProcess*>(hProcess)->exitCode;
    return TRUE;
}

BOOL AfxTerminateProcess(void* hProcess)
{
    if (!hProcess) return FALSE;
    FakeProcess* p = static_cast<FakeProcess*>(hProcess);
    ++p->terminations;
    if (!p->ignoresTerminate) p->running = false;
    return TRUE;
}

void AfxCloseProcess(void* hProcess)
{
    if (hProcess) static_cast<FakeProcess*>(hProcess)->closed = true;
}

int AfxLockFile(const char* pszPath, void** phLock)
{
    *phLock = nullptr;
    // flock belongs to the open file, not to the process, so a second open of the same file here is a
    // second holder: a test plays the other program with it.
    int fd = ::open(pszPath, O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return kFileLockFailed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool bBusy = errno == EWOULDBLOCK;
        ::close(fd);
        return bBusy ? kFileLockBusy : kFileLockFailed;
    }
    *phLock = reinterpret_cast<void*>(static_cast<intptr_t>(fd) + 1);
    return kFileLocked;
}

void AfxUnlockFile(void* hLock)
{
    if (!hLock) return;
    ::close(static_cast<int>(reinterpret_cast<intptr_t>(hLock) - 1));
}

DWORD AfxGetTickCount() { return Rec().tickCount; }

void* AfxCreateMutex(BOOL, const char* pszName)
{
    static int s_handle;
    std::string name = pszName ? pszName : "";
    g_lastError = Rec().mutexes.count(name) ? ERROR_ALREADY_EXISTS : 0;
    Rec().mutexes.insert(name);
    return &s_handle;
}

DWORD AfxGetLastError() { return g_lastError; }

CString AfxGetModuleFileName() { return CString(Rec().modulePath); }

int AfxChdir(const char* pszPath)
{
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
    if (Rec().capture) {
        Rec().capture = nullptr;
        Rec().captureLog.push_back("release");
    }
}

void AfxSleep(DWORD dwMilliseconds) { Rec().sleeps.push_back(dwMilliseconds); }

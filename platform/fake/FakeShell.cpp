// The system services of the recording fake: shell calls and their scripted results, named mutexes, the
// executable's path, the current directory, the mouse capture and sleeping.
#include "FakePrivate.h"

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

// The system services of the layer on Win32: the shell, named mutexes, the executable's path, the current
// directory, the mouse capture and sleeping.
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

// The exchange's named objects on Windows: a page-file backed file mapping, a kernel mutex, whose
// WAIT_ABANDONED tells that its holder died, and an auto-reset kernel event. The few kernel32 calls are declared here, with their
// documented signatures, so that the exchange needs no system header.
#include "exchange/Os.h"

namespace {

typedef void* HANDLE;
typedef unsigned long DWORD;

const DWORD kPageReadWrite = 0x04;
const DWORD kFileMapAllAccess = 0xF001F;
const DWORD kMutexAllAccess = 0x1F0001;
const DWORD kEventSynchronizeAndModify = 0x00100002;
const DWORD kWaitObject0 = 0x00;
const DWORD kWaitAbandoned = 0x80;
const DWORD kWaitTimeout = 0x102;
const DWORD kErrorAlreadyExists = 183;
HANDLE const kInvalidHandle = reinterpret_cast<HANDLE>(-1);

} // namespace

extern "C" {
__declspec(dllimport) HANDLE __stdcall CreateFileMappingW(HANDLE hFile, void* pAttributes, DWORD nProtect,
                                                          DWORD nSizeHigh, DWORD nSizeLow, const wchar_t* pszName);
__declspec(dllimport) HANDLE __stdcall OpenFileMappingW(DWORD nAccess, int bInherit, const wchar_t* pszName);
__declspec(dllimport) void* __stdcall MapViewOfFile(HANDLE hMapping, DWORD nAccess, DWORD nOffsetHigh,
                                                    DWORD nOffsetLow, unsigned int nBytes);
__declspec(dllimport) int __stdcall UnmapViewOfFile(const void* pView);
__declspec(dllimport) HANDLE __stdcall CreateMutexW(void* pAttributes, int bInitialOwner, const wchar_t* pszName);
__declspec(dllimport) HANDLE __stdcall OpenMutexW(DWORD nAccess, int bInherit, const wchar_t* pszName);
__declspec(dllimport) int __stdcall ReleaseMutex(HANDLE hMutex);
__declspec(dllimport) HANDLE __stdcall CreateEventW(void* pAttributes, int bManualReset, int bInitialState,
                                                    const wchar_t* pszName);
__declspec(dllimport) HANDLE __stdcall OpenEventW(DWORD nAccess, int bInherit, const wchar_t* pszName);
__declspec(dllimport) int __stdcall SetEvent(HANDLE hEvent);
__declspec(dllimport) DWORD __stdcall GetTickCount(void);
__declspec(dllimport) DWORD __stdcall GetCurrentProcessId(void);
__declspec(dllimport) DWORD __stdcall GetEnvironmentVariableA(const char* pszName, char* pszBuffer, DWORD nSize);
__declspec(dllimport) int __stdcall SetEnvironmentVariableA(const char* pszName, const char* pszValue);
__declspec(dllimport) DWORD __stdcall WaitForSingleObject(HANDLE hObject, DWORD nMilliseconds);
__declspec(dllimport) int __stdcall CloseHandle(HANDLE hObject);
__declspec(dllimport) DWORD __stdcall GetLastError(void);
__declspec(dllimport) void __stdcall Sleep(DWORD nMilliseconds);
}

namespace exchange {

namespace {
// Object names are ASCII.
std::wstring Wide(const std::string& str)
{
    return std::wstring(str.begin(), str.end());
}

// A view of nSize bytes of a mapping, nullptr without a mapping or when the mapping is smaller (it is
// then not ours).
void* MapWhole(HANDLE hMapping, int nSize)
{
    return hMapping ? MapViewOfFile(hMapping, kFileMapAllAccess, 0, 0, nSize) : nullptr;
}
} // namespace

CNamedMutex::CNamedMutex() : m_pHandle(nullptr), m_bHeld(0) {}

CNamedMutex::~CNamedMutex()
{
    Close();
}

bool CNamedMutex::Create(const std::string& strName)
{
    Close();
    m_pHandle = CreateMutexW(nullptr, 0, Wide(strName).c_str());
    return m_pHandle != nullptr;
}

bool CNamedMutex::Open(const std::string& strName)
{
    Close();
    m_pHandle = OpenMutexW(kMutexAllAccess, 0, Wide(strName).c_str());
    return m_pHandle != nullptr;
}

int CNamedMutex::Take(int nMilliseconds)
{
    if (!m_pHandle)
        return kFailed;
    switch (WaitForSingleObject(m_pHandle, nMilliseconds < 0 ? 0 : nMilliseconds)) {
    case kWaitObject0:
        m_bHeld = 1;
        return kTaken;
    case kWaitAbandoned:
        m_bHeld = 1;
        return kAbandoned;
    case kWaitTimeout:
        return kBusy;
    default:
        return kFailed;
    }
}

void CNamedMutex::Release()
{
    if (m_pHandle && m_bHeld)
        ReleaseMutex(m_pHandle);
    m_bHeld = 0;
}

void CNamedMutex::Close()
{
    Release();
    if (m_pHandle)
        CloseHandle(m_pHandle);
    m_pHandle = nullptr;
}

void CNamedMutex::Remove(const std::string&) {}

CSharedMemory::CSharedMemory() : m_pHandle(nullptr), m_pView(nullptr), m_nSize(0) {}

CSharedMemory::~CSharedMemory()
{
    Close();
}

bool CSharedMemory::Create(const std::string& strName, int nSize, bool* pbExisted)
{
    Close();
    m_pHandle = CreateFileMappingW(kInvalidHandle, nullptr, kPageReadWrite, 0, nSize, Wide(strName).c_str());
    *pbExisted = m_pHandle && GetLastError() == kErrorAlreadyExists;
    m_pView = MapWhole(m_pHandle, nSize);
    m_nSize = nSize;
    if (!m_pView)
        Close();
    return m_pView != nullptr;
}

bool CSharedMemory::Open(const std::string& strName, int nSize)
{
    Close();
    m_pHandle = OpenFileMappingW(kFileMapAllAccess, 0, Wide(strName).c_str());
    m_pView = MapWhole(m_pHandle, nSize);
    m_nSize = nSize;
    if (!m_pView)
        Close();
    return m_pView != nullptr;
}

void CSharedMemory::Close()
{
    if (m_pView)
        UnmapViewOfFile(m_pView);
    if (m_pHandle)
        CloseHandle(m_pHandle);
    m_pView = nullptr;
    m_pHandle = nullptr;
    m_nSize = 0;
}

void CSharedMemory::Remove(const std::string&) {}

CNamedEvent::CNamedEvent() : m_pHandle(nullptr) {}

CNamedEvent::~CNamedEvent()
{
    Close();
}

bool CNamedEvent::Create(const std::string& strName)
{
    Close();
    m_pHandle = CreateEventW(nullptr, 0, 0, Wide(strName).c_str());
    return m_pHandle != nullptr;
}

bool CNamedEvent::Open(const std::string& strName)
{
    Close();
    m_pHandle = OpenEventW(kEventSynchronizeAndModify, 0, Wide(strName).c_str());
    return m_pHandle != nullptr;
}

void CNamedEvent::Set()
{
    if (m_pHandle)
        SetEvent(m_pHandle);
}

bool CNamedEvent::Wait(int nMilliseconds)
{
    return m_pHandle && WaitForSingleObject(m_pHandle, nMilliseconds < 0 ? 0 : nMilliseconds) == kWaitObject0;
}

void CNamedEvent::Close()
{
    if (m_pHandle)
        CloseHandle(m_pHandle);
    m_pHandle = nullptr;
}

void CNamedEvent::Remove(const std::string&) {}

std::string ObjectName(const std::string& strSuffix)
{
    return "Korvane" + strSuffix;
}

void SleepMilliseconds(int nMilliseconds)
{
    Sleep(nMilliseconds < 0 ? 0 : nMilliseconds);
}

unsigned int MonotonicMilliseconds()
{
    return GetTickCount();
}

int CurrentProcessId()
{
    return static_cast<int>(GetCurrentProcessId());
}

std::string EnvironmentValue(const char* pszName)
{
    char szValue[256];
    DWORD nLength = GetEnvironmentVariableA(pszName, szValue, sizeof szValue);
    return nLength > 0 && nLength < sizeof szValue ? std::string(szValue, nLength) : std::string();
}

void SetEnvironmentValue(const char* pszName, const std::string& strValue)
{
    SetEnvironmentVariableA(pszName, strValue.c_str());
}

} // namespace exchange

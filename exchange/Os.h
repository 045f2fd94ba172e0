// What the route exchange needs from the operating system: a shared memory block, a mutex that tells
// when its holder died and an event to wait on, all named; the process's environment, which a program
// started by Korvane.exe inherits; a clock and a pause. Win32 (os/Win32Os.cpp) and POSIX (os/PosixOs.cpp)
// implement it; everything else of the exchange is portable.
#ifndef EXCHANGE_OS_H
#define EXCHANGE_OS_H

#include <string>

namespace exchange {

// Results of CNamedMutex::Take.
enum {
    kTaken = 0,      // the caller now holds the mutex
    kAbandoned = 1,  // the caller now holds it; its last holder died holding it
    kBusy = 2,       // someone else holds it (or this thread, natively) and did not let go in time
    kFailed = 3      // not open, or the system refused
};

// A mutex shared between processes by name. A holder's death frees it, and the next Take says so
// (kAbandoned). Natively it is not recursive: a thread that holds it gets kBusy.
class CNamedMutex {
public:
    CNamedMutex();
    ~CNamedMutex();
    CNamedMutex(const CNamedMutex&) = delete;
    CNamedMutex& operator=(const CNamedMutex&) = delete;

    bool Create(const std::string& strName);  // creates it, or opens it if it exists
    bool Open(const std::string& strName);    // opens it only if it exists
    bool IsOpen() const { return m_pHandle != nullptr; }
    int Take(int nMilliseconds);
    void Release();
    // Releases the mutex first if this object holds it.
    void Close();
    // Natively removes the name (holders keep their object); on Windows the object goes with its
    // last handle, so there is nothing to do.
    static void Remove(const std::string& strName);

private:
    void* m_pHandle;
    int m_bHeld;
};

// A block of memory shared between processes by name, zero when first created.
class CSharedMemory {
public:
    CSharedMemory();
    ~CSharedMemory();
    CSharedMemory(const CSharedMemory&) = delete;
    CSharedMemory& operator=(const CSharedMemory&) = delete;

    bool Create(const std::string& strName, int nSize, bool* pbExisted);
    bool Open(const std::string& strName, int nSize);
    void* Data() const { return m_pView; }
    void Close();
    static void Remove(const std::string& strName);

private:
    void* m_pHandle;
    void* m_pView;
    int m_nSize;
};

// An event shared between processes by name that lets one waiter go each time it is set (it stays set
// until a wait takes it). Waiting uses no processor time.
class CNamedEvent {
public:
    CNamedEvent();
    ~CNamedEvent();
    CNamedEvent(const CNamedEvent&) = delete;
    CNamedEvent& operator=(const CNamedEvent&) = delete;

    bool Create(const std::string& strName);  // creates it unset, or opens it if it exists
    bool Open(const std::string& strName);    // opens it only if it exists
    bool IsOpen() const { return m_pHandle != nullptr; }
    void Set();
    // True when it was set within the time (and is unset again), false on timeout or when not open.
    bool Wait(int nMilliseconds);
    void Close();
    static void Remove(const std::string& strName);

private:
    void* m_pHandle;
};

// The system name of the exchange object with this suffix: "Korvane" + suffix on Windows. Natively the
// stem "Korvane" can be replaced through the environment variable KORVANE_EXCHANGE_NAME, so that tests
// running side by side each have their own exchange.
std::string ObjectName(const std::string& strSuffix);

void SleepMilliseconds(int nMilliseconds);

// Milliseconds of a clock that only goes forward; only differences mean something.
unsigned int MonotonicMilliseconds();

int CurrentProcessId();

// A variable of this process's environment, "" when it is not set; setting one passes it on to every
// program the process starts from then on. Names and values are ASCII.
std::string EnvironmentValue(const char* pszName);
void SetEnvironmentValue(const char* pszName, const std::string& strValue);

} // namespace exchange

#endif

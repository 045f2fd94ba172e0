// What the route exchange needs from the operating system: a shared memory block, a mutex that tells
// when its holder died and an event to wait on, all named; the process's environment, which a program
// started by Korvane.exe inherits; a clock and a pause. Win32 (os/Win32Os.cpp) and POSIX (os/PosixOs.cpp)
// implement it; everything else of the exchange is portable.
//
// The callers: the library (Pelcan.cpp), which creates the named objects, on Korvane.exe's user-interface
// thread; the solver's link (SolverLink.cpp), which opens them, on the solver's thread; and the tests.
// No object locks itself: each is used from one thread at a time, and a mutex is released by the thread
// that took it. Names come from ObjectName. Natively a name outlives the processes that used it, until
// Remove; on Windows an object goes with its last handle, and Remove does nothing. Natively, opening a
// block or a mutex that another process has just made waits up to a second for its size and, for a
// mutex, up to another second for its set-up, and fails after that.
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

// A mutex shared between processes by name, held by a thread. The holding thread's end (its process's
// death included) frees it, and the next Take says so (kAbandoned): what it guards may then be half
// written, and the taker MUST cope with that. Natively it is not recursive: a thread that holds it, through
// this object or another, gets kBusy at once, so the native tests may run the library and a solver on one
// thread. On Windows it is: that thread takes it again, and one Release then does not free it, so there
// the two sides MUST NOT share a thread and no object takes a mutex it holds.
class CNamedMutex {
public:
    CNamedMutex();
    ~CNamedMutex();
    CNamedMutex(const CNamedMutex&) = delete;
    CNamedMutex& operator=(const CNamedMutex&) = delete;

    bool Create(const std::string& strName);  // creates it, or opens it if it exists
    bool Open(const std::string& strName);    // opens it only if it exists
    bool IsOpen() const { return m_pHandle != nullptr; }
    // Waits up to the time for the mutex (0 or less: does not wait); a result above.
    int Take(int nMilliseconds);
    // Releases it when this object holds it, else does nothing; from the thread that took it.
    void Release();
    // Releases the mutex first if this object holds it. The destructor closes.
    void Close();
    // Natively removes the name (holders keep their object, and a later Create makes a new one); on
    // Windows the object goes with its last handle, so there is nothing to do.
    static void Remove(const std::string& strName);

private:
    void* m_pHandle;
    int m_bHeld;
};

// A block of memory shared between processes by name, zero when first created. Nothing guards it: the
// processes that share it keep their own rules (a named mutex, atomic fields).
class CSharedMemory {
public:
    CSharedMemory();
    ~CSharedMemory();
    CSharedMemory(const CSharedMemory&) = delete;
    CSharedMemory& operator=(const CSharedMemory&) = delete;

    // Creates the block, or opens it if it exists; *pbExisted (pbExisted MUST NOT be null) tells which.
    // False, with nothing open, when the system refuses or an existing block is smaller than nSize.
    bool Create(const std::string& strName, int nSize, bool* pbExisted);
    // Opens it only if it exists and holds nSize bytes.
    bool Open(const std::string& strName, int nSize);
    // The nSize bytes, until Close (the destructor closes); nullptr when not open.
    void* Data() const { return m_pView; }
    void Close();
    // Natively removes the name, as CNamedMutex::Remove does; nothing on Windows.
    static void Remove(const std::string& strName);

private:
    void* m_pHandle;
    void* m_pView;
    int m_nSize;
};

// An event shared between processes by name that lets one waiter go each time it is set (it stays set
// until a wait takes it; with several waiting, one of them goes). A Set while it is set adds nothing,
// except natively for two Sets at the same moment, which may let two waits go. Waiting uses no processor
// time.
class CNamedEvent {
public:
    CNamedEvent();
    ~CNamedEvent();
    CNamedEvent(const CNamedEvent&) = delete;
    CNamedEvent& operator=(const CNamedEvent&) = delete;

    bool Create(const std::string& strName);  // creates it unset, or opens it if it exists
    bool Open(const std::string& strName);    // opens it only if it exists
    bool IsOpen() const { return m_pHandle != nullptr; }
    // Does nothing when not open.
    void Set();
    // True when it was set within the time (and is unset again), false on timeout or when not open; 0 or
    // less does not wait.
    bool Wait(int nMilliseconds);
    // The destructor closes.
    void Close();
    // Natively removes the name, as CNamedMutex::Remove does; nothing on Windows.
    static void Remove(const std::string& strName);

private:
    void* m_pHandle;
};

// The system name of the exchange object with this suffix: "Korvane" + suffix on Windows. Natively it is
// "/" + stem + suffix, and the stem "Korvane" can be replaced through the environment variable
// KORVANE_EXCHANGE_NAME, so that tests running side by side each have their own exchange.
std::string ObjectName(const std::string& strSuffix);

// Pauses the calling thread; 0 or less returns at once.
void SleepMilliseconds(int nMilliseconds);

// Milliseconds of a clock that only goes forward; only differences mean something, taken in unsigned
// arithmetic: it wraps every 2^32 milliseconds (about 49 days).
unsigned int MonotonicMilliseconds();

int CurrentProcessId();

// A variable of this process's environment, "" when it is not set or empty (on Windows also when it is
// 256 characters or longer); setting one passes it on to every program the process starts from then on.
// Names and values are ASCII. Natively setting MUST NOT meet a read of the environment on another thread.
std::string EnvironmentValue(const char* pszName);
void SetEnvironmentValue(const char* pszName, const std::string& strValue);

} // namespace exchange

#endif

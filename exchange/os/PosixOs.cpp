// The exchange's named objects on POSIX systems, for the native build and its tests: shared memory from
// shm_open, a mutex that is a robust process-shared pthread mutex in a shared memory object of its own,
// so that a holder's death shows as EOWNERDEAD, and an event that is a named semaphore kept at 0 or 1.
#include "exchange/Os.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

#include <fcntl.h>
#include <pthread.h>
#include <semaphore.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace exchange {

namespace {

struct CMutexObject {
    int bReady;   // set by the creator once the mutex is initialised
    pthread_mutex_t mutex;
};

// Another process may be between creating an object and sizing or initialising it; it is given this
// long before the object counts as broken.
const int kSetUpWaitMs = 1000;

// Maps an open shared memory object once it has reached its size, then closes the descriptor.
void* MapWhenSized(int nFd, int nSize)
{
    struct stat info;
    for (int nWaited = 0; fstat(nFd, &info) == 0 && info.st_size < nSize; ++nWaited) {
        if (nWaited >= kSetUpWaitMs) {
            close(nFd);
            return nullptr;
        }
        SleepMilliseconds(1);
    }
    void* pView = mmap(nullptr, nSize, PROT_READ | PROT_WRITE, MAP_SHARED, nFd, 0);
    close(nFd);
    return pView == MAP_FAILED ? nullptr : pView;
}

bool InitMutex(pthread_mutex_t* pMutex)
{
    pthread_mutexattr_t attr;
    if (pthread_mutexattr_init(&attr) != 0)
        return false;
    // Error-checking, so that a thread asking for a mutex it holds is answered at once (EDEADLK).
    bool bOk = pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED) == 0 &&
               pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST) == 0 &&
               pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_ERRORCHECK) == 0 &&
               pthread_mutex_init(pMutex, &attr) == 0;
    pthread_mutexattr_destroy(&attr);
    return bOk;
}

CMutexObject* AsMutex(void* pHandle)
{
    return static_cast<CMutexObject*>(pHandle);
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
    // Two tries: the object may be removed between our failed exclusive create and our open.
    for (int nTry = 0; nTry < 2; ++nTry) {
        int nFd = shm_open(strName.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
        if (nFd < 0) {
            if (errno == EEXIST && Open(strName))
                return true;
            continue;
        }
        if (ftruncate(nFd, sizeof(CMutexObject)) != 0) {
            close(nFd);
            shm_unlink(strName.c_str());
            return false;
        }
        void* pView = MapWhenSized(nFd, sizeof(CMutexObject));
        if (!pView || !InitMutex(&AsMutex(pView)->mutex)) {
            if (pView)
                munmap(pView, sizeof(CMutexObject));
            shm_unlink(strName.c_str());
            return false;
        }
        __atomic_store_n(&AsMutex(pView)->bReady, 1, __ATOMIC_RELEASE);
        m_pHandle = pView;
        return true;
    }
    return false;
}

bool CNamedMutex::Open(const std::string& strName)
{
    Close();
    int nFd = shm_open(strName.c_str(), O_RDWR, 0);
    if (nFd < 0)
        return false;
    void* pView = MapWhenSized(nFd, sizeof(CMutexObject));
    if (!pView)
        return false;
    for (int nWaited = 0; !__atomic_load_n(&AsMutex(pView)->bReady, __ATOMIC_ACQUIRE); ++nWaited) {
        if (nWaited >= kSetUpWaitMs) {
            munmap(pView, sizeof(CMutexObject));
            return false;
        }
        SleepMilliseconds(1);
    }
    m_pHandle = pView;
    return true;
}

int CNamedMutex::Take(int nMilliseconds)
{
    if (!m_pHandle)
        return kFailed;
    pthread_mutex_t* pMutex = &AsMutex(m_pHandle)->mutex;
    int nError;
    if (nMilliseconds <= 0) {
        nError = pthread_mutex_trylock(pMutex);
    } else {
        timespec until;
        clock_gettime(CLOCK_MONOTONIC, &until);
        until.tv_sec += nMilliseconds / 1000;
        until.tv_nsec += (nMilliseconds % 1000) * 1000000L;
        if (until.tv_nsec >= 1000000000L) {
            until.tv_sec += 1;
            until.tv_nsec -= 1000000000L;
        }
        nError = pthread_mutex_clocklock(pMutex, CLOCK_MONOTONIC, &until);
    }
    switch (nError) {
    case 0:
        m_bHeld = 1;
        return kTaken;
    case EOWNERDEAD:
        pthread_mutex_consistent(pMutex);
        m_bHeld = 1;
        return kAbandoned;
    case EBUSY:
    case ETIMEDOUT:
    case EDEADLK:
        return kBusy;
    default:
        return kFailed;
    }
}

void CNamedMutex::Release()
{
    if (m_pHandle && m_bHeld)
        pthread_mutex_unlock(&AsMutex(m_pHandle)->mutex);
    m_bHeld = 0;
}

void CNamedMutex::Close()
{
    // Never unmapped while held: the thread's list of robust mutexes would point into the void.
    Release();
    if (m_pHandle)
        munmap(m_pHandle, sizeof(CMutexObject));
    m_pHandle = nullptr;
}

void CNamedMutex::Remove(const std::string& strName)
{
    shm_unlink(strName.c_str());
}

CSharedMemory::CSharedMemory() : m_pHandle(nullptr), m_pView(nullptr), m_nSize(0) {}

CSharedMemory::~CSharedMemory()
{
    Close();
}

bool CSharedMemory::Create(const std::string& strName, int nSize, bool* pbExisted)
{
    Close();
    *pbExisted = false;
    int nFd = shm_open(strName.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    if (nFd < 0) {
        if (errno != EEXIST)
            return false;
        *pbExisted = true;
        return Open(strName, nSize);
    }
    if (ftruncate(nFd, nSize) != 0) {
        close(nFd);
        shm_unlink(strName.c_str());
        return false;
    }
    m_pView = MapWhenSized(nFd, nSize);
    m_nSize = nSize;
    return m_pView != nullptr;
}

bool CSharedMemory::Open(const std::string& strName, int nSize)
{
    Close();
    int nFd = shm_open(strName.c_str(), O_RDWR, 0);
    if (nFd < 0)
        return false;
    m_pView = MapWhenSized(nFd, nSize);
    m_nSize = nSize;
    return m_pView != nullptr;
}

void CSharedMemory::Close()
{
    if (m_pView)
        munmap(m_pView, m_nSize);
    m_pView = nullptr;
    m_nSize = 0;
}

void CSharedMemory::Remove(const std::string& strName)
{
    shm_unlink(strName.c_str());
}

CNamedEvent::CNamedEvent() : m_pHandle(nullptr) {}

CNamedEvent::~CNamedEvent()
{
    Close();
}

bool CNamedEvent::Create(const std::string& strName)
{
    Close();
    sem_t* pSem = sem_open(strName.c_str(), O_CREAT, 0600, 0);
    m_pHandle = pSem == SEM_FAILED ? nullptr : pSem;
    return m_pHandle != nullptr;
}

bool CNamedEvent::Open(const std::string& strName)
{
    Close();
    sem_t* pSem = sem_open(strName.c_str(), 0);
    m_pHandle = pSem == SEM_FAILED ? nullptr : pSem;
    return m_pHandle != nullptr;
}

void CNamedEvent::Set()
{
    sem_t* pSem = static_cast<sem_t*>(m_pHandle);
    int nValue = 0;
    // Set stays set: a second Set before a wait adds nothing (two setters at once may still add two).
    if (pSem && sem_getvalue(pSem, &nValue) == 0 && nValue < 1)
        sem_post(pSem);
}

bool CNamedEvent::Wait(int nMilliseconds)
{
    sem_t* pSem = static_cast<sem_t*>(m_pHandle);
    if (!pSem)
        return false;
    timespec until;
    clock_gettime(CLOCK_MONOTONIC, &until);
    long long nNanoseconds = until.tv_nsec + (nMilliseconds < 0 ? 0 : nMilliseconds) * 1000000LL;
    until.tv_sec += static_cast<time_t>(nNanoseconds / 1000000000LL);
    until.tv_nsec = static_cast<long>(nNanoseconds % 1000000000LL);
    int nResult;
    while ((nResult = sem_clockwait(pSem, CLOCK_MONOTONIC, &until)) != 0 && errno == EINTR) {
    }
    return nResult == 0;
}

void CNamedEvent::Close()
{
    if (m_pHandle)
        sem_close(static_cast<sem_t*>(m_pHandle));
    m_pHandle = nullptr;
}

void CNamedEvent::Remove(const std::string& strName)
{
    sem_unlink(strName.c_str());
}

std::string ObjectName(const std::string& strSuffix)
{
    const char* pszStem = std::getenv("KORVANE_EXCHANGE_NAME");
    return "/" + std::string(pszStem && *pszStem ? pszStem : "Korvane") + strSuffix;
}

void SleepMilliseconds(int nMilliseconds)
{
    timespec pause = {nMilliseconds / 1000, (nMilliseconds % 1000) * 1000000L};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

unsigned int MonotonicMilliseconds()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<unsigned int>(now.tv_sec * 1000ULL + now.tv_nsec / 1000000);
}

int CurrentProcessId()
{
    return static_cast<int>(getpid());
}

std::string EnvironmentValue(const char* pszName)
{
    const char* pszValue = std::getenv(pszName);
    return pszValue ? pszValue : "";
}

void SetEnvironmentValue(const char* pszName, const std::string& strValue)
{
    setenv(pszName, strValue.c_str(), 1);
}

} // namespace exchange

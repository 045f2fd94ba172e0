// The exchange tests' private exchange and child processes.
#include "tests/support/ExchangeSupport.h"

#include "exchange/Block.h"
#include "exchange/PelcanNative.h"

#include <cstdlib>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

CPrivateExchange::CPrivateExchange(const char* pszTag)
{
    static int s_nExchange = 0;
    const std::string strName = "Korvane" + std::string(pszTag) + std::to_string(getpid()) + "_" + std::to_string(++s_nExchange);
    setenv("KORVANE_EXCHANGE_NAME", strName.c_str(), 1);
}

CPrivateExchange::~CPrivateExchange()
{
    PelcanClose();
    using namespace exchange;
    CSharedMemory::Remove(ObjectName(kBlockName));
    CNamedMutex::Remove(ObjectName(kLockName));
    CNamedMutex::Remove(ObjectName(kViewerName));
    CNamedEvent::Remove(ObjectName(kDeliveredName));
    for (int nRun = 0; nRun <= 8; ++nRun)
        CNamedMutex::Remove(ObjectName(RunningName(nRun)));
    unsetenv("KORVANE_EXCHANGE_NAME");
}

bool CChildProcess::Start(const std::string& strProgram, const std::string& strFolder, const char* pszName)
{
    Kill();
    m_nPid = fork();
    if (m_nPid == 0) {
        if (chdir(strFolder.c_str()) == 0)
            execl(strProgram.c_str(), pszName ? pszName : strProgram.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return m_nPid > 0;
}

bool CChildProcess::WaitExit(int nMilliseconds, int* pnCode)
{
    int nStatus = 0;
    bool bEnded = WaitUntil(nMilliseconds, [&] { return m_nPid > 0 && waitpid(m_nPid, &nStatus, WNOHANG) == m_nPid; });
    if (!bEnded)
        return false;
    m_nPid = -1;
    *pnCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -WTERMSIG(nStatus);
    return true;
}

void CChildProcess::Kill()
{
    if (m_nPid <= 0)
        return;
    kill(m_nPid, SIGKILL);
    waitpid(m_nPid, nullptr, 0);
    m_nPid = -1;
}

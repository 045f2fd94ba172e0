// The exchange tests' fixture: their own exchange, scratch folder and replay solver process.
#include "tests/exchange/ExchangeFixture.h"

#include "exchange/Block.h"
#include "exchange/Pelcan.h"
#include "exchange/PelcanNative.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

CScratchFolder::CScratchFolder()
{
    char szFolder[] = "/tmp/exchange-test-XXXXXX";
    if (mkdtemp(szFolder))
        m_strPath = szFolder;
    EXPECT_FALSE(m_strPath.empty()) << "no scratch folder";
}

CScratchFolder::~CScratchFolder()
{
    if (!m_strPath.empty())
        std::filesystem::remove_all(m_strPath);
}

void CScratchFolder::Write(const std::string& strName, const std::string& strText) const
{
    std::ofstream(m_strPath + "/" + strName) << strText;
}

CReplayProcess::~CReplayProcess()
{
    Kill();
}

void CReplayProcess::Start(const std::string& strFolder)
{
    Kill();
    m_nPid = fork();
    if (m_nPid == 0) {
        // Named as Korvane.exe starts it; only the folder matters to the replay solver.
        if (chdir(strFolder.c_str()) == 0)
            execl(REPLAY_SOLVER, "Evarin.exe", static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(m_nPid, 0) << "fork failed";
}

bool CReplayProcess::WaitExit(int nMilliseconds, int* pnCode)
{
    int nStatus = 0;
    bool bEnded = WaitUntil(nMilliseconds, [&] { return m_nPid > 0 && waitpid(m_nPid, &nStatus, WNOHANG) == m_nPid; });
    if (!bEnded)
        return false;
    m_nPid = -1;
    *pnCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -WTERMSIG(nStatus);
    return true;
}

void CReplayProcess::Kill()
{
    if (m_nPid <= 0)
        return;
    kill(m_nPid, SIGKILL);
    waitpid(m_nPid, nullptr, 0);
    m_nPid = -1;
}

void ExchangeTest::SetUp()
{
    static int s_nTest = 0;
    std::string strName = "KorvaneTest" + std::to_string(getpid()) + "_" + std::to_string(++s_nTest);
    setenv("KORVANE_EXCHANGE_NAME", strName.c_str(), 1);
    m_pFolder = std::make_unique<CScratchFolder>();
    m_strFolder = m_pFolder->Path();
}

void ExchangeTest::TearDown()
{
    m_replay.Kill();
    PelcanClose();
    // Objects that a child process or a killed solver set up and nobody removed.
    using namespace exchange;
    CSharedMemory::Remove(ObjectName(kBlockName));
    CNamedMutex::Remove(ObjectName(kLockName));
    CNamedMutex::Remove(ObjectName(kViewerName));
    CNamedEvent::Remove(ObjectName(kDeliveredName));
    for (int nRun = 0; nRun <= 4; ++nRun)
        CNamedMutex::Remove(ObjectName(RunningName(nRun)));
    m_pFolder.reset();
    unsetenv("KORVANE_EXCHANGE_NAME");
}

void ExchangeTest::WriteScript(const std::string& strScript) const
{
    m_pFolder->Write("replay.txt", strScript);
}

void ExchangeTest::StartReplay(const std::string& strScript)
{
    WriteScript(strScript);
    m_replay.Start(m_strFolder);
}

CRouteSet PatternSet(int nSeed)
{
    CRouteSet set;
    for (int nCar = 0; nCar < kRouteCars; ++nCar) {
        for (int nStep = 0; nStep < kRouteSteps; ++nStep) {
            set.nRoute[nCar][nStep] = nSeed * 100000 + nCar * 200 + nStep;
            set.nBestRoute[nCar][nStep] = -(nSeed * 100000 + nCar * 200 + nStep);
        }
    }
    set.nGeneration = nSeed * 10 + 1;
    set.nTotalTime = nSeed * 10 + 2;
    set.nRangeStart = nSeed * 10 + 3;
    set.nComparisons = nSeed * 10 + 4;
    set.nAverageTotal = nSeed * 10 + 5;
    set.nBestGeneration = nSeed * 10 + 6;
    set.nShortestTotal = nSeed * 10 + 7;
    return set;
}

// The ground of the exchange tests: an exchange of their own (KORVANE_EXCHANGE_NAME), a scratch folder
// for the replay solver's script, the nine GetRoute buffers, and the replay solver run as a real process.
#ifndef TESTS_EXCHANGE_EXCHANGEFIXTURE_H
#define TESTS_EXCHANGE_EXCHANGEFIXTURE_H

#include "exchange/Os.h"
#include "exchange/SolverLink.h"
#include "tests/exchange/Delivery.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <sys/types.h>

// A fresh folder under /tmp, removed with what it holds when the object goes.
class CScratchFolder {
public:
    CScratchFolder();
    ~CScratchFolder();
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;
    const std::string& Path() const { return m_strPath; }
    void Write(const std::string& strName, const std::string& strText) const;

private:
    std::string m_strPath;
};

// The replay solver as a child process, started in a folder with its script. Killed if still running at
// the end.
class CReplayProcess {
public:
    ~CReplayProcess();
    void Start(const std::string& strFolder);
    // Waits for the process to end; false if it still runs after the time. *pnCode: its exit code, or
    // -signal.
    bool WaitExit(int nMilliseconds, int* pnCode);
    void Kill();

private:
    pid_t m_nPid = -1;
};

class ExchangeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void WriteScript(const std::string& strScript) const;
    // Starts the replay solver on this script in the scratch folder.
    void StartReplay(const std::string& strScript);

    std::unique_ptr<CScratchFolder> m_pFolder;
    std::string m_strFolder;
    CReplayProcess m_replay;
};

// A set whose every entry and value is derived from nSeed, each one different.
CRouteSet PatternSet(int nSeed);

#endif

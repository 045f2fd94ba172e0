// The ground of the exchange tests: an exchange and a scratch folder of their own, and the replay solver
// run as a real process in that folder on the script the test writes there.
#ifndef TESTS_EXCHANGE_EXCHANGEFIXTURE_H
#define TESTS_EXCHANGE_EXCHANGEFIXTURE_H

#include "exchange/SolverLink.h"
#include "tests/support/ExchangeSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ExchangeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void WriteScript(const std::string& strScript) const;
    // Starts the replay solver on this script in the scratch folder.
    void StartReplay(const std::string& strScript);
    // Starts it in another folder (named as Korvane.exe starts it: only the folder matters to it).
    static void StartReplayIn(CChildProcess& process, const std::string& strFolder);

    std::unique_ptr<CPrivateExchange> m_pExchange;
    std::unique_ptr<CTempFolder> m_pFolder;
    std::string m_strFolder;
    CChildProcess m_replay;
};

// A set whose every entry and value is derived from nSeed, each one different.
CRouteSet PatternSet(int nSeed);

#endif

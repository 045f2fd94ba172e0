// The exchange tests' fixture: their own exchange, scratch folder and replay solver process.
#include "tests/exchange/ExchangeFixture.h"

void ExchangeTest::SetUp()
{
    m_pExchange = std::make_unique<CPrivateExchange>("ExchangeTest");
    m_pFolder = std::make_unique<CTempFolder>("exchange");
    ASSERT_FALSE(m_pFolder->Path().empty());
    m_strFolder = m_pFolder->Path();
}

void ExchangeTest::TearDown()
{
    m_replay.Kill();
    m_pExchange.reset();
    m_pFolder.reset();
}

void ExchangeTest::WriteScript(const std::string& strScript) const
{
    m_pFolder->Write("replay.txt", strScript);
}

void ExchangeTest::StartReplay(const std::string& strScript)
{
    WriteScript(strScript);
    StartReplayIn(m_replay, m_strFolder);
}

void ExchangeTest::StartReplayIn(CChildProcess& process, const std::string& strFolder)
{
    ASSERT_TRUE(process.Start(REPLAY_SOLVER, strFolder, "Evarin.exe")) << "fork failed";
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

// The five calls against a solver link in the same process: delivery, result codes, interval, finish
// request, runs and IsEnd, each step checked as it happens.
#include "tests/exchange/ExchangeFixture.h"

#include "exchange/Pelcan.h"
#include "exchange/PelcanNative.h"

#include <chrono>
#include <functional>
#include <future>
#include <memory>

namespace {

class LinkTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        InitParameter();
        ASSERT_TRUE(m_link.Attach());
        m_delivery.Clear();
    }
    void TearDown() override
    {
        m_link.End();
        ExchangeTest::TearDown();
    }

    CSolverLink m_link;
    CDelivery m_delivery;
};

TEST_F(LinkTest, DeliversEachSetOnceAndWhole)
{
    EXPECT_EQ(m_delivery.Get(), 0);
    m_link.Publish(PatternSet(1));
    ASSERT_EQ(m_delivery.Get(), 1);
    EXPECT_TRUE(m_delivery.Matches(PatternSet(1)));
    m_delivery.Clear();
    EXPECT_EQ(m_delivery.Get(), 0);
    EXPECT_EQ(m_delivery.nGeneration, -1) << "a call that delivers nothing must leave the buffers alone";

    m_link.Publish(PatternSet(2));
    ASSERT_EQ(m_delivery.Get(), 1);
    EXPECT_TRUE(m_delivery.Matches(PatternSet(2)));
}

TEST_F(LinkTest, DeliversOnlyTheNewestOfSetsPublishedMeanwhile)
{
    for (int nSeed = 1; nSeed <= 3; ++nSeed)
        m_link.Publish(PatternSet(nSeed));
    ASSERT_EQ(m_delivery.Get(), 1);
    EXPECT_TRUE(m_delivery.Matches(PatternSet(3)));
    EXPECT_EQ(m_delivery.Get(), 0);
}

TEST_F(LinkTest, InitParameterForgetsWhatWasNotDelivered)
{
    m_link.Publish(PatternSet(1));
    m_link.ReportNoSolution();
    InitParameter();
    EXPECT_EQ(m_delivery.Get(), 0);

    CSolverLink next;
    ASSERT_TRUE(next.Attach());
    next.Publish(PatternSet(2));
    ASSERT_EQ(m_delivery.Get(), 1);
    EXPECT_TRUE(m_delivery.Matches(PatternSet(2)));
}

TEST_F(LinkTest, ReportsResultCodesOnceAfterTheSetBeforeThem)
{
    struct {
        void (CSolverLink::*pReport)();
        int nResult;
    } const cases[] = {{&CSolverLink::ReportNoSolution, 2}, {&CSolverLink::ReportComparisonLimit, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nResult);
        (m_link.*c.pReport)();
        EXPECT_EQ(m_delivery.Get(), c.nResult);
        EXPECT_EQ(m_delivery.Get(), 0);

        m_link.Publish(PatternSet(c.nResult));
        (m_link.*c.pReport)();
        ASSERT_EQ(m_delivery.Get(), 1);
        EXPECT_TRUE(m_delivery.Matches(PatternSet(c.nResult)));
        EXPECT_EQ(m_delivery.Get(), c.nResult);
        EXPECT_EQ(m_delivery.Get(), 0);
    }
}

TEST_F(LinkTest, IntervalReachesTheSolverAndOutlivesInitParameter)
{
    EXPECT_EQ(m_link.GetInterval(), 5);
    for (int nInterval : {50, 100, 500, 5}) {
        SetTime(nInterval);
        EXPECT_EQ(m_link.GetInterval(), nInterval);
    }
    // The tabu-search run sets its interval before InitParameter.
    SetTime(100);
    InitParameter();
    CSolverLink next;
    ASSERT_TRUE(next.Attach());
    EXPECT_EQ(next.GetInterval(), 100);
}

TEST_F(LinkTest, FinishRequestReachesTheSolverOfThisRunOnly)
{
    EXPECT_FALSE(m_link.FinishRequested());
    SetFinishCall();
    EXPECT_TRUE(m_link.FinishRequested());

    InitParameter();
    CSolverLink next;
    ASSERT_TRUE(next.Attach());
    EXPECT_FALSE(next.FinishRequested());
    EXPECT_TRUE(m_link.FinishRequested()) << "the solver of an earlier run must still finish";
}

TEST_F(LinkTest, SolverOfAnEarlierRunCannotPublish)
{
    InitParameter();
    m_link.Publish(PatternSet(1));
    m_link.ReportComparisonLimit();
    EXPECT_EQ(m_delivery.Get(), 0);
}

TEST_F(LinkTest, IsEndOnlyWhileTheAskedSolverIsAttached)
{
    EXPECT_EQ(IsEnd(), 0) << "not asked to finish";
    SetFinishCall();
    EXPECT_NE(IsEnd(), 0);
    EXPECT_NE(IsEnd(), 0);
    m_link.End();
    EXPECT_EQ(IsEnd(), 0);
}

TEST_F(LinkTest, OneSolverPerRun)
{
    CSolverLink second;
    EXPECT_FALSE(second.Attach());
    EXPECT_TRUE(second.FinishRequested());
    m_link.End();
    EXPECT_TRUE(second.Attach());
}

TEST_F(LinkTest, WaitTakenTellsWhetherKorvaneHasTakenTheSet)
{
    EXPECT_TRUE(m_link.WaitTaken(0)) << "nothing published, nothing to wait for";
    m_link.Publish(PatternSet(1));
    EXPECT_FALSE(m_link.WaitTaken(20));
    ASSERT_EQ(m_delivery.Get(), 1);
    EXPECT_TRUE(m_link.WaitTaken(0));
}

TEST_F(LinkTest, AWaitingSolverIsWokenByTheTakingAFinishRequestAndANewRun)
{
    struct {
        const char* pszName;
        std::function<void()> act;
        bool bTaken;
    } const cases[] = {{"GetRoute", [this] { m_delivery.Get(); }, true},
                       {"SetFinishCall", [] { SetFinishCall(); }, false},
                       // A new run forgets the sets of the last one.
                       {"InitParameter", [] { InitParameter(); }, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszName);
        m_link.Publish(PatternSet(1));
        EXPECT_FALSE(m_link.WaitTaken(0)) << "takes a wake-up left over from before";
        std::future<bool> waiter = std::async(std::launch::async, [this] { return m_link.WaitTaken(60000); });
        // Long enough for the waiter to be waiting, so that only the wake-up can end its wait early.
        exchange::SleepMilliseconds(200);
        c.act();
        ASSERT_EQ(waiter.wait_for(std::chrono::seconds(5)), std::future_status::ready) << "the wait was not cut short";
        EXPECT_EQ(waiter.get(), c.bTaken);
    }
}

// What a second Korvane.exe does before it ends at start-up: nothing of it may reach an exchange.
TEST_F(ExchangeTest, NothingIsOpenedBeforeTheFirstRun)
{
    SetTime(50);
    SetFinishCall();
    EXPECT_EQ(IsEnd(), 0);
    auto pDelivery = std::make_unique<CDelivery>();
    EXPECT_EQ(pDelivery->Get(), 0);
    CSolverLink link;
    EXPECT_FALSE(link.Attach()) << "an exchange exists before any run";

    InitParameter();
    ASSERT_TRUE(link.Attach());
    EXPECT_EQ(link.GetInterval(), 50) << "the interval set before the run belongs to it";
}

TEST_F(ExchangeTest, IsEndWaitsForAStartedSolverOnlyForTheStartUpTime)
{
    PelcanSetStartUpTime(2000);
    InitParameter();
    SetFinishCall();
    EXPECT_NE(IsEnd(), 0) << "the solver started for this run may still attach";
    EXPECT_TRUE(WaitUntil(5000, [] { return IsEnd() == 0; })) << "a program that never attaches must not be waited for";
}

TEST_F(ExchangeTest, AttachFailsWithoutTheViewer)
{
    CSolverLink link;
    EXPECT_FALSE(link.Attach());
    EXPECT_FALSE(link.ViewerAlive());
    EXPECT_TRUE(link.FinishRequested());
}

} // namespace

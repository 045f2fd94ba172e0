// The five calls against a solver link in the same process: delivery, result codes, interval, finish
// request, runs and IsEnd, each step checked as it happens.
#include "tests/exchange/ExchangeFixture.h"

#include "exchange/Pelcan.h"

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

TEST_F(ExchangeTest, IsEndIsZeroWithNoSolver)
{
    InitParameter();
    SetFinishCall();
    EXPECT_EQ(IsEnd(), 0);
}

TEST_F(ExchangeTest, AttachFailsWithoutTheViewer)
{
    CSolverLink link;
    EXPECT_FALSE(link.Attach());
    EXPECT_FALSE(link.ViewerAlive());
    EXPECT_TRUE(link.FinishRequested());
}

} // namespace

// The library's calls against a solver link in the same process: delivery, result codes, notes, interval,
// finish request, runs and IsEnd, each step checked as it happens.
#include "tests/exchange/ExchangeFixture.h"

#include "exchange/Pelcan.h"
#include "exchange/PelcanNative.h"
#include "exchange/Block.h"

#include <chrono>
#include <cstring>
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

// A note reaches Korvane once, with its kind; a new run forgets one not taken, and a solver of an earlier
// run can leave none.
TEST_F(LinkTest, NotesReachKorvaneOnceAndBelongToTheirRun)
{
    char szNote[64];
    EXPECT_EQ(kNoteNone, GetNote(szNote, sizeof szNote));
    EXPECT_STREQ("", szNote);
    m_link.NoteProblemUnreadable("node.dat を読めませんでした");
    EXPECT_EQ(kNoteProblemUnreadable, GetNote(szNote, sizeof szNote));
    EXPECT_STREQ("node.dat を読めませんでした", szNote);
    EXPECT_EQ(kNoteNone, GetNote(szNote, sizeof szNote));
    EXPECT_STREQ("", szNote);
    m_link.NoteFileUnwritten("best");
    m_link.NoteFileUnwritten("best and trace");
    EXPECT_EQ(kNoteFileUnwritten, GetNote(szNote, sizeof szNote));
    EXPECT_STREQ("best and trace", szNote) << "a later note replaces one not taken";

    m_link.NoteFileUnwritten("not taken");
    InitParameter();
    EXPECT_EQ(kNoteNone, GetNote(szNote, sizeof szNote));
    m_link.NoteFileUnwritten("from an earlier run");
    EXPECT_EQ(kNoteNone, GetNote(szNote, sizeof szNote));
}

// Too long a note is cut at a character's end, where the solver leaves it and where Korvane takes it.
TEST_F(LinkTest, ANoteIsCutToFitAtACharactersEnd)
{
    std::string strLong;
    while (strLong.size() < 2000) strLong += "読めません";
    m_link.NoteFileUnwritten(strLong);
    char szNote[1024];
    ASSERT_EQ(kNoteFileUnwritten, GetNote(szNote, sizeof szNote));
    const std::string strTaken = szNote;
    EXPECT_LT(strTaken.size(), 512u);
    EXPECT_EQ(0u, strTaken.size() % 3) << "whole characters of three bytes each";
    EXPECT_EQ(strLong.substr(0, strTaken.size()), strTaken);

    struct Case {
        int nSize;
        const char* pszTaken;
    };
    for (const Case& c : {Case{1, ""}, Case{3, "ab"}, Case{5, "ab"}, Case{6, "abあ"}, Case{100, "abあc"}}) {
        SCOPED_TRACE(c.nSize);
        m_link.NoteFileUnwritten("abあc");
        char szSmall[100];
        std::memset(szSmall, 'x', sizeof szSmall);
        EXPECT_EQ(kNoteFileUnwritten, GetNote(szSmall, c.nSize));
        EXPECT_STREQ(c.pszTaken, szSmall);
    }
}

// Whatever another process wrote over the block, what GetNote hands out is terminated text: whole UTF-8
// characters, line ends kept, other control characters made spaces; a kind it does not know is none.
TEST_F(LinkTest, WhateverIsInTheBlockANoteLeavesItAsText)
{
    exchange::CSharedMemory memory;
    ASSERT_TRUE(memory.Open(exchange::ObjectName(exchange::kBlockName), sizeof(exchange::CExchangeBlock)));
    auto& block = *static_cast<exchange::CExchangeBlock*>(memory.Data());
    char szNote[2048];

    block.nNoteKind = 77;
    std::memcpy(block.szNote, "text", 5);
    EXPECT_EQ(kNoteNone, GetNote(szNote, sizeof szNote));
    EXPECT_STREQ("", szNote);

    struct Case {
        const char* pszName;
        std::string bytes;  // the note's room from its start; the rest is filled with 'z', no NUL
        std::string taken;
    };
    const std::string strA = "\xE3\x81\x82";  // あ
    const Case cases[] = {
        {"no NUL anywhere", "", std::string(exchange::kNoteSize, 'z')},
        {"control characters", std::string("a\tb\r\nc\x7F") + '\0', "a b \nc "},
        {"a stray continuation byte and a cut character", "a\x80" "b\xE3\x81" + std::string(1, '\0'), "ab"},
        {"over-long and surrogate forms", "\xC0\xAF\xE0\x80\xAF\xED\xA0\x80" + strA + std::string(1, '\0'), strA},
        {"past the last code point", "\xF4\x90\x80\x80\xF5\x80\x80\x80" + strA + std::string(1, '\0'), strA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        std::memset(block.szNote, 'z', sizeof block.szNote);
        std::memcpy(block.szNote, c.bytes.data(), c.bytes.size());
        block.nNoteKind = kNoteFileUnwritten;
        EXPECT_EQ(kNoteFileUnwritten, GetNote(szNote, sizeof szNote));
        EXPECT_EQ(c.taken, std::string(szNote));
    }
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

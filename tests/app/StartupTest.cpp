// Start-up with the single-instance rule, the fixed maximised frame with its one status pane, the program
// directory, closing, and the application's own overlay switch, on the fake.
#include "tests/support/Fixture.h"

#include "res/resource.h"

#include <string>
#include <vector>

namespace {

const DWORD kFrameStyle = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

TEST_F(ProgramTest, StartsAsOneMaximisedFixedWindowTitledKorvane)
{
    ASSERT_TRUE(StartProgram());
    ASSERT_NE(nullptr, m_pFrame);
    ASSERT_NE(nullptr, m_pView);
    EXPECT_EQ("Korvane", fake::Title(m_pFrame));
    EXPECT_EQ(kFrameStyle, fake::Style(m_pFrame)) << "no sizing border, no maximise box, no document name in the title";
    EXPECT_TRUE(fake::IsVisible(m_pFrame));
    EXPECT_TRUE(fake::IsMaximized(m_pFrame));
    EXPECT_EQ(0, m_pApp->m_bShowInfo);
    EXPECT_EQ(m_pApp.get(), m_pView->m_pApp);
    EXPECT_EQ(1u, fake::Rec().mutexes.count("Korvane"));
    EXPECT_TRUE(fake::Rec().chdirs.empty()) << "start-up keeps the current directory it was given";
    EXPECT_TRUE(fake::Rec().boxes.empty());
}

TEST_F(ProgramTest, OneStatusPaneShowsReadyAndTheHighlightedPrompt)
{
    ASSERT_TRUE(StartProgram());
    CStatusBar* pBar = &m_pFrame->m_wndStatusBar;
    EXPECT_EQ(pBar, m_pFrame->m_pStatusBar) << "created with the status bar's child id";
    EXPECT_EQ(static_cast<DWORD>(WS_CHILD | WS_VISIBLE | CBRS_BOTTOM), fake::Style(pBar));
    EXPECT_EQ("ﾚﾃﾞｨ", fake::StatusText(m_pFrame));

    struct {
        UINT nID;
        const char* pszPane;
    } const cases[] = {
        {ID_PROBLEM_NEW, "格子、ｽﾀｰﾄｺﾞｰﾙ地点の設定を行います"},
        // Only the part before the line break.
        {ID_APP_ABOUT, "ﾌﾟﾛｸﾞﾗﾑの情報、ﾊﾞｰｼﾞｮﾝそして著作権を表示"},
        {ID_RUN_STOP, "Evarin.exe/Dorvik.exeの実行を終了させます"},
        {0, "ﾚﾃﾞｨ"},
    };
    for (const auto& c : cases) {
        fake::MenuSelect(m_pFrame, c.nID);
        EXPECT_EQ(c.pszPane, fake::StatusText(m_pFrame)) << "menu item " << c.nID;
    }
}

TEST_F(ProgramTest, ASecondInstanceEndsSilentlyAfterMakingItsWindow)
{
    fake::Rec().mutexes.insert("Korvane");
    EXPECT_FALSE(StartProgram());
    EXPECT_TRUE(fake::Rec().boxes.empty());
    EXPECT_TRUE(fake::Rec().dialogsShown.empty());
    // The check follows the shell command: the window exists, but start-up stopped before its title.
    ASSERT_NE(nullptr, m_pFrame);
    EXPECT_NE("Korvane", fake::Title(m_pFrame));
    EXPECT_TRUE(m_pApp->m_strAppDir.IsEmpty());
}

struct AppDirCase {
    const char* pszName;
    std::string modulePath;
    std::string appDir;
};

class AppDirTest : public ProgramTest, public ::testing::WithParamInterface<AppDirCase> {};

TEST_P(AppDirTest, KeepsTheExecutablesDirectoryWithItsBackslash)
{
    fake::Rec().modulePath = GetParam().modulePath;
    ASSERT_TRUE(StartProgram());
    EXPECT_EQ(GetParam().appDir, m_pApp->m_strAppDir.str());
}

const std::string g_longDir = "C:\\" + std::string(120, 'a') + "\\" + std::string(100, 'b') + "\\";

INSTANTIATE_TEST_SUITE_P(Paths, AppDirTest,
                         ::testing::Values(AppDirCase{"Plain", "C:\\apps\\tool\\Korvane.exe", "C:\\apps\\tool\\"},
                                           // Longer than 200 characters, its last backslash past them.
                                           AppDirCase{"Long", g_longDir + "Korvane.exe", g_longDir},
                                           AppDirCase{"NoBackslash", "Korvane.exe", ""}),
                         [](const ::testing::TestParamInfo<AppDirCase>& info) { return info.param.pszName; });

TEST_F(ProgramTest, RestoringFromMinimisedMaximisesAgain)
{
    ASSERT_TRUE(StartProgram());
    fake::Minimize(m_pFrame);
    EXPECT_FALSE(fake::IsMaximized(m_pFrame)) << "minimising is allowed";
    fake::Restore(m_pFrame);
    EXPECT_TRUE(fake::IsMaximized(m_pFrame));
    fake::Restore(m_pFrame);
    EXPECT_TRUE(fake::IsMaximized(m_pFrame));
}

TEST_F(ProgramTest, ClosingAsksNothing)
{
    struct {
        const char* pszHow;
        void (*close)(CFrameWnd*);
    } const ways[] = {
        {"close box", [](CFrameWnd* pFrame) { fake::Close(pFrame); }},
        {"exit command", [](CFrameWnd* pFrame) { EXPECT_EQ(CommandResult::Done, fake::Command(pFrame, ID_APP_EXIT)); }},
    };
    for (const auto& way : ways) {
        ASSERT_TRUE(StartProgram()) << way.pszHow;
        way.close(m_pFrame);
        EXPECT_EQ(nullptr, m_pApp->m_pMainWnd) << way.pszHow;
        EXPECT_TRUE(fake::Rec().boxes.empty()) << way.pszHow;
        EXPECT_TRUE(fake::Rec().dialogsShown.empty()) << way.pszHow;
        m_pApp.reset();
        fake::Rec().mutexes.clear(); // the process has ended
    }
}

TEST_F(ProgramTest, OverlaySwitchTogglesAndTicksWithoutRepainting)
{
    ASSERT_TRUE(StartProgram());
    EXPECT_EQ(0, AfxQueryCommandState(m_pFrame, ID_VIEW_SHOWINFO).m_nCheck);
    fake::ClearLog();
    for (int expected : {1, 0, 1}) {
        EXPECT_EQ(CommandResult::Done, fake::Command(m_pFrame, ID_VIEW_SHOWINFO));
        EXPECT_EQ(expected, m_pApp->m_bShowInfo);
        CCmdUI state = AfxQueryCommandState(m_pFrame, ID_VIEW_SHOWINFO);
        EXPECT_EQ(TRUE, state.m_bEnabled);
        EXPECT_EQ(expected, state.m_nCheck);
    }
    EXPECT_TRUE(fake::Rec().invalidations.empty());
    EXPECT_TRUE(fake::Rec().ops.empty());
}

TEST_F(ProgramTest, TheApplicationOpensTheAboutBoxAndTheRunStatus)
{
    ASSERT_TRUE(StartProgram());
    struct {
        UINT nID;
        UINT nTemplate;
    } const cases[] = {{ID_APP_ABOUT, IDD_ABOUTBOX}, {ID_RESULT_STATUS, IDD_RUNSTATUS}};
    for (const auto& c : cases) {
        fake::ClearLog();
        EXPECT_TRUE(m_pApp->OnCommand(c.nID)) << "command " << c.nID;
        EXPECT_EQ(std::vector<UINT>{c.nTemplate}, fake::Rec().dialogsShown) << "command " << c.nID;
    }
    EXPECT_FALSE(m_pApp->OnCommand(ID_PROBLEM_NEW)) << "the view's commands are not the application's";
}

TEST_F(ProgramTest, AFileNamedOnTheCommandLineOpensAsTheEmptyDocument)
{
    WriteFile("problem.tarnel", "not read");
    fake::Rec().commandLine = {"problem.tarnel"};
    ASSERT_TRUE(StartProgram());
    EXPECT_EQ("Korvane", fake::Title(m_pFrame));
    EXPECT_FALSE(m_pView->IsProblemLoaded());
}

TEST_F(ProgramTest, AMissingCommandLineFileEndsStartUpWithTheFrameworksReportOnly)
{
    fake::Rec().commandLine = {"missing.tarnel"};
    EXPECT_FALSE(StartProgram());
    ASSERT_EQ(1u, fake::Rec().boxes.size());
    EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONSTOP), fake::Rec().boxes[0].type);
    EXPECT_EQ(0u, fake::Rec().mutexes.count("Korvane")) << "no mutex when the shell command failed";
}

} // namespace

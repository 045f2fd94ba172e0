// The window layer's file-error rule, on the recording fake: a file error raised by a handler ends that
// handler, whatever brought it there (input, a timer, a command, a repaint, creation, sizing, closing,
// destruction, a dialog's start or its buttons), is reported once in a box with a stop icon, and the
// program goes on.
#include "platform/fake/Fake.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Delivers one event per case through the fake and checks how far the handler behind it got. The
// handlers share g_handlers: Run logs a name, throws if that name is the failing one, and
// otherwise logs the name again with " done". A reached but unfinished handler therefore leaves a
// single entry. The order in a test matters: reset the fake and the handlers, build the frame and
// view, name the failing handler, then deliver. Afterwards the fake's list of message boxes shows
// what was reported.
const UINT kCommand = 32770;
const UINT kDialog = 200;
const char kMissing[] = "missing.dat";

// What the handlers did; the one named `failing` raises the file error halfway.
struct Handlers {
    // Empty means that nothing throws, since Run is not called with an empty name.
    std::string failing;
    std::vector<std::string> log;

    void Run(const std::string& name)
    {
        log.push_back(name);
        if (name == failing) throw CFileException(CFileException::fileNotFound, kMissing);
        log.push_back(name + " done");
    }
    bool Logged(const std::string& entry) const
    {
        for (const std::string& e : log)
            if (e == entry) return true;
        return false;
    }
};

// Global, because the overrides have no other link to the test, and some cases build further
// windows that must log to the same place.
Handlers g_handlers;

// Objects that the test owns: their last handler deletes nothing.
class TestView : public CView {
public:
    void OnDraw(CDC*) override { g_handlers.Run("OnDraw"); }
    int OnCreate(CREATEPARAMS*) override
    {
        g_handlers.Run("OnCreate");
        return 0;
    }
    void OnLButtonDown(UINT, CPoint) override { g_handlers.Run("OnLButtonDown"); }
    void OnRButtonDown(UINT, CPoint) override { g_handlers.Run("OnRButtonDown"); }
    void OnLButtonDblClk(UINT, CPoint) override { g_handlers.Run("OnLButtonDblClk"); }
    void OnKeyDown(UINT, UINT, UINT) override { g_handlers.Run("OnKeyDown"); }
    void OnTimer(UINT) override { g_handlers.Run("OnTimer"); }
    void OnDestroy() override { g_handlers.Run("OnDestroy"); }
    void PostNcDestroy() override { g_handlers.Run("PostNcDestroy"); }
};

class TestFrame : public CFrameWnd {
public:
    int OnCreate(CREATEPARAMS*) override
    {
        g_handlers.Run("frame OnCreate");
        return 0;
    }
    void OnSize(UINT, int, int) override { g_handlers.Run("OnSize"); }
    void OnClose() override { g_handlers.Run("OnClose"); }
    BOOL OnCommand(UINT nID) override
    {
        // Other ids are declined. TRUE is returned only after Run comes back, so a throw also
        // keeps the command from counting as handled.
        if (nID != kCommand) return FALSE;
        g_handlers.Run("OnCommand");
        return TRUE;
    }
    void PostNcDestroy() override {}
};

class TestDialog : public CDialog {
public:
    TestDialog() : CDialog(kDialog) {}
    BOOL OnInitDialog() override
    {
        g_handlers.Run("OnInitDialog");
        return TRUE;
    }
    BOOL OnCommand(UINT nID) override
    {
        g_handlers.Run("dialog OnCommand");
        // Reached only when Run returns; if it throws, the base class does not see the click.
        return CDialog::OnCommand(nID);
    }
};

struct Program {
    TestFrame frame;
    TestView view;
    Program()
    {
        // The frame must exist before the view is created as its child. Being declared first, it
        // is also destroyed last.
        frame.LoadFrame(1, WS_OVERLAPPEDWINDOW);
        view.Create(&frame);
        frame.m_pViewActive = &view;
    }
};

struct Case {
    const char* handler;
    std::function<void(Program&)> deliver;
};

// Serves two cases. If OnInitDialog throws, the script must still run; if OnCommand throws, it is
// the click on IDOK that brings it there.
void ShowDialog(Program&)
{
    bool scriptRan = false;
    fake::OnDialog(kDialog, [&](fake::Dialog& d) {
        scriptRan = true;
        d.Click(IDOK);
    });
    TestDialog dlg;
    dlg.DoModal();
    EXPECT_TRUE(scriptRan) << "the dialog went on";
}

const Case kCases[] = {
    {"OnDraw", [](Program& p) { fake::Paint(&p.view); }},
    {"OnLButtonDown", [](Program& p) { fake::LButtonDown(&p.view, 3, 4); }},
    {"OnRButtonDown", [](Program& p) { fake::RButtonDown(&p.view, 3, 4); }},
    {"OnLButtonDblClk", [](Program& p) { fake::LButtonDblClk(&p.view, 3, 4); }},
    {"OnKeyDown", [](Program& p) { fake::KeyDown(&p.view, VK_SPACE); }},
    {"OnTimer", [](Program& p) { fake::FireTimer(&p.view, 1); }},
    {"OnCommand", [](Program& p) { fake::Command(&p.frame, kCommand); }},
    {"OnClose", [](Program& p) { fake::Close(&p.frame); }},
    {"OnSize", [](Program& p) { fake::Minimize(&p.frame); }},
    {"OnCreate",
     [](Program& p) {
         // The view in Program was created before a failing handler was named, so creation is
         // tried on a second view, destroyed again within the case.
         TestView other;
         other.Create(&p.frame);
         other.DestroyWindow();
     }},
    {"frame OnCreate",
     [](Program&) {
         // Likewise, the main frame has been loaded by now, so a second one goes through OnCreate.
         TestFrame other;
         other.LoadFrame(1, WS_OVERLAPPEDWINDOW);
         other.DestroyWindow();
     }},
    {"OnDestroy", [](Program& p) { p.view.DestroyWindow(); }},
    {"PostNcDestroy", [](Program& p) { p.view.DestroyWindow(); }},
    {"OnInitDialog", ShowDialog},
    {"dialog OnCommand", ShowDialog},
};

TEST(FileErrorTest, AFileErrorEndsItsHandlerWithTheFrameworksReportAndTheProgramGoesOn)
{
    // The expected text comes from an exception with the same cause and file name as the one Run
    // throws, so the test does not depend on the wording beyond its naming the file.
    const std::string report = CFileException(CFileException::fileNotFound, kMissing).GetErrorMessage().str();
    ASSERT_NE(std::string::npos, report.find(kMissing));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.handler);
        fake::Reset();
        g_handlers = Handlers();
        Program program;
        // Building Program has already run the creation handlers to their end. Without this, a
        // leftover "OnCreate done" would make the check for an unfinished handler fail.
        g_handlers.log.clear();
        g_handlers.failing = c.handler;
        c.deliver(program);

        EXPECT_TRUE(g_handlers.Logged(c.handler)) << "the handler was reached";
        EXPECT_FALSE(g_handlers.Logged(std::string(c.handler) + " done")) << "the file error ended it";
        // ASSERT, because the next lines read boxes[0]. A count of 1 also rules out a second
        // report of the same error.
        ASSERT_EQ(1u, fake::Rec().boxes.size());
        EXPECT_EQ(report, fake::Rec().boxes[0].text);
        EXPECT_EQ(static_cast<UINT>(MB_OK | MB_ICONSTOP), fake::Rec().boxes[0].type);

        // The next command is carried out as if nothing had happened.
        g_handlers.failing.clear();
        // This follows each case, so after a failed OnClose, for example, the frame must still
        // take commands.
        EXPECT_EQ(CommandResult::Done, fake::Command(&program.frame, kCommand));
        EXPECT_TRUE(g_handlers.Logged("OnCommand done"));
        EXPECT_EQ(1u, fake::Rec().boxes.size());
    }
}

TEST(FileErrorTest, ACommandThatAFileErrorEndsWasNotCarriedOut)
{
    fake::Reset();
    g_handlers = Handlers();
    Program program;
    g_handlers.failing = "OnCommand";
    // The throw comes before OnCommand can return TRUE, so the caller sees Unhandled. The same id
    // gives Done once nothing fails, which shows that the error alone made the difference.
    EXPECT_EQ(CommandResult::Unhandled, fake::Command(&program.frame, kCommand));
    g_handlers.failing.clear();
    EXPECT_EQ(CommandResult::Done, fake::Command(&program.frame, kCommand));
}

} // namespace

// Where the window layer puts a modal dialog, on the recording fake: once OnInitDialog has run, centred
// over its owner (the main frame unless a parent is given), moved into the screen's work area with its
// top-left corner kept inside; left where it is when its template places it or OnInitDialog moved it.
#include "platform/fake/Fake.h"

#include <gtest/gtest.h>

#include <ostream>

// Beside CRect, where the test's messages find it.
static std::ostream& operator<<(std::ostream& os, const CRect& r)
{
    return os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

const UINT kDialog = 300;
const UINT kInner = 301;

class TestFrame : public CFrameWnd {
public:
    void PostNcDestroy() override {}
};

class TestDialog : public CDialog {
public:
    explicit TestDialog(UINT nID = kDialog, CWnd* pParent = nullptr) : CDialog(nID, pParent) {}
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        if (!m_moveTo.IsRectEmpty()) MoveWindow(m_moveTo);
        return TRUE;
    }
    CRect m_moveTo; // where OnInitDialog moves the dialog, if anywhere
};

enum class FrameState { Maximized, Restored, Minimized, Moved };

struct Case {
    const char* what;
    FrameState frame;
    CRect frameAt;       // for Moved
    fake::DialogLayout layout;
    CRect moveTo;        // what OnInitDialog does
    CRect expected;      // the work area is (0, 0, 1024, 740), the restored frame (40, 30, 840, 630)
};

const DWORD kPlain = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;

const Case kCases[] = {
    {"over the maximised frame", FrameState::Maximized, {}, {300, 200, kPlain}, {}, {362, 270, 662, 470}},
    {"over the frame shown normally", FrameState::Restored, {}, {300, 200, kPlain}, {}, {290, 230, 590, 430}},
    {"a frame over the bottom-right edge: the dialog inside the work area", FrameState::Moved,
     {700, 500, 1100, 800}, {300, 200, kPlain}, {}, {724, 540, 1024, 740}},
    {"a frame over the top-left edge: the dialog inside the work area", FrameState::Moved,
     {-300, -200, 200, 100}, {300, 200, kPlain}, {}, {0, 0, 300, 200}},
    {"a dialog larger than the work area keeps its top-left corner inside", FrameState::Maximized, {},
     {1100, 800, kPlain}, {}, {0, 0, 1100, 800}},
    {"a minimised frame: centred in the work area", FrameState::Minimized, {}, {300, 200, kPlain}, {},
     {362, 270, 662, 470}},
    {"DS_CENTER: where the system centred it", FrameState::Moved, {600, 400, 1000, 700},
     {300, 200, kPlain | DS_CENTER}, {}, {362, 270, 662, 470}},
    {"DS_ABSALIGN: where the template put it", FrameState::Restored, {}, {300, 200, kPlain | DS_ABSALIGN}, {},
     {40, 30, 340, 230}},
    {"moved by OnInitDialog: where it moved itself", FrameState::Restored, {}, {300, 200, kPlain},
     {10, 20, 310, 220}, {10, 20, 310, 220}},
};

struct Program {
    CWinApp app;
    TestFrame frame;
    Program()
    {
        frame.LoadFrame(1, WS_OVERLAPPEDWINDOW);
        app.m_pMainWnd = &frame;
    }
    ~Program() { app.m_pMainWnd = nullptr; }
    void Show(FrameState state, const CRect& at)
    {
        switch (state) {
        case FrameState::Maximized: frame.ShowWindow(SW_SHOWMAXIMIZED); break;
        case FrameState::Restored: frame.ShowWindow(SW_SHOWNORMAL); break;
        case FrameState::Minimized:
            frame.ShowWindow(SW_SHOWNORMAL);
            frame.ShowWindow(SW_MINIMIZE);
            break;
        case FrameState::Moved:
            frame.ShowWindow(SW_SHOWNORMAL);
            frame.MoveWindow(at);
            break;
        }
    }
};

// The dialog's rectangle while it is up, as its script sees it.
CRect RectWhileUp(TestDialog& dlg)
{
    CRect seen;
    fake::OnDialog(dlg.m_nIDTemplate, [&](fake::Dialog& d) {
        seen = d.WindowRect();
        d.Click(IDOK);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    return seen;
}

TEST(PlacementTest, AModalDialogIsCentredOverItsOwnerInsideTheWorkAreaUnlessItIsPlacedOtherwise)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        fake::Reset();
        Program program;
        program.Show(c.frame, c.frameAt);
        fake::Rec().dialogLayouts[kDialog] = c.layout;
        TestDialog dlg;
        dlg.m_moveTo = c.moveTo;
        EXPECT_EQ(c.expected, RectWhileUp(dlg)) << "the frame is at " << fake::WindowRect(&program.frame);
    }
}

// A dialog opened from a dialog is centred over that one, not over the frame.
TEST(PlacementTest, ADialogWithADialogForParentIsCentredOverThatDialog)
{
    fake::Reset();
    Program program;
    program.Show(FrameState::Restored, CRect());
    fake::Rec().dialogLayouts[kDialog] = {300, 200, kPlain};
    fake::Rec().dialogLayouts[kInner] = {100, 50, kPlain};
    TestDialog outer;
    CRect outerRect, innerRect;
    fake::OnDialog(kDialog, [&](fake::Dialog& d) {
        outerRect = d.WindowRect();
        TestDialog inner(kInner, &outer);
        innerRect = RectWhileUp(inner);
        d.Click(IDOK);
    });
    outer.DoModal();
    EXPECT_EQ(CRect(290, 230, 590, 430), outerRect);
    EXPECT_EQ(CRect(390, 305, 490, 355), innerRect);
}

} // namespace

// The recorder of the fake and what a test does with it: the one delivery into the program's handlers,
// input and events, window state, script answers and the recorded drawing (see Fake.h).
#include "FakePrivate.h"

#include <algorithm>
#include <memory>

namespace fake {

namespace {
std::unique_ptr<Recorder> g_rec;
}

// The fake's one catch of a file error (see FakePrivate.h).
void Deliver(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const CFileException& e) {
        AfxReportFileError(e);
    }
}

Recorder& Rec()
{
    if (!g_rec) g_rec = std::make_unique<Recorder>();
    return *g_rec;
}

void Reset()
{
    g_rec = std::make_unique<Recorder>();
    g_lastError = 0;
}

void Paint(CView* pView)
{
    CRect client;
    pView->GetClientRect(&client);
    Paint(pView, client);
}

void Paint(CView* pView, const CRect& rcPart)
{
    Paint(pView, std::vector<CRect>{rcPart});
}

void Paint(CView* pView, const std::vector<CRect>& parts)
{
    CRect client;
    pView->GetClientRect(&client);
    CDC dc;
    auto* s = new FakeDC;
    s->window = true;
    s->inPaint = true;
    // The system repaints only what lies in the client area.
    for (CRect part : parts) {
        part.left = std::max(part.left, client.left);
        part.top = std::max(part.top, client.top);
        part.right = std::min(part.right, client.right);
        part.bottom = std::min(part.bottom, client.bottom);
        if (!part.IsRectEmpty()) s->clip.push_back(part);
    }
    dc.m_pState = s;
    Deliver([&] { pView->OnDraw(&dc); });
}

void LButtonDown(CWnd* pWnd, int x, int y)
{
    Deliver([&] { pWnd->OnLButtonDown(0, CPoint(x, y)); });
}
void RButtonDown(CWnd* pWnd, int x, int y)
{
    Deliver([&] { pWnd->OnRButtonDown(0, CPoint(x, y)); });
}
void LButtonDblClk(CWnd* pWnd, int x, int y)
{
    Deliver([&] { pWnd->OnLButtonDblClk(0, CPoint(x, y)); });
}
void KeyDown(CWnd* pWnd, UINT nChar)
{
    Deliver([&] { pWnd->OnKeyDown(nChar, 1, 0); });
}
void FireTimer(CWnd* pWnd, UINT nIDEvent)
{
    Deliver([&] { pWnd->OnTimer(nIDEvent); });
}

BOOL FireArmedTimer(CWnd* pWnd)
{
    Recorder& r = Rec();
    if (r.armedTimers.empty()) return FALSE;
    FireTimer(pWnd, r.armedTimers.begin()->first);
    return TRUE;
}

CommandResult Command(CFrameWnd* pFrame, UINT nID)
{
    // A command that a file error ends was not carried out.
    CommandResult result = CommandResult::Unhandled;
    Deliver([&] { result = AfxRouteCommand(pFrame, nID); });
    return result;
}

void MenuSelect(CFrameWnd* pFrame, UINT nID)
{
    Deliver([&] { pFrame->OnMenuSelect(nID); });
}

void Minimize(CFrameWnd* pFrame) { pFrame->ShowWindow(SW_MINIMIZE); }
void Restore(CFrameWnd* pFrame) { pFrame->ShowWindow(SW_RESTORE); }
void Close(CFrameWnd* pFrame)
{
    Deliver([&] { pFrame->OnClose(); });
}

std::string Title(const CWnd* pWnd)
{
    FakeWnd* w = W(pWnd);
    return w ? w->text : std::string();
}

std::string StatusText(const CFrameWnd* pFrame)
{
    if (!pFrame->m_pStatusBar || !W(pFrame->m_pStatusBar)) return std::string();
    return W(pFrame->m_pStatusBar)->paneText;
}

bool IsMaximized(const CWnd* pWnd) { return W(pWnd) && W(pWnd)->size == SizeState::Maximized; }
bool IsVisible(const CWnd* pWnd) { return W(pWnd) && W(pWnd)->visible; }
DWORD Style(const CWnd* pWnd) { return W(pWnd) ? W(pWnd)->style : 0; }

void OnDialog(UINT nIDTemplate, DialogScript script) { Rec().dialogScripts[nIDTemplate].push_back(std::move(script)); }

void AnswerBoxes(std::initializer_list<int> answers)
{
    for (int a : answers) Rec().boxAnswers.push_back(a);
}

void AnswerFileDialog(FileDialogAnswer answer) { Rec().fileAnswers.push_back(std::move(answer)); }

std::vector<DrawOp> Ops(DrawOp::Kind kind)
{
    std::vector<DrawOp> out;
    for (const DrawOp& op : Rec().ops)
        if (op.kind == kind) out.push_back(op);
    return out;
}

void ClearLog()
{
    Recorder& r = Rec();
    r.ops.clear();
    r.invalidations.clear();
    r.timerCalls.clear();
    r.captureLog.clear();
    r.cursorLog.clear();
    r.boxes.clear();
    r.sleeps.clear();
    r.shellCalls.clear();
    r.fileDialogs.clear();
    r.dialogsShown.clear();
    r.frameTitles.clear();
}

} // namespace fake

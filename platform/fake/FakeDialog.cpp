// Modal dialogs of the recording fake, run by the tests' scripts, the dialog as a script sees it, and the
// file picker with its scripted answers.
#include "FakePrivate.h"

#include <cstdlib>
#include <unistd.h>

namespace fake {

// ---- the dialog as the script sees it ----

std::string Dialog::Text(int id) const
{
    FakeWnd* c = FindControl(W(m_pDlg), id);
    return c ? c->text : std::string();
}

void Dialog::SetText(int id, const std::string& text) { EnsureControl(W(m_pDlg), id, ControlKind::Edit)->text = text; }

BOOL Dialog::Checked(int id) const
{
    FakeWnd* c = FindControl(W(m_pDlg), id);
    return c && c->check == BST_CHECKED;
}

BOOL Dialog::Enabled(int id) const
{
    FakeWnd* c = FindControl(W(m_pDlg), id);
    return c ? c->enabled : TRUE;
}

int Dialog::Focus() const { return W(m_pDlg) ? W(m_pDlg)->focus : 0; }

CRect Dialog::WindowRect() const { return fake::WindowRect(m_pDlg); }

void Dialog::Click(int id)
{
    FakeWnd* dlg = W(m_pDlg);
    if (!dlg || dlg->ended) return;
    FakeWnd* c = FindControl(dlg, id);
    if (c && !c->enabled) return; // a greyed control takes no click
    if (c && c->control == ControlKind::Radio) c->check = BST_CHECKED;
    if (c && c->control == ControlKind::Check) c->check = c->check ? BST_UNCHECKED : BST_CHECKED;
    CDialog* pDlg = m_pDlg;
    Deliver([&] { pDlg->OnCommand(static_cast<UINT>(id)); });
}

void Dialog::Spin(int id, int delta)
{
    FakeWnd* dlg = W(m_pDlg);
    FakeWnd* c = FindControl(dlg, id);
    if (!c || !c->enabled) return;
    if (FakeWnd* buddy = FindControl(dlg, c->buddy)) c->spinPos = std::atoi(buddy->text.c_str());
    int lo = c->spinLower < c->spinUpper ? c->spinLower : c->spinUpper;
    int hi = c->spinLower < c->spinUpper ? c->spinUpper : c->spinLower;
    int pos = c->spinPos + delta;
    if (pos > hi) pos = lo;
    if (pos < lo) pos = hi;
    c->spinPos = pos;
    if (FakeWnd* buddy = FindControl(dlg, c->buddy)) buddy->text = std::to_string(pos);
}

int Dialog::SpinPos(int id) const
{
    FakeWnd* c = FindControl(W(m_pDlg), id);
    return c ? c->spinPos : 0;
}
int Dialog::SpinLower(int id) const
{
    FakeWnd* c = FindControl(W(m_pDlg), id);
    return c ? c->spinLower : 0;
}
int Dialog::SpinUpper(int id) const
{
    FakeWnd* c = FindControl(W(m_pDlg), id);
    return c ? c->spinUpper : 0;
}
bool Dialog::Ended() const { return !W(m_pDlg) || W(m_pDlg)->ended; }
int Dialog::Result() const { return W(m_pDlg) ? W(m_pDlg)->result : IDCANCEL; }

} // namespace fake

using namespace fake;

namespace {

// The window that owns a dialog of pParent: its frame or dialog, else the main window.
FakeWnd* OwnerOf(CWnd* pParent)
{
    FakeWnd* w = W(pParent);
    while (w && w->kind != WndKind::Frame && w->kind != WndKind::Dialog) w = w->parent;
    if (!w) w = W(AfxGetMainWnd());
    return w && !w->destroyed ? w : nullptr;
}

// Where the system puts the new dialog, then where the layer's rule moves it after OnInitDialog.
CRect CreatedRect(const DialogLayout& layout, const FakeWnd* owner)
{
    const CRect& work = Rec().workArea;
    int x = owner ? owner->rect.left : work.left;
    int y = owner ? owner->rect.top : work.top;
    if (layout.style & DS_CENTER) {
        x = work.left + (work.Width() - layout.cx) / 2;
        y = work.top + (work.Height() - layout.cy) / 2;
    }
    return CRect(x, y, x + layout.cx, y + layout.cy);
}

void PlaceDialog(FakeWnd* w, const DialogLayout& layout, const FakeWnd* owner, const CRect& rcBefore)
{
    CRect rcOwner;
    if (owner && owner->visible && owner->size != SizeState::Minimized) rcOwner = owner->rect;
    CRect place;
    if (ModalDialogPlace(layout.style, rcBefore, w->rect, rcOwner, Rec().workArea, &place)) w->rect = place;
}

} // namespace

// ---- modal dialogs and the file picker ----

int CDialog::DoModal()
{
    Recorder& r = Rec();
    // As on Win32: the dialog disables its owner, and the mouse is taken from a window of a disabled one.
    AfxReleaseCapture();
    FakeWnd* owner = OwnerOf(m_pParentWnd);
    FakeWnd* w = NewWnd(this, WndKind::Dialog, nullptr);
    w->visible = true;
    auto layoutIt = r.dialogLayouts.find(m_nIDTemplate);
    const DialogLayout layout = layoutIt != r.dialogLayouts.end() ? layoutIt->second : DialogLayout();
    w->style = layout.style;
    w->rect = CreatedRect(layout, owner);
    r.dialogsShown.push_back(m_nIDTemplate);
    auto tpl = r.templates.find(m_nIDTemplate);
    if (tpl != r.templates.end()) {
        for (const ControlSpec& spec : tpl->second) {
            FakeWnd* c = EnsureControl(w, spec.id, spec.kind);
            c->buddy = spec.buddy;
        }
    }
    const CRect rcBefore = w->rect;
    Deliver([&] { OnInitDialog(); });
    PlaceDialog(w, layout, owner, rcBefore);
    auto scripts = r.dialogScripts.find(m_nIDTemplate);
    if (scripts == r.dialogScripts.end() || scripts->second.empty()) {
        r.unscriptedDialogs.push_back(m_nIDTemplate);
        w->ended = true;
        w->result = IDCANCEL;
    } else {
        DialogScript script = std::move(scripts->second.front());
        scripts->second.pop_front();
        fake::Dialog d(this);
        script(d);
        if (!w->ended) {
            w->ended = true;
            w->result = IDCANCEL;
        }
    }
    int result = w->result;
    m_nModalResult = result;
    Destroy(w);
    m_hWnd = nullptr;
    return result;
}

void CDialog::EndDialog(int nResult)
{
    if (FakeWnd* w = W(this)) {
        w->ended = true;
        w->result = nResult;
    }
    m_nModalResult = nResult;
}

int CFileDialog::DoModal()
{
    Recorder& r = Rec();
    r.fileDialogs.push_back({m_bOpenFileDialog, m_strDefExt.str(), m_strFileName.str(), m_strFilter.str(),
                             m_ofn.lpstrTitle ? m_ofn.lpstrTitle : "", m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : "",
                             m_ofn.Flags});
    FileDialogAnswer answer{false, "", ""};
    if (!r.fileAnswers.empty()) {
        answer = r.fileAnswers.front();
        r.fileAnswers.pop_front();
    }
    if (!answer.moveTo.empty() && ::chdir(answer.moveTo.c_str()) != 0) answer.ok = false;
    if (!answer.ok) return IDCANCEL;
    m_strPathName = answer.path;
    return IDOK;
}

// Modal dialogs from the program's templates and the system's file picker.
#include "WinPrivate.h"

#include <vector>

namespace {

// The messages of a dialog that reach its handlers. result is the answer to the system, set before a
// handler runs, so it is the answer also when a file error ends the handler.
void DialogMessage(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result)
{
    result = FALSE;
    if (message == WM_INITDIALOG) {
        auto* pDlg = reinterpret_cast<CDialog*>(lParam);
        SetWindowLongPtrW(hDlg, DWLP_USER, lParam);
        pDlg->m_hWnd = hDlg;
        result = TRUE; // also the answer when OnInitDialog fails: the system focuses the first control
        result = pDlg->OnInitDialog();
        return;
    }
    auto* pDlg = reinterpret_cast<CDialog*>(GetWindowLongPtrW(hDlg, DWLP_USER));
    if (!pDlg) return;
    switch (message) {
    case WM_COMMAND:
        // Clicks only (Enter and Esc arrive as clicks of OK and cancel); edits' change notices are not commands.
        if (HIWORD(wParam) != BN_CLICKED) return;
        result = pDlg->OnCommand(LOWORD(wParam));
        return;
    case WM_CLOSE:
        // The close box cancels, even when the template has no cancel button.
        result = TRUE;
        pDlg->OnCommand(IDCANCEL);
        return;
    case WM_TIMER:
        result = TRUE;
        pDlg->OnTimer(static_cast<UINT>(wParam));
        return;
    case WM_DESTROY:
        pDlg->OnDestroy();
        return;
    case WM_NCDESTROY:
        SetWindowLongPtrW(hDlg, DWLP_USER, 0);
        pDlg->m_hWnd = nullptr;
        pDlg->PostNcDestroy();
        return;
    default:
        return;
    }
}

CRect ToCRect(const RECT& rc) { return CRect(rc.left, rc.top, rc.right, rc.bottom); }

// After OnInitDialog, before the dialog first shows: the layer's placement rule (core/Backend.h) over the
// dialog's owner, the main frame as DoModal gives it, inside the work area of the owner's screen.
void PlaceDialog(HWND hDlg, const RECT& rcBefore)
{
    if (!IsWindow(hDlg)) return;
    RECT rcNow;
    GetWindowRect(hDlg, &rcNow);
    HWND hOwner = GetWindow(hDlg, GW_OWNER);
    CRect owner;
    if (hOwner && IsWindowVisible(hOwner) && !IsIconic(hOwner)) {
        RECT rc;
        GetWindowRect(hOwner, &rc);
        owner = ToCRect(rc);
    }
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(owner.IsRectEmpty() ? hDlg : hOwner, MONITOR_DEFAULTTONEAREST), &monitor))
        return;
    CRect place;
    const DWORD style = static_cast<DWORD>(GetWindowLongW(hDlg, GWL_STYLE));
    if (!ModalDialogPlace(style, ToCRect(rcBefore), ToCRect(rcNow), owner, ToCRect(monitor.rcWork), &place)) return;
    SetWindowPos(hDlg, nullptr, place.left, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK DialogProc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam)
{
    INT_PTR result = FALSE;
    RECT rcBefore{0, 0, 0, 0};
    if (message == WM_INITDIALOG) GetWindowRect(hDlg, &rcBefore);
    try {
        DialogMessage(hDlg, message, wParam, lParam, result);
    } catch (const CFileException& e) {
        // The one place where a file error raised by a dialog's handler is caught: the handler is over, the
        // framework reports the error and the dialog goes on.
        AfxReportFileError(e);
    }
    // Also when a file error ended OnInitDialog: the dialog is shown all the same.
    if (message == WM_INITDIALOG) PlaceDialog(hDlg, rcBefore);
    return result;
}

} // namespace

int CDialog::DoModal()
{
    win32::InitControls();
    HWND hOwner = m_pParentWnd && m_pParentWnd->m_hWnd ? win32::OwnerOf(m_pParentWnd) : win32::MainWindow();
    INT_PTR result = DialogBoxParamW(win32::Instance(), MAKEINTRESOURCEW(m_nIDTemplate), hOwner, DialogProc,
                                     reinterpret_cast<LPARAM>(this));
    m_hWnd = nullptr;
    m_nModalResult = static_cast<int>(result);
    return static_cast<int>(result);
}

void CDialog::EndDialog(int nResult)
{
    m_nModalResult = nResult;
    if (HWND hDlg = win32::H(this)) ::EndDialog(hDlg, nResult);
}

int CFileDialog::DoModal()
{
    // "Name|pattern|...||" becomes the system's list of NUL-separated pairs that ends in two NULs.
    std::wstring filter = Utf8ToWide(m_strFilter);
    for (wchar_t& c : filter)
        if (c == L'|') c = L'\0';
    filter.push_back(L'\0');
    std::wstring defExt = Utf8ToWide(m_strDefExt);
    std::wstring title = Utf8ToWide(m_ofn.lpstrTitle);
    std::wstring initialDir = Utf8ToWide(m_ofn.lpstrInitialDir);

    // Room for the longest path the system knows.
    std::vector<wchar_t> path(32768, L'\0');
    std::wstring initial = Utf8ToWide(m_strFileName);
    initial.copy(path.data(), path.size() - 1);

    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof ofn;
    // Owned by what is in front of the main window, the setup dialog that opened the picker: that dialog
    // is then the one disabled meanwhile and enabled again afterwards, and the main window stays disabled
    // for as long as the dialog is open.
    HWND hOwner = win32::MainWindow();
    if (hOwner) hOwner = GetLastActivePopup(hOwner);
    ofn.hwndOwner = hOwner;
    ofn.hInstance = win32::Instance();
    ofn.lpstrFilter = m_strFilter.IsEmpty() ? nullptr : filter.c_str();
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = path.data();
    ofn.nMaxFile = static_cast<DWORD>(path.size());
    ofn.lpstrInitialDir = initialDir.empty() ? nullptr : initialDir.c_str();
    ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
    ofn.Flags = m_ofn.Flags | OFN_EXPLORER;
    ofn.lpstrDefExt = defExt.empty() ? nullptr : defExt.c_str();

    BOOL chosen = m_bOpenFileDialog ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
    if (!chosen) return IDCANCEL;
    m_strPathName = CString(WideToUtf8(path.data()));
    return IDOK;
}

// Modal dialogs from the program's templates, their data exchange and validation, the up-down control
// and the file picker.
//
// DoModal runs the template nIDTemplate: OnInitDialog first (the base pushes the fields into the
// controls), then the dialog is placed as the framework places it (centred over its owner, the main
// frame unless a parent is given, inside the work area; see ModalDialogPlace in core/Backend.h), then
// the controls' commands reach OnCommand; OK runs UpdateData(TRUE) and closes with IDOK
// only when it succeeds, cancel closes with IDCANCEL. A failed exchange shows the platform's message,
// puts the focus on the offending control and stops at it.
//
// A dialog's handlers are called as Window.h says of all handlers: on the user-interface thread, on Win32
// by the dialog procedure, in the fake by its delivery function; a file error ends the handler and the
// dialog goes on. They run only during DoModal, the object's window (m_hWnd) and its controls exist only
// then, and the object MUST outlive DoModal (a local object in the handler that opens it does).
//
// Defined by platform/core (Window.cpp): all of this file but CDialog::DoModal, CDialog::EndDialog and
// CFileDialog::DoModal, which each implementation defines (win32/WinDialog.cpp, fake/FakeDialog.cpp).
#ifndef PLATFORM_DIALOG_H
#define PLATFORM_DIALOG_H

#include "Window.h"

class CDialog;

// One exchange, made by UpdateData for its call of DoDataExchange and valid for that call only. Once it
// has failed, the DDX_ and DDV_ helpers do nothing more.
class CDataExchange {
public:
    CDataExchange(CDialog* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    // Names the control that the next validation speaks of.
    void PrepareCtrl(int nIDC) { m_idLastControl = nIDC; }
    // Shows nothing itself: marks the exchange failed and moves the focus to the last prepared control.
    void Fail();

    BOOL m_bSaveAndValidate;
    CDialog* m_pDlgWnd;
    int m_idLastControl = 0;
    BOOL m_bFailed = FALSE;
};

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    // Called by a handler of the program. Runs the dialog and returns once it has ended, with EndDialog's
    // result (IDOK, IDCANCEL), or -1 on Win32 when the template cannot be made. The mouse capture is
    // taken away; on Win32 the owner (pParentWnd's top-level window, else the main frame) is disabled
    // meanwhile and a modal loop runs (see Window.h). At its end OnDestroy and PostNcDestroy come, and
    // m_hWnd is nullptr again. The fake runs OnInitDialog, places the dialog, then the next script that
    // fake::OnDialog gave for the template: without one the dialog is cancelled at once, and one that
    // does not end it cancels it.
    virtual int DoModal();
    // Called by a handler of this dialog during DoModal: DoModal returns nResult once the handler is over
    // (the dialog takes no more clicks meanwhile in the fake).
    void EndDialog(int nResult);
    // TRUE moves the controls' values into the members with validation, FALSE the members into the
    // controls; through DoDataExchange. FALSE when a validation failed: its message has been shown and
    // the focus is on the offending control. Only during DoModal.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // Called once by DoModal when the dialog and its controls exist, before it shows and before any
    // other handler of it. The base pushes the members into the controls (UpdateData(FALSE)); an override
    // calls it first. On Win32 TRUE lets the system put the focus on the first control, FALSE says the
    // override has set it. A dialog that OnInitDialog moves or sizes stays where it put it; a file error
    // here shows the dialog all the same.
    virtual BOOL OnInitDialog();
    // Called by UpdateData only: the DDX_ and DDV_ helpers for each control. The exchange stops at the
    // first failure, so their order is the order of checking.
    virtual void DoDataExchange(CDataExchange* pDX);
    // IDOK: the OK button or Enter. The base closes with IDOK only when UpdateData(TRUE) succeeds.
    virtual void OnOK();
    // IDCANCEL: the cancel button, Esc or the close box. The base closes with IDCANCEL, with no exchange.
    virtual void OnCancel();
    // A click on a control: on Win32 the dialog procedure for a button's click only (no edit's change
    // notice comes here; Enter and Esc come as IDOK and IDCANCEL, the close box as IDCANCEL); in the fake
    // fake::Dialog::Click, not for a greyed control. The base sends IDOK and IDCANCEL to OnOK and OnCancel
    // and returns TRUE for them; an override MUST pass the identifiers it does not handle to it.
    BOOL OnCommand(UINT nID) override;

    UINT m_nIDTemplate;      // the template's identifier
    CWnd* m_pParentWnd;
    int m_nModalResult = -1;
};

// An up-down control, bound to its control by DDX_Control; its calls work while the dialog is up.
class CSpinButtonCtrl : public CWnd {
public:
    // Lower and upper bound (the control stores them as UDM_SETRANGE wants them).
    void SetRange(int nLower, int nUpper);
    int SetPos(int nPos);
    int GetPos() const;
};

// Exchange and validation helpers, in the framework's names, for DoDataExchange. DDX_Control binds the
// control object (a member of the dialog) to control nIDC the first time only: the binding lasts for the
// object's life, so a dialog object that binds controls is run by DoModal once. DDX_Text and DDX_Check
// name their control as the one that a failure puts the focus on, and skip a control the dialog lacks;
// DDV_MinMaxInt checks only when saving and follows the DDX_Text of its value.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);

// The platform's texts for a failed exchange.
CString AfxIntegerExpectedText();
CString AfxIntegerRangeText(int minVal, int maxVal);

class CFileDialog : public CDialog {
public:
    struct OpenFileParams {
        const char* lpstrTitle = nullptr;
        const char* lpstrInitialDir = nullptr;
        DWORD Flags = 0;
    };

    CFileDialog(BOOL bOpenFileDialog, const char* pszDefExt = nullptr, const char* pszFileName = nullptr,
                DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* pszFilter = nullptr,
                CWnd* pParentWnd = nullptr);
    // The system's file picker (none of CDialog's handlers is called), owned by what is in front of the
    // main window (the setup dialog that opened it), which it disables meanwhile. IDOK with GetPathName
    // the full path chosen, IDCANCEL when cancelled or when the picker fails. The user's browsing MAY
    // change the process's current directory: a caller that relies on it sets it back. m_ofn's texts
    // belong to the caller and MUST stay valid during the call. The fake answers from
    // fake::AnswerFileDialog, cancel without an answer.
    int DoModal() override;
    CString GetPathName() const { return m_strPathName; }

    OpenFileParams m_ofn;
    BOOL m_bOpenFileDialog;
    CString m_strDefExt;
    CString m_strFileName;
    CString m_strFilter; // "Name|pattern|...||"
    CString m_strPathName;
};

#endif

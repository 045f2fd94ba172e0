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
// Defined by platform/core (Window.cpp): all of this file but CDialog::DoModal, CDialog::EndDialog and
// CFileDialog::DoModal, which each implementation defines (win32/WinDialog.cpp, fake/FakeDialog.cpp).
#ifndef PLATFORM_DIALOG_H
#define PLATFORM_DIALOG_H

#include "Window.h"

class CDialog;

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
    virtual int DoModal();
    void EndDialog(int nResult);
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);
    virtual void OnOK();
    virtual void OnCancel();
    // Button clicks and other control commands; IDOK and IDCANCEL go to OnOK and OnCancel first.
    BOOL OnCommand(UINT nID) override;

    UINT m_nIDTemplate;      // the template's identifier
    CWnd* m_pParentWnd;
    int m_nModalResult = -1;
};

class CSpinButtonCtrl : public CWnd {
public:
    // Lower and upper bound (the control stores them as UDM_SETRANGE wants them).
    void SetRange(int nLower, int nUpper);
    int SetPos(int nPos);
    int GetPos() const;
};

// Exchange and validation helpers, in the framework's names.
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

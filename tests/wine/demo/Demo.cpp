// A small program on the window layer, run under Wine to check its Win32 side end to end: a frame with a
// menu, accelerators and a status bar; a view that draws with every drawing call and tells mouse clicks,
// keys, timer ticks, command results and the parts a repaint reaches in the frame's title, where the
// driver reads them; a dialog with data exchange; message boxes; the file picker; a file error. The cases
// in tests/wine/cases/ drive it.
#include "platform/Dialog.h"
#include "platform/Shell.h"
#include "platform/Window.h"
#include "tests/wine/demo/DemoIds.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

// The driver reads results from the main window's title.
void Report(const char* pszFormat, ...)
{
    char text[512];
    va_list args;
    va_start(args, pszFormat);
    std::vsnprintf(text, sizeof text, pszFormat, args);
    va_end(args);
    if (CWnd* pMain = AfxGetMainWnd()) pMain->SetWindowText(text);
}

// Rectangles as the title tells them: "left,top,right,bottom" each, apart by spaces; "none" for none.
CString Describe(const std::vector<CRect>& rects)
{
    CString text;
    for (const CRect& rc : rects) {
        CString one;
        one.Format("%s%d,%d,%d,%d", text.IsEmpty() ? "" : " ", rc.left, rc.top, rc.right, rc.bottom);
        text += one;
    }
    return text.IsEmpty() ? CString("none") : text;
}

} // namespace

class CDemoDoc : public CDocument {
    DECLARE_DYNCREATE(CDemoDoc)
};
IMPLEMENT_DYNCREATE(CDemoDoc)

class CDemoFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CDemoFrame)
public:
    int OnCreate(CREATEPARAMS* pCreate) override
    {
        if (CFrameWnd::OnCreate(pCreate) == -1) return -1;
        static const UINT indicators[] = {ID_SEPARATOR};
        if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR)) return -1;
        return m_wndStatusBar.SetIndicators(indicators, 1) ? 0 : -1;
    }
    CStatusBar m_wndStatusBar;
};
IMPLEMENT_DYNCREATE(CDemoFrame)

class CDemoDlg : public CDialog {
public:
    explicit CDemoDlg(CWnd* pParent) : CDialog(IDD_DEMO, pParent) {}

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_spin.SetRange(1, 9);
        m_spin.SetPos(m_nCount);
        // What only the platform can tell: a missing control has no wrapper, a present one has.
        CString checks;
        checks.Format("9999:%s %d:%s", GetDlgItem(9999) ? "あり" : "なし", IDC_NAME, GetDlgItem(IDC_NAME) ? "あり" : "なし");
        GetDlgItem(IDC_SELFCHECK)->SetWindowText(checks);
        return TRUE;
    }

    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Control(pDX, IDC_SPIN, m_spin);
        DDX_Text(pDX, IDC_NAME, m_strName);
        DDX_Text(pDX, IDC_COUNT, m_nCount);
        DDV_MinMaxInt(pDX, m_nCount, 1, 9);
        DDX_Check(pDX, IDC_FLAG, m_bFlag);
        DDX_Check(pDX, IDC_RADIO_A, m_bRadioA);
        DDX_Check(pDX, IDC_RADIO_B, m_bRadioB);
    }

    BOOL OnCommand(UINT nID) override
    {
        if (nID == IDC_HELLO) {
            GetDlgItem(IDC_NAME)->SetWindowText("こんにちは");
            return TRUE;
        }
        return CDialog::OnCommand(nID);
    }

    CSpinButtonCtrl m_spin;
    CString m_strName = "ﾃﾞﾓ";
    int m_nCount = 3;
    int m_bFlag = 1;
    int m_bRadioA = 0;
    int m_bRadioB = 1;
};

class CDemoView : public CView {
    DECLARE_DYNCREATE(CDemoView)
public:
    // Like Korvane's view, this one still talks to the frame while the frame is being destroyed.
    ~CDemoView() override
    {
        KillTimer(7);
        if (CWnd* pMain = AfxGetMainWnd()) pMain->SetWindowText("閉じています");
    }

    void OnDraw(CDC* pDC) override
    {
        ++m_nPaints;
        if (m_bTellParts) {
            m_strParts = Describe(pDC->GetClipRects());
            m_bTellParts = 0;
        }
        CRect rc;
        GetClientRect(&rc);
        pDC->MoveTo(10, 10);
        pDC->LineTo(rc.right - 10, 10);
        pDC->LineTo(rc.right - 10, rc.bottom - 10);
        pDC->LineTo(10, rc.bottom - 10);
        pDC->LineTo(10, 10);

        // A zigzag and a stroke under it in one call.
        const CPoint zigzag[] = {CPoint(230, 20), CPoint(280, 20), CPoint(230, 60), CPoint(280, 60), CPoint(230, 70), CPoint(280, 70)};
        const DWORD counts[] = {4, 2};
        pDC->PolyPolyline(zigzag, counts, 2);

        CPen pen(PS_SOLID, 3, RGB(255, 0, 0));
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->Ellipse(20, 20, 120, 100);
        pDC->SelectObject(pOldPen);

        CDC mem;
        mem.CreateCompatibleDC(pDC);
        CBitmap bitmap;
        bitmap.LoadBitmap(IDB_DEMO);
        CBitmap* pOldBitmap = mem.SelectObject(&bitmap);
        pDC->BitBlt(140, 20, 32, 16, &mem, 0, 0, SRCCOPY);
        pDC->BitBlt(140, 50, 16, 16, &mem, 0, 0, SRCAND);
        pDC->BitBlt(140, 50, 16, 16, &mem, 16, 0, SRCPAINT);
        mem.SelectObject(pOldBitmap);

        // Rows 1 to 4 of a bitmap whose every row differs, through a memory context and straight from the
        // resource, side by side at (300, 20) and (320, 20): layer-resource-blit compares them.
        {
            CDC rowsDC;
            rowsDC.CreateCompatibleDC(pDC);
            CBitmap rows;
            rows.LoadBitmap(IDB_ROWS);
            CBitmap* pOld = rowsDC.SelectObject(&rows);
            pDC->BitBlt(300, 20, 16, 4, &rowsDC, 0, 1, SRCCOPY);
            rowsDC.SelectObject(pOld);
        }
        pDC->BitBltResource(320, 20, 16, 4, IDB_ROWS, 0, 1, SRCCOPY);

        // Freed in the wrong order on purpose: the bitmap goes while it is still selected.
        {
            CDC early;
            early.CreateCompatibleDC(pDC);
            CBitmap late;
            late.LoadBitmap(IDB_DEMO);
            early.SelectObject(&late);
            pDC->BitBlt(180, 20, 32, 16, &early, 0, 0, SRCCOPY);
        }

        CString text;
        text.Format("日本語のﾃｷｽﾄ ｸﾘｯｸ 描画 %d 回", m_nPaints);
        pDC->TextOut(20, 120, text);
    }

    void OnLButtonDown(UINT, CPoint point) override { Report("lclick %d %d", point.x, point.y); }
    void OnRButtonDown(UINT, CPoint point) override { Report("rclick %d %d", point.x, point.y); }
    void OnLButtonDblClk(UINT, CPoint point) override { Report("dblclick %d %d", point.x, point.y); }
    void OnKeyDown(UINT nChar, UINT, UINT) override { Report("key %u", nChar); }

    void OnTimer(UINT nIDEvent) override
    {
        ++m_nTicks;
        Report("tick %u %d", nIDEvent, m_nTicks);
    }

    BOOL OnCommand(UINT nID) override
    {
        switch (nID) {
        case ID_DEMO_BOX: {
            int answer = MessageBox("続けますか？\n２行目です", nullptr, MB_YESNO);
            if (answer == IDYES)
                Report("yes");
            else if (answer == IDNO)
                Report("no");
            else
                Report("box %d", answer);
            return TRUE;
        }
        case ID_DEMO_DIALOG: {
            CDemoDlg dlg(this);
            int result = dlg.DoModal();
            if (result == IDOK)
                Report("ok %s %d %d %d %d", dlg.m_strName.c_str(), dlg.m_nCount, dlg.m_bFlag, dlg.m_bRadioA, dlg.m_bRadioB);
            else
                Report("cancel %d", result);
            return TRUE;
        }
        case ID_DEMO_OPEN: {
            CFileDialog dlg(TRUE, "txt", "demo.txt", OFN_HIDEREADONLY, "ﾃｷｽﾄ (*.txt)|*.txt|すべて (*.*)|*.*||");
            dlg.m_ofn.lpstrTitle = "ﾌｧｲﾙを選ぶ";
            if (dlg.DoModal() == IDOK)
                Report("open %s", dlg.GetPathName().c_str());
            else
                Report("open cancelled");
            return TRUE;
        }
        case ID_DEMO_FILEERROR: {
            CStdioFile file("no-such-file.dat", CStdioFile::modeRead);
            Report("opened");
            return TRUE;
        }
        case ID_DEMO_TIMER:
            m_bTimer = m_bTimer ? 0 : 1;
            if (m_bTimer)
                SetTimer(7, 100);
            else
                KillTimer(7);
            Report("timer %d", m_bTimer);
            return TRUE;
        case ID_DEMO_NEVER: Report("never"); return TRUE;
        case ID_DEMO_WAIT:
            // Held from one command to the next, so that another process can see the hourglass.
            m_bWaiting = m_bWaiting ? 0 : 1;
            if (m_bWaiting)
                BeginWaitCursor();
            else
                EndWaitCursor();
            Report("waiting %d", m_bWaiting);
            return TRUE;
        case ID_DEMO_PATH: Report("%s", AfxGetModuleFileName().c_str()); return TRUE;
        case ID_DEMO_PARTS: {
            // Two squares repainted at once, as Korvane's frames have them repainted: the repaint's context
            // tells them in client coordinates. Whatever was invalid before is repainted first.
            UpdateWindow();
            const CRect squares[] = {CRect(30, 40, 45, 55), CRect(200, 70, 215, 85)};
            m_strParts = "no repaint";
            m_bTellParts = 1;
            InvalidateRects(squares, 2, TRUE);
            UpdateWindow();
            m_bTellParts = 0;
            // A window's context reaches the whole client area.
            CDC* pDC = GetDC();
            const std::vector<CRect> window = pDC->GetClipRects();
            ReleaseDC(pDC);
            CRect client;
            GetClientRect(&client);
            const bool bClient = window.size() == 1 && window[0] == client;
            Report("parts %s window %s", m_strParts.c_str(), bClient ? "client" : Describe(window).c_str());
            return TRUE;
        }
        default: return FALSE;
        }
    }

    BOOL OnUpdateCommand(CCmdUI* pCmdUI) override
    {
        switch (pCmdUI->m_nID) {
        case ID_DEMO_NEVER: pCmdUI->Enable(FALSE); return TRUE;
        case ID_DEMO_TIMER: pCmdUI->SetCheck(m_bTimer); return TRUE;
        default: return FALSE;
        }
    }

private:
    int m_nPaints = 0;
    int m_bTellParts = 0;
    CString m_strParts;
    int m_nTicks = 0;
    int m_bTimer = 0;
    int m_bWaiting = 0;
};
IMPLEMENT_DYNCREATE(CDemoView)

class CDemoApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        Enable3dControls();
        AddDocTemplate(new CSingleDocTemplate(IDR_DEMO, RUNTIME_CLASS(CDemoDoc), RUNTIME_CLASS(CDemoFrame),
                                              RUNTIME_CLASS(CDemoView)));
        CCommandLineInfo cmdInfo;
        ParseCommandLine(cmdInfo);
        if (!ProcessShellCommand(cmdInfo)) return FALSE;
        m_pMainWnd->SetWindowText("ﾃﾞﾓ 開始");
        m_pMainWnd->ShowWindow(SW_SHOW);
        m_pMainWnd->UpdateWindow();
        return TRUE;
    }
};

CDemoApp theApp;

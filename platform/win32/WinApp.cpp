// The program's entry point, its message loop, and the application services of the Win32 side: strings,
// message boxes, the command line and the common controls.
#include "WinPrivate.h"

namespace win32 {

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

void InitControls()
{
    static bool s_done = false;
    if (s_done) return;
    INITCOMMONCONTROLSEX icc{};
    icc.dwSize = sizeof icc;
    icc.dwICC = ICC_UPDOWN_CLASS | ICC_BAR_CLASSES;
    s_done = InitCommonControlsEx(&icc) != FALSE;
}

CString AppTitle()
{
    return AfxGetApp() ? AfxGetApp()->GetAppName() : AfxLoadString(AFX_IDS_APP_TITLE);
}

} // namespace win32

namespace {

// Keys of the main frame's accelerator table become its commands; the frame's own windows only.
bool TranslateFrameAccelerator(MSG& msg)
{
    auto* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    HWND hFrame = win32::H(pFrame);
    if (!hFrame || (msg.hwnd != hFrame && !IsChild(hFrame, msg.hwnd))) return false;
    HACCEL hAccel = win32::Accelerators(pFrame->m_nIDResource);
    return hAccel && TranslateAcceleratorW(hFrame, hAccel, &msg);
}

} // namespace

// The program defines only its application object; start-up and the loop are the framework's. WinMain
// shares this file with CWinApp::Run, which every application's vtable needs, so the linker takes it from
// the library although only the C run-time's startup calls it.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int nCmdShow)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp) return -1;
    pApp->m_nCmdShow = nCmdShow;
    win32::InitControls();
    BOOL started = FALSE;
    try {
        started = pApp->InitInstance();
    } catch (const CFileException& e) {
        // Start-up is no message: a file error raised by InitInstance itself is caught here, and ends it.
        AfxReportFileError(e);
    }
    if (!started) {
        // A start-up that fails takes the window it may already have made with it.
        if (CWnd* pMain = AfxGetMainWnd()) pMain->DestroyWindow();
        return 0;
    }
    return pApp->Run();
}

int CWinApp::Run()
{
    MSG msg{};
    for (;;) {
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) return static_cast<int>(msg.wParam);
        if (got == -1) return -1;
        if (TranslateFrameAccelerator(msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

BOOL CWinApp::Enable3dControls()
{
    win32::InitControls();
    return TRUE;
}

// No controls of that kind are used.
void AfxEnableControlContainer() {}

int AfxMessageBox(const char* pszText, UINT nType)
{
    // Owned by what is in front of the main window (an open dialog), as the framework does it.
    HWND hOwner = win32::MainWindow();
    if (hOwner) hOwner = GetLastActivePopup(hOwner);
    return MessageBoxW(hOwner, Utf8ToWide(pszText).c_str(), Utf8ToWide(win32::AppTitle()).c_str(), nType);
}

CString AfxLoadString(UINT nID)
{
    // With no buffer, LoadStringW hands out the resource itself, which has no NUL at its end.
    const wchar_t* p = nullptr;
    int length = LoadStringW(win32::Instance(), nID, reinterpret_cast<LPWSTR>(&p), 0);
    if (length <= 0 || !p) return CString();
    return CString(WideToUtf8(p, length));
}

std::vector<CString> BackendCommandLine()
{
    std::vector<CString> args;
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv) return args;
    for (int i = 1; i < argc; ++i) args.emplace_back(WideToUtf8(argv[i]));
    LocalFree(argv);
    return args;
}

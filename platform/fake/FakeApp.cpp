// The application services of the recording fake: message boxes, the string table, the command line, and
// a message loop that returns at once (a test delivers the messages itself).
#include "FakePrivate.h"

namespace fake {

int ShowBox(const char* text, const char* caption, UINT type)
{
    Recorder& r = Rec();
    // A message box takes the mouse from whoever held it.
    if (r.capture) {
        r.capture = nullptr;
        r.captureLog.push_back("release");
    }
    int answer;
    if (!r.boxAnswers.empty()) {
        answer = r.boxAnswers.front();
        r.boxAnswers.pop_front();
    } else {
        answer = (type & 0xF) == MB_YESNO ? IDYES : IDOK;
        ++r.unansweredBoxes;
    }
    r.boxes.push_back({text ? text : "", caption ? caption : "", type, answer});
    return answer;
}

CString AppName()
{
    return AfxGetApp() ? AfxGetApp()->GetAppName() : CString(AfxLoadString(AFX_IDS_APP_TITLE));
}

} // namespace fake

using namespace fake;

int CWinApp::Run() { return 0; }
BOOL CWinApp::Enable3dControls() { return TRUE; }
void AfxEnableControlContainer() {}

int AfxMessageBox(const char* pszText, UINT nType) { return ShowBox(pszText, AppName(), nType); }

CString AfxLoadString(UINT nID)
{
    auto it = Rec().strings.find(nID);
    return it == Rec().strings.end() ? CString() : CString(it->second);
}

std::vector<CString> BackendCommandLine()
{
    std::vector<CString> args;
    for (const std::string& a : Rec().commandLine) args.emplace_back(a);
    return args;
}

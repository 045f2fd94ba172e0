// The Wine test driver: a console program that works Korvane's windows from another process, one action
// per script line, and stops at the first step that fails. Exit code 0 when every step passed, 1 when one
// failed, 2 when the script itself is wrong. The actions are listed in Usage() below.
//
// Commands, controls and buttons are given by number or by name: the names come from the #define lines of
// the headers that KORVANE_DRIVER_NAMES lists (tests/wine/lib.sh names the program's res/resource.h and
// the others; see Names below), so that the numbers have one source. A name that none of them defines is
// an error in the script, found before the first step runs.
//
// Input is posted, so the program answers in its own time: every expect- action that reads a state polls
// until the state holds or the timeout passes, and reports the last value it saw. To show that something
// does NOT happen, sleep first or use expect-no-dialog.
#include <windows.h>

#include <dlgs.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// ---- text ----

std::wstring Wide(const std::string& s)
{
    if (s.empty()) return std::wstring();
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), &w[0], n);
    return w;
}

std::string Utf8(const std::wstring& w)
{
    if (w.empty()) return std::string();
    int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), &s[0], n, nullptr, nullptr);
    return s;
}

// A message box's text may have several lines; scripts write its line ends as \n. Nothing else is
// escaped, so that Windows paths stay as they are.
std::string BoxText(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Control characters made visible for the log.
std::string Shown(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out + "\"";
}

void Print(const std::string& s)
{
    std::fwrite(s.data(), 1, s.size(), stdout);
    std::fflush(stdout);
}

// ---- windows of another process ----

std::wstring ClassOf(HWND hWnd)
{
    wchar_t cls[256] = L"";
    GetClassNameW(hWnd, cls, 256);
    return cls;
}

// Through WM_GETTEXT: the system keeps no copy of an edit's text, and a control may answer for itself.
std::string TextOf(HWND hWnd)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(hWnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 3000, &length)) return std::string();
    std::vector<wchar_t> buf(length + 2, L'\0');
    DWORD_PTR got = 0;
    if (!SendMessageTimeoutW(hWnd, WM_GETTEXT, buf.size(), reinterpret_cast<LPARAM>(buf.data()), SMTO_ABORTIFHUNG,
                             3000, &got))
        return std::string();
    return Utf8(std::wstring(buf.data(), got));
}

DWORD ProcessOf(HWND hWnd)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(hWnd, &pid);
    return pid;
}

BOOL CALLBACK CollectWindow(HWND hWnd, LPARAM lParam)
{
    reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(hWnd);
    return TRUE;
}

std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> all;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&all));
    return all;
}

std::vector<HWND> Children(HWND hParent)
{
    std::vector<HWND> out;
    for (HWND h = GetWindow(hParent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) out.push_back(h);
    return out;
}

// The static that holds a message box's text.
HWND BoxTextControl(HWND hBox)
{
    if (HWND h = GetDlgItem(hBox, 0xFFFF)) return h;
    for (HWND h : Children(hBox))
        if ((GetWindowLongW(h, GWL_ID) & 0xFFFF) == 0xFFFF && ClassOf(h) == L"Static") return h;
    return nullptr;
}

bool Polled(const std::function<bool()>& test, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;) {
        if (test()) return true;
        if (GetTickCount() - start >= timeoutMs) return false;
        Sleep(50);
    }
}

// A key by name ("t", "4", "space", "down", ...) or by its virtual key code.
bool ParseKey(const std::string& name, WORD& vk)
{
    static const struct {
        const char* name;
        WORD vk;
    } names[] = {{"space", VK_SPACE}, {"enter", VK_RETURN}, {"escape", VK_ESCAPE}, {"tab", VK_TAB},
                 {"up", VK_UP},       {"down", VK_DOWN},    {"left", VK_LEFT},     {"right", VK_RIGHT},
                 {"ctrl", VK_CONTROL}, {"alt", VK_MENU},    {"shift", VK_SHIFT}};
    for (const auto& n : names)
        if (name == n.name) {
            vk = n.vk;
            return true;
        }
    if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) {
        vk = static_cast<WORD>(std::toupper(static_cast<unsigned char>(name[0])));
        return true;
    }
    char* end = nullptr;
    long code = std::strtol(name.c_str(), &end, 0);
    if (name.empty() || *end || code <= 0 || code > 0xFE) return false;
    vk = static_cast<WORD>(code);
    return true;
}

// Presses the keys of "ctrl+t" in order and lets them go in reverse, as the keyboard would.
bool SendKeys(const std::string& combo)
{
    std::vector<WORD> keys;
    size_t at = 0;
    while (at <= combo.size()) {
        size_t plus = combo.find('+', at);
        if (plus == std::string::npos) plus = combo.size();
        WORD vk = 0;
        if (!ParseKey(combo.substr(at, plus - at), vk)) return false;
        keys.push_back(vk);
        at = plus + 1;
    }
    std::vector<INPUT> inputs;
    for (WORD vk : keys) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = vk;
        inputs.push_back(in);
    }
    for (size_t i = keys.size(); i-- > 0;) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = keys[i];
        in.ki.dwFlags = KEYEVENTF_KEYUP;
        inputs.push_back(in);
    }
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) == inputs.size();
}

bool ParseInt(const std::string& s, long& value)
{
    if (s.empty()) return false;
    char* end = nullptr;
    value = std::strtol(s.c_str(), &end, 0);
    return end && *end == '\0';
}

// The whole file in data, in place of what data held: expect-file reads again and again while it waits.
bool ReadFileBytes(const std::string& path, std::string& data)
{
    data.clear();
    FILE* f = _wfopen(Wide(path).c_str(), L"rb");
    if (!f) return false;
    char buf[4096];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, got);
    std::fclose(f);
    return true;
}

// ---- names of commands, controls and buttons ----

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// "#define NAME VALUE", maybe followed by a comment: the name and the value, one pair of parentheses taken
// off the value. Not a macro with parameters, nor one without a value (an include guard).
bool DefineLine(const std::string& line, std::string& name, std::string& value)
{
    size_t at = 0;
    auto blanks = [&] {
        size_t from = at;
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
        return at > from;
    };
    blanks();
    if (at >= line.size() || line[at] != '#') return false;
    ++at;
    blanks();
    if (line.compare(at, 6, "define") != 0) return false;
    at += 6;
    if (!blanks() || at >= line.size() || !IsNameStart(line[at])) return false;
    size_t from = at;
    while (at < line.size() && IsNameChar(line[at])) ++at;
    name = line.substr(from, at - from);
    if (!blanks()) return false;
    from = at;
    while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r' && line[at] != '/') ++at;
    value = line.substr(from, at - from);
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r')) ++at;
    if (at < line.size() && line.compare(at, 2, "//") != 0 && line.compare(at, 2, "/*") != 0) return false;
    if (value.size() > 2 && value.front() == '(' && value.back() == ')') value = value.substr(1, value.size() - 2);
    return !value.empty();
}

// The names that the actions take for numbers: the Windows headers' own for a dialog's and a message box's
// buttons, the system commands and the file picker's controls, then those of the headers read.
class Names {
public:
    Names()
    {
#define KV_NAME(n) Add(#n, n, "the Windows headers")
        KV_NAME(IDOK);
        KV_NAME(IDCANCEL);
        KV_NAME(IDABORT);
        KV_NAME(IDRETRY);
        KV_NAME(IDIGNORE);
        KV_NAME(IDYES);
        KV_NAME(IDNO);
        KV_NAME(IDCLOSE);
        KV_NAME(IDHELP);
        KV_NAME(SC_SIZE);
        KV_NAME(SC_MOVE);
        KV_NAME(SC_MINIMIZE);
        KV_NAME(SC_MAXIMIZE);
        KV_NAME(SC_CLOSE);
        KV_NAME(SC_RESTORE);
        KV_NAME(cmb1);  // the file picker's filter list
        KV_NAME(cmb13); // the file picker's name box
#undef KV_NAME
    }

    // Every header of a list separated by ';'. Each #define that gives a number (decimal, hexadecimal,
    // in parentheses, or a name defined before) counts; one name with two numbers is an error.
    bool ReadAll(const std::string& list, std::string& why)
    {
        size_t at = 0;
        while (at <= list.size()) {
            size_t end = list.find(';', at);
            if (end == std::string::npos) end = list.size();
            std::string path = list.substr(at, end - at);
            if (!path.empty() && !Read(path, why)) return false;
            at = end + 1;
        }
        return true;
    }

    // The number of a name or of a number written out; why says what is wrong otherwise.
    bool Number(const std::string& word, long& value, std::string& why) const
    {
        if (Lookup(word, value)) return true;
        why = "unknown name " + Shown(word) + ": neither a number nor defined in ";
        for (const std::string& file : m_files) why += file + ", ";
        why += m_files.empty() ? "the Windows headers" : "or the Windows headers";
        if (m_files.empty()) why += " (KORVANE_DRIVER_NAMES names no header)";
        return false;
    }

    void PrintAll() const
    {
        for (const auto& n : m_names) Print(n.first + " " + std::to_string(n.second.value) + "\n");
    }

private:
    struct Entry {
        long value;
        std::string from;
    };

    bool Lookup(const std::string& word, long& value) const
    {
        if (ParseInt(word, value)) return true;
        auto found = m_names.find(word);
        if (found == m_names.end()) return false;
        value = found->second.value;
        return true;
    }

    bool Add(const std::string& name, long value, const std::string& from, std::string* why = nullptr)
    {
        auto found = m_names.find(name);
        if (found == m_names.end()) {
            m_names[name] = Entry{value, from};
            return true;
        }
        if (found->second.value == value) return true;
        if (why)
            *why = name + " is " + std::to_string(found->second.value) + " in " + found->second.from + " but " +
                   std::to_string(value) + " in " + from;
        return false;
    }

    bool Read(const std::string& path, std::string& why)
    {
        std::string data;
        if (!ReadFileBytes(path, data)) {
            why = "cannot read the names of " + path;
            return false;
        }
        size_t at = 0;
        while (at < data.size()) {
            size_t end = data.find('\n', at);
            if (end == std::string::npos) end = data.size();
            std::string name, text;
            long value = 0;
            if (DefineLine(data.substr(at, end - at), name, text) && Lookup(text, value) &&
                !Add(name, value, path, &why))
                return false;
            at = end + 1;
        }
        m_files.push_back(path);
        return true;
    }

    std::map<std::string, Entry> m_names;
    std::vector<std::string> m_files;
};

// The actions whose first argument is a command, control or button.
bool TakesId(const std::string& verb)
{
    static const char* const verbs[] = {"command",        "syscommand",     "box-answer",   "click",
                                        "dialog-set",     "dialog-expect",  "expect-checked", "expect-enabled",
                                        "expect-exists"};
    for (const char* v : verbs)
        if (verb == v) return true;
    return false;
}

// ---- the script ----

struct Step {
    int line = 0;
    std::string text;              // as written
    std::string verb;
    std::string rest;              // everything after the verb
    std::vector<std::string> args; // rest split at blanks
    // The text after the first argument ("dialog-set 1001 some text").
    std::string Tail() const
    {
        size_t blank = rest.find(' ');
        return blank == std::string::npos ? std::string() : rest.substr(blank + 1);
    }
};

enum class Outcome { Passed, Failed, BadScript };

class Driver {
public:
    explicit Driver(const Names& names) : m_names(names) {}
    Outcome Do(const Step& s, std::string& why);

private:
    Outcome Fail(std::string& why, const std::string& text)
    {
        why = text;
        return Outcome::Failed;
    }
    Outcome Usage(std::string& why, const std::string& form)
    {
        why = "usage: " + form;
        return Outcome::BadScript;
    }
    // A command, control or button, by number or name.
    bool Id(const std::string& word, long& value, std::string& why) const { return m_names.Number(word, value, why); }
    // Polls until the value that read() gives passes test(); a failure names the last value.
    Outcome Expect(const std::function<std::string()>& read, const std::function<bool(const std::string&)>& test,
                   std::string& why, const std::string& what)
    {
        std::string value;
        if (Polled([&] { return test(value = read()); }, m_timeoutMs)) return Outcome::Passed;
        return Fail(why, what + " is " + Shown(value));
    }
    Outcome ExpectFlag(const std::function<bool()>& read, const std::string& arg, std::string& why,
                       const std::string& what, const std::string& form)
    {
        long want = 0;
        if (!ParseInt(arg, want) || (want != 0 && want != 1)) return Usage(why, form);
        return Expect([&] { return std::string(read() ? "1" : "0"); },
                      [&](const std::string& v) { return v == (want ? "1" : "0"); }, why, what);
    }

    bool Frame(std::string& why)
    {
        if (m_hFrame && IsWindow(m_hFrame)) return true;
        why = "no main window (wait-window first)";
        return false;
    }
    bool Dialog(std::string& why)
    {
        if (m_hDialog && IsWindow(m_hDialog) && IsWindowVisible(m_hDialog)) return true;
        why = "no dialog open (wait-dialog first)";
        return false;
    }
    bool Box(std::string& why)
    {
        if (m_hBox && IsWindow(m_hBox) && IsWindowVisible(m_hBox)) return true;
        why = "no message box open (box-expect first)";
        return false;
    }

    HWND FindFrame(const std::string& title, bool exact) const;
    std::vector<HWND> Dialogs() const;
    HWND FindBox(const std::string& text) const;
    HWND StatusBar() const;
    HWND View() const;
    void Attach(HWND hFrame);

    Outcome DoFrame(const Step& s, std::string& why, bool& known);
    Outcome DoDialog(const Step& s, std::string& why, bool& known);

    const Names& m_names;
    DWORD m_timeoutMs = 10000;
    HWND m_hFrame = nullptr;
    DWORD m_pid = 0;
    HANDLE m_hProcess = nullptr;
    HWND m_hDialog = nullptr; // the current dialog
    HWND m_hBox = nullptr;    // the current message box, in front of it
};

HWND Driver::FindFrame(const std::string& title, bool exact) const
{
    for (HWND h : TopLevelWindows()) {
        if (!IsWindowVisible(h) || ClassOf(h) == L"#32770") continue;
        std::string t = TextOf(h);
        if (exact ? t == title : t.find(title) != std::string::npos) return h;
    }
    return nullptr;
}

void Driver::Attach(HWND hFrame)
{
    m_hFrame = hFrame;
    DWORD pid = ProcessOf(hFrame);
    if (pid == m_pid) return;
    if (m_hProcess) CloseHandle(m_hProcess);
    // Opened now, so the end of the process can be waited for after its windows are gone.
    m_hProcess = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION, FALSE, pid);
    m_pid = pid;
}

// Visible dialogs and message boxes of the frame's process (of any process before a frame is known). A
// dialog closed by EndDialog may stay behind hidden for a while; it does not count.
std::vector<HWND> Driver::Dialogs() const
{
    std::vector<HWND> out;
    for (HWND h : TopLevelWindows()) {
        if (!IsWindowVisible(h) || ClassOf(h) != L"#32770") continue;
        if (m_pid && ProcessOf(h) != m_pid) continue;
        out.push_back(h);
    }
    return out;
}

HWND Driver::FindBox(const std::string& text) const
{
    for (HWND h : Dialogs())
        if (HWND hText = BoxTextControl(h); hText && TextOf(hText) == text) return h;
    return nullptr;
}

HWND Driver::StatusBar() const
{
    for (HWND h : Children(m_hFrame))
        if (ClassOf(h) == L"msctls_statusbar32") return h;
    return nullptr;
}

// The view: the frame's child that is not the status bar.
HWND Driver::View() const
{
    for (HWND h : Children(m_hFrame))
        if (ClassOf(h) != L"msctls_statusbar32") return h;
    return nullptr;
}

Outcome Driver::DoFrame(const Step& s, std::string& why, bool& known)
{
    const std::string& v = s.verb;
    const auto& a = s.args;
    long n = 0, x = 0, y = 0;
    known = true;

    if (v == "wait-window" || v == "wait-window-containing") {
        if (s.rest.empty()) return Usage(why, v + " <title>");
        HWND found = nullptr;
        if (!Polled([&] { return (found = FindFrame(s.rest, v == "wait-window")) != nullptr; }, m_timeoutMs))
            return Fail(why, "no visible window is titled " + Shown(s.rest));
        Attach(found);
        return Outcome::Passed;
    }
    if (v == "expect-windows") {
        if (a.size() < 2 || !ParseInt(a[0], n)) return Usage(why, "expect-windows <count> <title>");
        std::string title = s.Tail();
        auto count = [&] {
            long c = 0;
            for (HWND h : TopLevelWindows())
                if (IsWindowVisible(h) && TextOf(h) == title) ++c;
            return std::to_string(c);
        };
        return Expect(count, [&](const std::string& c) { return c == std::to_string(n); }, why,
                      "the number of such windows");
    }
    if (v == "wait-exit") {
        // wait-exit [code]: the frame's process ends (with that exit code)
        if (!a.empty() && !ParseInt(a[0], n)) return Usage(why, "wait-exit [exit code]");
        if (!m_hProcess) return Fail(why, "no process to wait for (wait-window first)");
        if (WaitForSingleObject(m_hProcess, m_timeoutMs) != WAIT_OBJECT_0) return Fail(why, "the process still runs");
        DWORD code = 0;
        GetExitCodeProcess(m_hProcess, &code);
        if (!a.empty() && static_cast<DWORD>(n) != code) return Fail(why, "the exit code is " + std::to_string(code));
        return Outcome::Passed;
    }
    if (v == "expect-running") {
        if (!m_hProcess) return Fail(why, "no process (wait-window first)");
        return ExpectFlag([&] { return WaitForSingleObject(m_hProcess, 0) == WAIT_TIMEOUT; }, "1", why,
                          "whether the process runs", "expect-running");
    }

    if (v != "expect-title" && v != "expect-title-containing" && v != "wait-title-change" && v != "expect-zoomed" &&
        v != "expect-title-lasting" &&
        v != "expect-iconic" && v != "expect-menu" && v != "expect-status" && v != "expect-status-visible" &&
        v != "command" && v != "syscommand" && v != "close" && v != "lclick" && v != "rclick" && v != "dblclick" &&
        v != "key" && v != "view-size" && v != "send-keys" && v != "expect-capture" && v != "print-title" &&
        v != "expect-frame-enabled" && v != "view-origin") {
        known = false;
        return Outcome::BadScript;
    }
    if (!Frame(why)) return Outcome::Failed;

    if (v == "print-title") {
        // Printed on a line of its own, for scripts that take figures from the title.
        Print("       title " + TextOf(m_hFrame) + "\n");
        return Outcome::Passed;
    }
    if (v == "expect-title")
        return Expect([&] { return TextOf(m_hFrame); }, [&](const std::string& t) { return t == s.rest; }, why,
                      "the title");
    if (v == "expect-title-containing")
        return Expect([&] { return TextOf(m_hFrame); },
                      [&](const std::string& t) { return t.find(s.rest) != std::string::npos; }, why, "the title");
    if (v == "expect-title-lasting") {
        // expect-title-lasting <ms> <title>: the title becomes that (within the timeout), then stays so for
        // at least that long: a lower bound, since the wait only begins once the title has been seen.
        if (a.size() < 2 || !ParseInt(a[0], n)) return Usage(why, "expect-title-lasting <milliseconds> <title>");
        std::string title = s.Tail();
        Outcome seen = Expect([&] { return TextOf(m_hFrame); }, [&](const std::string& t) { return t == title; }, why,
                              "the title");
        if (seen != Outcome::Passed) return seen;
        std::string changed;
        if (Polled([&] { return (changed = TextOf(m_hFrame)) != title; }, static_cast<DWORD>(n)))
            return Fail(why, "the title changed to " + Shown(changed) + " within " + a[0] + " ms");
        return Outcome::Passed;
    }
    if (v == "wait-title-change") {
        // Something keeps happening (a timer): the title moves on from what it is now.
        std::string before = TextOf(m_hFrame);
        return Expect([&] { return TextOf(m_hFrame); }, [&](const std::string& t) { return t != before; }, why,
                      "the title");
    }
    if (v == "expect-zoomed")
        return ExpectFlag([&] { return IsZoomed(m_hFrame) != FALSE; }, s.rest, why, "IsZoomed", "expect-zoomed 0|1");
    if (v == "expect-frame-enabled")
        // A modal dialog or picker in front disables the frame; so does every window it owns in turn.
        return ExpectFlag([&] { return IsWindowEnabled(m_hFrame) != FALSE; }, s.rest, why, "the frame's enabled state",
                          "expect-frame-enabled 0|1");
    if (v == "expect-iconic")
        return ExpectFlag([&] { return IsIconic(m_hFrame) != FALSE; }, s.rest, why, "IsIconic", "expect-iconic 0|1");
    if (v == "expect-capture") {
        // Whether a window of the program holds the mouse, as the system keeps it for the frame's thread.
        auto captured = [&] {
            GUITHREADINFO info{};
            info.cbSize = sizeof info;
            return GetGUIThreadInfo(GetWindowThreadProcessId(m_hFrame, nullptr), &info) && info.hwndCapture;
        };
        return ExpectFlag(captured, s.rest, why, "the capture", "expect-capture 0|1");
    }
    if (v == "expect-menu")
        return ExpectFlag([&] { return GetMenu(m_hFrame) != nullptr; }, "1", why, "whether the window has a menu",
                          "expect-menu");
    if (v == "expect-status")
        return Expect([&] { return StatusBar() ? TextOf(StatusBar()) : std::string("(no status bar)"); },
                      [&](const std::string& t) { return t == s.rest; }, why, "the status bar's text");
    if (v == "expect-status-visible")
        return ExpectFlag([&] { return StatusBar() && IsWindowVisible(StatusBar()); }, s.rest, why,
                          "the status bar's visibility", "expect-status-visible 0|1");
    if (v == "command" || v == "syscommand") {
        if (a.size() != 1) return Usage(why, v + " <id or name>");
        if (!Id(a[0], n, why)) return Outcome::BadScript;
        if (v == "command")
            PostMessageW(m_hFrame, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(n), 0), 0);
        else
            PostMessageW(m_hFrame, WM_SYSCOMMAND, static_cast<WPARAM>(n), 0);
        return Outcome::Passed;
    }
    if (v == "close") {
        PostMessageW(m_hFrame, WM_CLOSE, 0, 0);
        return Outcome::Passed;
    }
    if (v == "send-keys") {
        // Real key strokes, to whatever has the focus: accelerators see the Control key only in the
        // keyboard's state, which posted messages leave alone. The frame comes to the front first unless
        // one of its dialogs is open.
        if (a.size() != 1) return Usage(why, "send-keys <key>[+<key>...]");
        if (Dialogs().empty() && GetForegroundWindow() != m_hFrame) {
            SetForegroundWindow(m_hFrame);
            Sleep(100);
        }
        return SendKeys(a[0]) ? Outcome::Passed : Usage(why, "send-keys <key>[+<key>...], keys by name or code");
    }

    // Mouse and keys go to the view, at its client coordinates.
    HWND hView = View();
    if (!hView) return Fail(why, "the window has no view");
    if (v == "view-size") {
        // Printed on a line of its own, for scripts that place clicks by the view's geometry.
        RECT rc;
        GetClientRect(hView, &rc);
        Print("       view-size " + std::to_string(rc.right) + " " + std::to_string(rc.bottom) + "\n");
        return Outcome::Passed;
    }
    if (v == "view-origin") {
        // Where the view's client area begins on the screen, for scripts that cut it out of a screenshot.
        POINT origin{0, 0};
        ClientToScreen(hView, &origin);
        Print("       view-origin " + std::to_string(origin.x) + " " + std::to_string(origin.y) + "\n");
        return Outcome::Passed;
    }
    if (v == "key") {
        if (a.size() != 1 || !ParseInt(a[0], n)) return Usage(why, "key <virtual key code>");
        PostMessageW(hView, WM_KEYDOWN, static_cast<WPARAM>(n), 1);
        PostMessageW(hView, WM_KEYUP, static_cast<WPARAM>(n), static_cast<LPARAM>(0xC0000001UL));
        return Outcome::Passed;
    }
    if (a.size() != 2 || !ParseInt(a[0], x) || !ParseInt(a[1], y)) return Usage(why, v + " <x> <y>");
    LPARAM at = MAKELPARAM(static_cast<short>(x), static_cast<short>(y));
    if (v == "rclick") {
        PostMessageW(hView, WM_RBUTTONDOWN, MK_RBUTTON, at);
        PostMessageW(hView, WM_RBUTTONUP, 0, at);
        return Outcome::Passed;
    }
    PostMessageW(hView, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(hView, WM_LBUTTONUP, 0, at);
    if (v == "dblclick") {
        PostMessageW(hView, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
        PostMessageW(hView, WM_LBUTTONUP, 0, at);
    }
    return Outcome::Passed;
}

Outcome Driver::DoDialog(const Step& s, std::string& why, bool& known)
{
    const std::string& v = s.verb;
    const auto& a = s.args;
    long n = 0;
    known = true;

    if (v == "wait-dialog") {
        HWND found = nullptr;
        auto opened = [&] {
            for (HWND h : Dialogs())
                if (s.rest.empty() || TextOf(h) == s.rest) return (found = h) != nullptr;
            return false;
        };
        if (!Polled(opened, m_timeoutMs)) return Fail(why, "no dialog titled " + Shown(s.rest) + " opened");
        m_hDialog = found;
        return Outcome::Passed;
    }
    if (v == "expect-no-dialog") {
        // expect-no-dialog <milliseconds>: none opens for that long
        if (a.size() != 1 || !ParseInt(a[0], n)) return Usage(why, "expect-no-dialog <milliseconds>");
        HWND seen = nullptr;
        auto opened = [&] {
            std::vector<HWND> open = Dialogs();
            if (open.empty()) return false;
            seen = open.front();
            return true;
        };
        if (Polled(opened, static_cast<DWORD>(n))) return Fail(why, "a dialog opened: " + Shown(TextOf(seen)));
        return Outcome::Passed;
    }
    if (v == "box-expect") {
        std::string text = BoxText(s.rest);
        HWND found = nullptr;
        if (!Polled([&] { return (found = FindBox(text)) != nullptr; }, m_timeoutMs)) {
            std::string open;
            for (HWND h : Dialogs())
                if (HWND t = BoxTextControl(h)) open += " " + Shown(TextOf(t));
            return Fail(why, "no message box says that" + (open.empty() ? std::string() : "; open boxes:" + open));
        }
        m_hBox = found;
        return Outcome::Passed;
    }
    if (v == "expect-box-title") {
        if (!Box(why)) return Outcome::Failed;
        return Expect([&] { return TextOf(m_hBox); }, [&](const std::string& t) { return t == s.rest; }, why,
                      "the box's title");
    }
    if (v == "box-answer") {
        // box-answer <button>: IDOK, IDCANCEL, IDYES, IDNO (1, 2, 6, 7)
        if (a.size() != 1) return Usage(why, "box-answer <button id or name>");
        if (!Id(a[0], n, why)) return Outcome::BadScript;
        if (!Box(why)) return Outcome::Failed;
        HWND hBox = m_hBox;
        HWND hButton = GetDlgItem(hBox, static_cast<int>(n));
        if (!hButton) return Fail(why, "the box has no button " + a[0]);
        PostMessageW(hButton, BM_CLICK, 0, 0);
        if (!Polled([&] { return !IsWindow(hBox) || !IsWindowVisible(hBox); }, m_timeoutMs))
            return Fail(why, "the box is still open");
        m_hBox = nullptr;
        return Outcome::Passed;
    }

    if (v != "wait-dialog-closed" && v != "dialog-close" && v != "expect-dialog-title" && v != "list-controls" &&
        v != "dialog-set" && v != "dialog-expect" && v != "expect-checked" && v != "expect-enabled" &&
        v != "expect-exists" && v != "click" && v != "expect-dialog-enabled") {
        known = false;
        return Outcome::BadScript;
    }
    if (v == "wait-dialog-closed") {
        if (!m_hDialog) return Fail(why, "no dialog (wait-dialog first)");
        HWND h = m_hDialog;
        if (!Polled([&] { return !IsWindow(h) || !IsWindowVisible(h); }, m_timeoutMs))
            return Fail(why, "the dialog is still open");
        m_hDialog = nullptr;
        return Outcome::Passed;
    }
    if (!Dialog(why)) return Outcome::Failed;
    if (v == "dialog-close") {
        PostMessageW(m_hDialog, WM_CLOSE, 0, 0); // its close box
        return Outcome::Passed;
    }
    if (v == "expect-dialog-enabled")
        return ExpectFlag([&] { return IsWindowEnabled(m_hDialog) != FALSE; }, s.rest, why,
                          "the dialog's enabled state", "expect-dialog-enabled 0|1");
    if (v == "expect-dialog-title")
        return Expect([&] { return TextOf(m_hDialog); }, [&](const std::string& t) { return t == s.rest; }, why,
                      "the dialog's title");
    if (v == "list-controls") {
        for (HWND h : Children(m_hDialog))
            Print("       " + std::to_string(GetDlgCtrlID(h)) + " " + Utf8(ClassOf(h)) + " " + Shown(TextOf(h)) + "\n");
        return Outcome::Passed;
    }

    if (a.empty()) return Usage(why, v + " <control id or name> ...");
    if (!Id(a[0], n, why)) return Outcome::BadScript;
    HWND hCtrl = GetDlgItem(m_hDialog, static_cast<int>(n));
    std::string value = s.Tail();
    if (v == "expect-exists") {
        long want = 1;
        if (!value.empty() && !ParseInt(value, want)) return Usage(why, "expect-exists <control id> [0|1]");
        HWND hDialog = m_hDialog;
        int nID = static_cast<int>(n);
        return ExpectFlag([&] { return GetDlgItem(hDialog, nID) != nullptr; }, want ? "1" : "0", why,
                          "whether the control exists", "expect-exists <control id> [0|1]");
    }
    if (!hCtrl) return Fail(why, "the dialog has no control " + a[0]);
    if (v == "dialog-set") {
        std::wstring text = Wide(value);
        DWORD_PTR r = 0;
        if (!SendMessageTimeoutW(hCtrl, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()), SMTO_ABORTIFHUNG, 3000, &r))
            return Fail(why, "the control did not take the text");
        return Outcome::Passed;
    }
    if (v == "dialog-expect")
        return Expect([&] { return TextOf(hCtrl); }, [&](const std::string& t) { return t == value; }, why,
                      "the control's text");
    if (v == "expect-enabled")
        return ExpectFlag([&] { return IsWindowEnabled(hCtrl) != FALSE; }, value, why, "its enabled state",
                          "expect-enabled <control id> 0|1");
    if (v == "expect-checked") {
        auto checked = [&] {
            DWORD_PTR r = 0;
            SendMessageTimeoutW(hCtrl, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 3000, &r);
            return r == BST_CHECKED;
        };
        return ExpectFlag(checked, value, why, "its check", "expect-checked <control id> 0|1");
    }
    // click: posted, so a box that the click opens does not hold the driver up
    PostMessageW(hCtrl, BM_CLICK, 0, 0);
    return Outcome::Passed;
}

Outcome Driver::Do(const Step& s, std::string& why)
{
    const std::string& v = s.verb;
    const auto& a = s.args;
    long n = 0;

    if (v == "timeout") {
        if (a.size() != 1 || !ParseInt(a[0], n)) return Usage(why, "timeout <seconds>");
        m_timeoutMs = static_cast<DWORD>(n * 1000);
        return Outcome::Passed;
    }
    if (v == "sleep") {
        if (a.size() != 1 || !ParseInt(a[0], n)) return Usage(why, "sleep <milliseconds>");
        Sleep(static_cast<DWORD>(n));
        return Outcome::Passed;
    }
    if (v == "echo") {
        Print("       " + s.rest + "\n");
        return Outcome::Passed;
    }
    if (v == "screenshot") {
        if (a.size() != 1) return Usage(why, "screenshot <name>");
        // The shell that reads this output takes the picture and answers with <name>.done in the folder
        // that it named; without one, the marker line is all.
        Print("@@screenshot " + a[0] + "\n");
        const char* dir = std::getenv("KORVANE_DRIVER_ACKDIR");
        if (!dir || !*dir) return Outcome::Passed;
        std::wstring done = Wide(std::string(dir) + "\\" + a[0] + ".done");
        if (!Polled([&] { return GetFileAttributesW(done.c_str()) != INVALID_FILE_ATTRIBUTES; }, 30000))
            return Fail(why, "no screenshot was taken");
        DeleteFileW(done.c_str());
        return Outcome::Passed;
    }
    if (v == "expect-file") {
        // The program writes the file in its own time, as it answers any other input: the file is read
        // again until it holds the expected bytes or the timeout passes.
        if (a.size() != 2) return Usage(why, "expect-file <file> <file with the expected bytes>");
        std::string expected;
        if (!ReadFileBytes(a[1], expected)) return Fail(why, "cannot read " + a[1]);
        std::string actual;
        bool bRead = false;
        if (Polled([&] { return (bRead = ReadFileBytes(a[0], actual)) && actual == expected; }, m_timeoutMs))
            return Outcome::Passed;
        if (!bRead) return Fail(why, "cannot read " + a[0]);
        size_t at = 0;
        while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
        return Fail(why, "the files differ from byte " + std::to_string(at) + " on (" + std::to_string(actual.size()) +
                             " and " + std::to_string(expected.size()) + " bytes)");
    }
    if (v == "expect-no-file") {
        if (a.size() != 1) return Usage(why, "expect-no-file <file>");
        std::wstring name = Wide(a[0]);
        return Polled([&] { return GetFileAttributesW(name.c_str()) == INVALID_FILE_ATTRIBUTES; }, m_timeoutMs)
                   ? Outcome::Passed
                   : Fail(why, "the file exists");
    }

    if (v == "expect-dialog-centred") {
        // The current dialog's window centred over the frame's, within that many pixels, and moved into the
        // work area of the frame's screen (its top-left corner kept inside), as the window layer places a
        // modal dialog. The rectangles are printed.
        long tolerance = 0;
        if (a.size() != 1 || !ParseInt(a[0], tolerance)) return Usage(why, "expect-dialog-centred <pixels>");
        if (!Frame(why) || !Dialog(why)) return Outcome::Failed;
        auto text = [](const RECT& r) {
            return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
                   std::to_string(r.bottom) + ")";
        };
        std::string seen;
        auto centred = [&] {
            RECT frame, dialog;
            MONITORINFO monitor{};
            monitor.cbSize = sizeof monitor;
            if (!GetWindowRect(m_hFrame, &frame) || !GetWindowRect(m_hDialog, &dialog) ||
                !GetMonitorInfoW(MonitorFromWindow(m_hFrame, MONITOR_DEFAULTTONEAREST), &monitor))
                return false;
            const RECT& work = monitor.rcWork;
            long cx = dialog.right - dialog.left, cy = dialog.bottom - dialog.top;
            long x = (frame.left + frame.right - cx) / 2, y = (frame.top + frame.bottom - cy) / 2;
            x = std::max<long>(work.left, std::min<long>(x, work.right - cx));
            y = std::max<long>(work.top, std::min<long>(y, work.bottom - cy));
            seen = "dialog " + text(dialog) + ", frame " + text(frame) + ", work area " + text(work) + ", centred at (" +
                   std::to_string(x) + ", " + std::to_string(y) + ")";
            return std::labs(dialog.left - x) <= tolerance && std::labs(dialog.top - y) <= tolerance;
        };
        if (!Polled(centred, m_timeoutMs)) return Fail(why, "the dialog is not centred: " + seen);
        Print("       " + seen + "\n");
        return Outcome::Passed;
    }

    bool known = false;
    Outcome outcome = DoFrame(s, why, known);
    if (known) return outcome;
    outcome = DoDialog(s, why, known);
    if (known) return outcome;
    why = "unknown action " + Shown(v);
    return Outcome::BadScript;
}

bool ParseLine(int line, const std::string& raw, Step& step)
{
    std::string text = raw;
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n' || text.back() == ' ')) text.pop_back();
    size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos || text[first] == '#') return false;
    text = text.substr(first);
    step.line = line;
    step.text = text;
    size_t blank = text.find(' ');
    step.verb = text.substr(0, blank);
    step.rest = blank == std::string::npos ? std::string() : text.substr(text.find_first_not_of(' ', blank));
    step.args.clear();
    size_t at = 0;
    while (at < step.rest.size()) {
        size_t next = step.rest.find(' ', at);
        if (next == std::string::npos) next = step.rest.size();
        if (next > at) step.args.push_back(step.rest.substr(at, next - at));
        at = next + 1;
    }
    return true;
}

bool ReadScript(const std::wstring& path, std::vector<Step>& steps)
{
    std::string data;
    if (path == L"-") {
        int c;
        while ((c = std::fgetc(stdin)) != EOF) data += static_cast<char>(c);
    } else if (!ReadFileBytes(Utf8(path), data)) {
        return false;
    }
    if (data.compare(0, 3, "\xEF\xBB\xBF") == 0) data.erase(0, 3);
    int number = 0;
    size_t at = 0;
    while (at <= data.size()) {
        size_t end = data.find('\n', at);
        if (end == std::string::npos) end = data.size();
        Step step;
        if (ParseLine(++number, data.substr(at, end - at), step)) steps.push_back(step);
        at = end + 1;
    }
    return true;
}

void Usage()
{
    Print("usage: korvane_driver <script file | -> | -e <action> [-e <action> ...] | -names\n"
          "One action a line, # starts a comment. expect- actions wait up to the timeout for what they expect.\n"
          "An <id> is a number or a name: IDOK, IDCANCEL, IDYES, IDNO, SC_..., cmb13 and the like of the Windows\n"
          "headers, and each #define NAME <number> of the headers that KORVANE_DRIVER_NAMES lists (separated by\n"
          "';'). -names prints every name with its number.\n"
          "  timeout <s>  sleep <ms>  echo <text>  screenshot <name>\n"
          "main window:\n"
          "  wait-window <title>  wait-window-containing <text>  expect-windows <count> <title>\n"
          "  expect-title <title>  expect-title-containing <text>  wait-title-change\n"
          "  expect-title-lasting <ms> <title> (the title becomes that and stays so at least that long)\n"
          "  print-title (prints \"title <title>\")\n"
          "  expect-zoomed 0|1  expect-iconic 0|1  expect-menu  expect-status <text>  expect-status-visible 0|1\n"
          "  expect-capture 0|1 (a window of the program holds the mouse)  expect-frame-enabled 0|1\n"
          "  command <id>  syscommand <SC_ value>  close  wait-exit [exit code]  expect-running\n"
          "  send-keys <key>[+<key>...] (real key strokes: \"ctrl+t\", \"alt+v\", \"down\", \"space\", ...)\n"
          "view (client coordinates):\n"
          "  lclick <x> <y>  rclick <x> <y>  dblclick <x> <y>  key <virtual key>\n"
          "  view-size (prints \"view-size <width> <height>\" of its client area)\n"
          "  view-origin (prints \"view-origin <x> <y>\", its client area's top left on the screen)\n"
          "dialogs and message boxes:\n"
          "  wait-dialog [title]  wait-dialog-closed  dialog-close  expect-no-dialog <ms>\n"
          "  expect-dialog-title <title>  expect-dialog-enabled 0|1  list-controls\n"
          "  dialog-set <id> <text>  dialog-expect <id> <text>\n"
          "  expect-checked <id> 0|1  expect-enabled <id> 0|1  expect-exists <id> [0|1]  click <id>\n"
          "  box-expect <text, line ends as \\n>  expect-box-title <title>  box-answer <button id>\n"
          "  expect-dialog-centred <pixels> (over the frame, inside the work area; prints the rectangles)\n"
          "files:\n"
          "  expect-file <file> <file with the expected bytes>  expect-no-file <file>\n");
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    std::vector<Step> steps;
    if (argc < 2) {
        Usage();
        return 2;
    }
    Names names;
    std::string why;
    const wchar_t* headers = _wgetenv(L"KORVANE_DRIVER_NAMES");
    if (headers && !names.ReadAll(Utf8(headers), why)) {
        Print(why + "\n");
        return 2;
    }
    if (std::wcscmp(argv[1], L"-names") == 0) {
        names.PrintAll();
        return 0;
    }
    if (std::wcscmp(argv[1], L"-e") == 0) {
        for (int i = 1; i < argc; i += 2) {
            if (i + 1 >= argc || std::wcscmp(argv[i], L"-e") != 0) {
                Usage();
                return 2;
            }
            Step step;
            if (ParseLine(static_cast<int>(steps.size()) + 1, Utf8(argv[i + 1]), step)) steps.push_back(step);
        }
    } else if (!ReadScript(argv[1], steps)) {
        Print("cannot read the script " + Utf8(argv[1]) + "\n");
        return 2;
    }

    // A name that means nothing ends the script before its first step.
    for (const Step& s : steps) {
        long n = 0;
        if (TakesId(s.verb) && !s.args.empty() && !names.Number(s.args[0], n, why)) {
            Print("  FAIL " + std::to_string(s.line) + ": " + s.text + "\n       " + why + "\n");
            return 2;
        }
    }

    Driver driver(names);
    for (const Step& s : steps) {
        why.clear();
        Outcome outcome = driver.Do(s, why);
        bool ok = outcome == Outcome::Passed;
        Print((ok ? "  ok   " : "  FAIL ") + std::to_string(s.line) + ": " + s.text + "\n" +
              (ok ? std::string() : "       " + why + "\n"));
        if (!ok) return outcome == Outcome::BadScript ? 2 : 1;
    }
    return 0;
}

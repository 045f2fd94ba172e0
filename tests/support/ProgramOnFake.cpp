// The program on the recording fake (see ProgramOnFake.h).
#include "tests/support/ProgramOnFake.h"

#include "app/MainFrame.h"
#include "app/TarnelApp.h"
#include "platform/fake/Fake.h"
#include "tests/support/TempFolder.h"
#include "view/TarnelView.h"

#include "res/resource.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>
#include <vector>

#ifndef KORVANE_SOURCE_DIR
#error "KORVANE_SOURCE_DIR must name the source tree"
#endif

namespace {

// The numeric values of the #defines in a header.
void ReadDefines(const std::string& path, std::map<std::string, long>& out)
{
    // A header that cannot be read gives empty text, so the loop ends at once and no names are
    // added.
    std::istringstream in(ReadBytes(path));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string hash, name, value;
        // A line needs all three words to count, so an include guard, which has no value, drops
        // out here.
        if (!(ls >> hash >> name >> value) || hash != "#define") continue;
        // The bracket before a value would stop strtol; the one after it needs no care, as parsing
        // ends there. "(0x10)" becomes "0x10)" and gives 16.
        if (value.front() == '(') value = value.substr(1);
        char* end = nullptr;
        // Base 0 lets the text choose: 0x for hexadecimal, a leading 0 for octal, decimal
        // otherwise.
        long v = std::strtol(value.c_str(), &end, 0);
        // A value with no leading number, such as another macro's name, is left out. A name
        // defined again takes the later value, also across headers read into the same map.
        if (end != value.c_str()) out[name] = v;
    }
}

// A quoted resource string with its escapes.
std::string Unquote(const std::string& s, size_t& i)
{
    // On entry i is the index of the opening quote; on return it is just past the closing one, or
    // at the end of s if there is none.
    std::string out;
    ++i; // opening quote
    while (i < s.size()) {
        char c = s[i++];
        if (c == '"') {
            // A doubled quote stands for one quote in the text and does not end the string: "a
            // ""b""" gives a "b".
            if (i < s.size() && s[i] == '"') {
                out += '"';
                ++i;
                continue;
            }
            break;
        }
        if (c == '\\' && i < s.size()) {
            char e = s[i++];
            switch (e) {
            case 'n': out += '\n'; break;
            case 't': out += '\t'; break;
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            // An escape not listed keeps its backslash, so \q stays as two characters.
            default: out += '\\'; out += e; break;
            }
            continue;
        }
        out += c;
    }
    return out;
}

} // namespace

void LoadProgramStrings()
{
    std::map<std::string, long> ids;
    ReadDefines(std::string(KORVANE_SOURCE_DIR) + "/platform/FrameworkIds.h", ids);
    ReadDefines(std::string(KORVANE_SOURCE_DIR) + "/res/resource.h", ids);
    std::string rc = ReadBytes(std::string(KORVANE_SOURCE_DIR) + "/res/Korvane.rc");
    size_t at = 0;
    while ((at = rc.find("STRINGTABLE", at)) != std::string::npos) {
        size_t begin = rc.find("BEGIN", at);
        // Searching for the line break as well keeps an END inside a string's text from closing
        // the table early. If BEGIN was not found, this search starts at npos and fails too, and
        // the next check ends the loop.
        size_t end = rc.find("\nEND", begin);
        if (begin == std::string::npos || end == std::string::npos) break;
        // The 5 is the length of BEGIN: with begin at 20 and end at 60, the body is the 35
        // characters from 25.
        std::istringstream in(rc.substr(begin + 5, end - begin - 5));
        std::string line;
        while (std::getline(in, line)) {
            // The first quote parts the identifier from the text, so an entry counts only when
            // both stand on one line.
            size_t q = line.find('"');
            if (q == std::string::npos) continue;
            std::istringstream ls(line.substr(0, q));
            std::string name;
            if (!(ls >> name)) continue;
            if (!name.empty() && name.back() == ',') name.pop_back();
            long id;
            char* stop = nullptr;
            id = std::strtol(name.c_str(), &stop, 0);
            // An identifier that is not wholly a number is looked up by name, and an unknown one
            // is skipped. "57600" is used as it is.
            if (stop == name.c_str() || *stop) {
                auto it = ids.find(name);
                if (it == ids.end()) continue;
                id = it->second;
            }
            fake::Rec().strings[static_cast<UINT>(id)] = Unquote(line, q);
        }
        // Going on from this table's end is what moves the search forward; from the old position
        // it would find the same table again.
        at = end;
    }
}

void DefineProgramDialogs()
{
    // Made from the dialog templates of the resource script, so that the fake's dialogs have exactly the
    // controls of the real ones: every control with an identifier of its own, its kind from its statement
    // (and a button's style), an up-down control's buddy the control before it, as UDS_AUTOBUDDY takes it.
    std::map<std::string, long> ids;
    ReadDefines(std::string(KORVANE_SOURCE_DIR) + "/platform/Types.h", ids);
    ReadDefines(std::string(KORVANE_SOURCE_DIR) + "/platform/FrameworkIds.h", ids);
    ReadDefines(std::string(KORVANE_SOURCE_DIR) + "/res/resource.h", ids);
    std::istringstream rc(ReadBytes(std::string(KORVANE_SOURCE_DIR) + "/res/Korvane.rc"));
    auto& templates = fake::Rec().templates;
    // Points at the control list from a DIALOG line with a known identifier until its END. While
    // it is null, lines of the script are passed over.
    std::vector<fake::ControlSpec>* pControls = nullptr;
    bool bInBody = false;
    std::string statement;
    // Turns the gathered statement into one control. It can run only when the next keyword or END
    // shows that the statement is complete, since a statement may span several lines.
    auto take = [&]() {
        if (!pControls || statement.empty()) return;
        std::istringstream in(statement);
        std::string keyword;
        in >> keyword;
        // The fields after the keyword, split at commas outside quotes.
        std::vector<std::string> fields(1);
        bool bQuoted = false;
        // Cutting by the keyword's length relies on the statement starting with it. In LTEXT "A,
        // B",IDC_X the quoted comma does not split, so the fields are "A, B" and IDC_X.
        for (char c : statement.substr(keyword.size())) {
            if (c == '"') bQuoted = !bQuoted;
            if (c == ',' && !bQuoted) fields.emplace_back();
            else fields.back() += c;
        }
        for (std::string& f : fields) {
            f.erase(0, f.find_first_not_of(" \t"));
            f.erase(f.find_last_not_of(" \t\r") + 1);
        }
        // EDITTEXT has no text field, so its identifier comes first; in the other statements it
        // follows the text.
        const bool bWithText = keyword != "EDITTEXT";
        const size_t nId = bWithText ? 1 : 0;
        if (fields.size() <= nId) return;
        auto it = ids.find(fields[nId]);
        // Controls whose identifier is negative or not defined in the headers, as labels often
        // are, get no entry.
        if (it == ids.end() || it->second < 0) return;
        const int nID = static_cast<int>(it->second);
        fake::ControlKind kind = fake::ControlKind::Static;
        if (keyword == "PUSHBUTTON" || keyword == "DEFPUSHBUTTON") kind = fake::ControlKind::Button;
        else if (keyword == "EDITTEXT") kind = fake::ControlKind::Edit;
        else if (keyword == "CONTROL" && fields.size() > 3) {
            // CONTROL lists text, identifier, class and style, hence more than three fields. The
            // class keeps its quotes, so the comparisons include them.
            const std::string& cls = fields[2];
            const std::string& style = fields[3];
            if (cls == "\"Edit\"") kind = fake::ControlKind::Edit;
            else if (cls == "\"msctls_updown32\"") kind = fake::ControlKind::Spin;
            else if (cls == "\"Button\"")
                kind = style.find("RADIOBUTTON") != std::string::npos ? fake::ControlKind::Radio
                       : style.find("CHECKBOX") != std::string::npos  ? fake::ControlKind::Check
                                                                      : fake::ControlKind::Button;
        }
        fake::ControlSpec spec{nID, kind};
        // This must come before the push, or back() would be the spin control itself. The buddy is
        // the last control recorded, so one dropped for its identifier is passed over.
        if (kind == fake::ControlKind::Spin && !pControls->empty()) spec.buddy = pControls->back().id;
        pControls->push_back(spec);
    };
    std::string line;
    while (std::getline(rc, line)) {
        std::istringstream ls(line);
        std::string first, second;
        ls >> first >> second;
        // A heading is looked for only outside a body, so control text cannot start a new
        // template.
        if (!bInBody && second == "DIALOG") {
            auto it = ids.find(first);
            pControls = it == ids.end() ? nullptr : &templates[static_cast<UINT>(it->second)];
            // Emptying the list makes a second call replace the controls instead of adding them
            // twice.
            if (pControls) pControls->clear();
            continue;
        }
        if (!pControls) continue;
        if (first == "BEGIN") {
            bInBody = true;
            continue;
        }
        if (!bInBody || first.rfind("//", 0) == 0) continue;
        if (first == "END") {
            // The last statement has no keyword after it, so END has to flush it.
            take();
            statement.clear();
            pControls = nullptr;
            bInBody = false;
            continue;
        }
        // A statement goes on in lines that begin with blanks and no keyword of their own.
        const bool bKeyword = !first.empty() && std::isupper(static_cast<unsigned char>(first[0])) &&
                              first.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
        // A keyword is capitals only. A line starting with BS_AUTORADIOBUTTON or "IDOK,10" has an
        // underscore, comma or digit in its first word and so continues the statement before it.
        if (bKeyword) {
            take();
            statement = line.substr(line.find(first));
        } else {
            statement += " " + line.substr(line.find_first_not_of(" \t"));
        }
    }
}

void PrepareFake(const std::string& strFolder)
{
    // Resetting comes first, because the later steps fill the fresh record.
    fake::Reset();
    LoadProgramStrings();
    DefineProgramDialogs();
    // The fake treats backslashes as separators, so this stands for the executable in that folder.
    fake::Rec().modulePath = strFolder + "\\Korvane.exe";
}

BOOL StartProgramOnFake(std::unique_ptr<CTarnelApp>& pApp, CMainFrame*& pFrame, CTarnelView*& pView)
{
    // The new object is constructed before the assignment destroys any that pApp still held, so
    // two exist for a moment unless pApp was empty.
    pApp = std::make_unique<CTarnelApp>();
    BOOL bStarted = pApp->InitInstance();
    // The casts give null for a missing window or one of another type. Both pointers are set
    // whatever InitInstance returned.
    pFrame = dynamic_cast<CMainFrame*>(pApp->m_pMainWnd);
    pView = pFrame ? dynamic_cast<CTarnelView*>(pFrame->GetActiveView()) : nullptr;
    return bStarted;
}

void CloseProgramOnFake(std::unique_ptr<CTarnelApp>& pApp)
{
    // The window is reached through the application object, so it is closed before that object
    // goes. With an empty pApp the whole call does nothing.
    if (pApp && pApp->m_pMainWnd) fake::Close(static_cast<CFrameWnd*>(pApp->m_pMainWnd));
    pApp.reset();
}

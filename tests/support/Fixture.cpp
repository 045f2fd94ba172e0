// The common ground of the program's native tests (see Fixture.h).
#include "tests/support/Fixture.h"

#include "res/resource.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#ifndef KORVANE_SOURCE_DIR
#error "KORVANE_SOURCE_DIR must name the source tree"
#endif

namespace {

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The numeric values of the #defines in a header.
void ReadDefines(const std::string& path, std::map<std::string, long>& out)
{
    std::istringstream in(Slurp(path));
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string hash, name, value;
        if (!(ls >> hash >> name >> value) || hash != "#define") continue;
        if (value.front() == '(') value = value.substr(1);
        char* end = nullptr;
        long v = std::strtol(value.c_str(), &end, 0);
        if (end != value.c_str()) out[name] = v;
    }
}

// A quoted resource string with its escapes.
std::string Unquote(const std::string& s, size_t& i)
{
    std::string out;
    ++i; // opening quote
    while (i < s.size()) {
        char c = s[i++];
        if (c == '"') {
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
    std::string rc = Slurp(std::string(KORVANE_SOURCE_DIR) + "/res/Korvane.rc");
    size_t at = 0;
    while ((at = rc.find("STRINGTABLE", at)) != std::string::npos) {
        size_t begin = rc.find("BEGIN", at);
        size_t end = rc.find("\nEND", begin);
        if (begin == std::string::npos || end == std::string::npos) break;
        std::istringstream in(rc.substr(begin + 5, end - begin - 5));
        std::string line;
        while (std::getline(in, line)) {
            size_t q = line.find('"');
            if (q == std::string::npos) continue;
            std::istringstream ls(line.substr(0, q));
            std::string name;
            if (!(ls >> name)) continue;
            if (!name.empty() && name.back() == ',') name.pop_back();
            long id;
            char* stop = nullptr;
            id = std::strtol(name.c_str(), &stop, 0);
            if (stop == name.c_str() || *stop) {
                auto it = ids.find(name);
                if (it == ids.end()) continue;
                id = it->second;
            }
            fake::Rec().strings[static_cast<UINT>(id)] = Unquote(line, q);
        }
        at = end;
    }
}

void DefineProgramDialogs()
{
    using fake::ControlKind;
    auto& t = fake::Rec().templates;
    t[IDD_GRIDSETTINGS] = {
        {IDC_GRID_BY_SIZE, ControlKind::Radio},   {IDC_COLUMNS_LABEL, ControlKind::Static},
        {IDC_COLUMNS, ControlKind::Edit},         {IDC_SPIN_COLUMNS, ControlKind::Spin, IDC_COLUMNS},
        {IDC_ROWS_LABEL, ControlKind::Static},    {IDC_ROWS, ControlKind::Edit},
        {IDC_SPIN_ROWS, ControlKind::Spin, IDC_ROWS}, {IDC_THIN_ROADS, ControlKind::Check},
        {IDC_GRID_FROM_FILE, ControlKind::Radio}, {IDC_NODE_FILE, ControlKind::Edit},
        {IDC_BROWSE_NODE_FILE, ControlKind::Button}, {IDOK, ControlKind::Button},
        {IDCANCEL, ControlKind::Button},
    };
    t[IDD_STARTGOAL] = {
        {IDOK, ControlKind::Button},           {IDCANCEL, ControlKind::Button},
        {IDC_PICK_BY_MOUSE, ControlKind::Radio}, {IDC_PICK_FROM_FILE, ControlKind::Radio},
        {IDC_GOAL_FILE, ControlKind::Edit},    {IDC_BROWSE_GOAL_FILE, ControlKind::Button},
    };
    t[IDD_RUNSTATUS] = {
        {IDC_ALGORITHM, ControlKind::Static}, {IDC_GRID_SIZE, ControlKind::Static},
        {IDC_NODES, ControlKind::Static},     {IDC_CARS, ControlKind::Static},
        {IDC_COMPARISONS, ControlKind::Static}, {IDC_AVERAGE, ControlKind::Static},
        {IDC_BEST_GENERATION, ControlKind::Static}, {IDC_BEST_TIME, ControlKind::Static},
        {IDOK, ControlKind::Button},          {IDC_REFRESH, ControlKind::Button},
    };
    t[IDD_ABOUTBOX] = {
        {IDOK, ControlKind::Button},
        {IDC_HOMEPAGE, ControlKind::Button},
    };
}

void ProgramTest::SetUp()
{
    fake::Reset();
    scripted::Reset();
    LoadProgramStrings();
    DefineProgramDialogs();
    char buf[4096];
    m_oldDir = getcwd(buf, sizeof buf) ? buf : ".";
    char tmpl[] = "/tmp/korvane-test-XXXXXX";
    m_dir = mkdtemp(tmpl);
    ASSERT_EQ(0, chdir(m_dir.c_str()));
    // The fake treats backslashes as separators, so this stands for the executable in the working folder.
    fake::Rec().modulePath = m_dir + "\\Korvane.exe";
}

void ProgramTest::TearDown()
{
    if (m_pApp && m_pApp->m_pMainWnd) fake::Close(static_cast<CFrameWnd*>(m_pApp->m_pMainWnd));
    m_pApp.reset();
    if (chdir(m_oldDir.c_str()) != 0) ADD_FAILURE() << "cannot return to " << m_oldDir;
    std::string cmd = "rm -rf '" + m_dir + "'";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << "cannot remove " << m_dir;
}

BOOL ProgramTest::StartProgram()
{
    m_pApp = std::make_unique<CTarnelApp>();
    BOOL ok = m_pApp->InitInstance();
    m_pFrame = dynamic_cast<CMainFrame*>(m_pApp->m_pMainWnd);
    m_pView = m_pFrame ? dynamic_cast<CTarnelView*>(m_pFrame->GetActiveView()) : nullptr;
    return ok;
}

void ProgramTest::WriteFile(const std::string& name, const std::string& bytes) const
{
    std::ofstream out(name, std::ios::binary);
    out << bytes;
}

std::string ProgramTest::ReadFile(const std::string& name) const { return Slurp(name); }

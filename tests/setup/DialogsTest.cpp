// The setup dialogs (defaults, option logic, validation, file pickers), the run status dialog's refresh and
// the About box's home page button, driven on the fake.
#include "tests/setup/SetupFixture.h"

#include "kinds/SolverKinds.h"

#include <ostream>

#include "app/Dialogs.h"
#include "app/HomePage.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using fake::Dialog;

// Gives an empty string when getcwd fails, so a comparison with a real folder then fails instead
// of reading an unset buffer.
std::string CurrentDir()
{
    char buf[4096];
    return getcwd(buf, sizeof buf) ? buf : "";
}

// ---- grid settings ----

const int kGridSizeControls[] = {IDC_COLUMNS_LABEL, IDC_ROWS_LABEL, IDC_COLUMNS,   IDC_ROWS,
                                  IDC_SPIN_COLUMNS,  IDC_SPIN_ROWS,  IDC_THIN_ROADS};
// These controls and the ones in kGridSizeControls are enabled in turn: one group is greyed while
// the other can be used.
const int kGridFileControls[] = {IDC_NODE_FILE, IDC_BROWSE_NODE_FILE};

// Checks both radio buttons and both groups of controls, so a switch that updates just one side is
// noticed. bBySize is compared as a number and must be TRUE or FALSE, not some other nonzero
// value.
void ExpectGridMode(const Dialog& d, BOOL bBySize)
{
    EXPECT_EQ(bBySize, d.Checked(IDC_GRID_BY_SIZE));
    EXPECT_EQ(!bBySize, d.Checked(IDC_GRID_FROM_FILE));
    for (int id : kGridSizeControls) EXPECT_EQ(bBySize, d.Enabled(id)) << "control " << id;
    for (int id : kGridFileControls) EXPECT_EQ(!bBySize, d.Enabled(id)) << "control " << id;
}

// The script passed to OnDialog plays the user while DoModal runs, so it has to be registered
// first. The mode is switched there and back before the final switch to the file, which shows that
// the greying follows the radio button each time and not just once.
TEST_F(SetupTest, GridSettingsOpenWithTheDefaultsAndSwitchModes)
{
    fake::OnDialog(IDD_GRIDSETTINGS, [](Dialog& d) {
        ExpectGridMode(d, TRUE);
        EXPECT_EQ("10", d.Text(IDC_COLUMNS));
        EXPECT_EQ("10", d.Text(IDC_ROWS));
        EXPECT_FALSE(d.Checked(IDC_THIN_ROADS));
        EXPECT_EQ("node.dat", d.Text(IDC_NODE_FILE));
        for (int spin : {IDC_SPIN_COLUMNS, IDC_SPIN_ROWS}) {
            EXPECT_EQ(5, d.SpinLower(spin));
            EXPECT_EQ(20, d.SpinUpper(spin));
            EXPECT_EQ(10, d.SpinPos(spin));
        }
        d.Click(IDC_GRID_FROM_FILE);
        ExpectGridMode(d, FALSE);
        d.Click(IDC_GRID_BY_SIZE);
        ExpectGridMode(d, TRUE);
        // Ends in file mode, the mode not set at opening, so IsGridBySize below proves that the
        // choice was carried out of the dialog. The size fields still come back as 10 × 10 with
        // wide roads.
        d.Click(IDC_GRID_FROM_FILE);
        d.Click(IDOK);
    });
    CGridSettingsDlg dlg;
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_FALSE(dlg.IsGridBySize());
    EXPECT_EQ(10, dlg.m_nColumns);
    EXPECT_EQ(10, dlg.m_nRows);
    EXPECT_EQ(0, dlg.m_bThinRoads);
    EXPECT_EQ("node.dat", dlg.m_strNodeFile.str());
}

// One step up from 20 gives 5, and one step down from 5 gives 20. The number is typed into the
// edit before each step, so the step has to start from the typed text and not from the spin's
// opening position of 10.
TEST_F(SetupTest, GridSizeStepsWrapAtFiveAndTwenty)
{
    fake::OnDialog(IDD_GRIDSETTINGS, [](Dialog& d) {
        d.SetText(IDC_COLUMNS, "20");
        d.Spin(IDC_SPIN_COLUMNS, +1);
        EXPECT_EQ("5", d.Text(IDC_COLUMNS));
        d.SetText(IDC_ROWS, "5");
        d.Spin(IDC_SPIN_ROWS, -1);
        EXPECT_EQ("20", d.Text(IDC_ROWS));
        d.Click(IDC_THIN_ROADS);
        d.Click(IDOK);
    });
    CGridSettingsDlg dlg;
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(dlg.IsGridBySize());
    EXPECT_EQ(5, dlg.m_nColumns);
    EXPECT_EQ(20, dlg.m_nRows);
    EXPECT_EQ(1, dlg.m_bThinRoads);
}

struct SizeCase {
    const char* name;
    int edit;          // the edit typed into
    const char* text;
    bool fileMode;     // switched to the node file after typing
    // True when OK closes the dialog; integerText then has no meaning.
    bool accepted;
    bool integerText;  // refused: the whole-number message, else the range message
};
// GoogleTest finds this function by the type of its argument and prints the case's name in a
// failure, where it would otherwise dump the bytes of the struct.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class GridSizeValidationTest : public SetupTest, public ::testing::WithParamInterface<SizeCase> {};

// Each case types one value, leaves the other edit at its default of 10, and presses OK. A refused
// value must keep the dialog open, put the focus on the edit it was typed into and show one
// message; an accepted one must close the dialog without a message.
TEST_P(GridSizeValidationTest, OkTakesOnlyWholeNumbersFromFiveToTwenty)
{
    const SizeCase& c = GetParam();
    fake::OnDialog(IDD_GRIDSETTINGS, [&c](Dialog& d) {
        d.SetText(c.edit, c.text);
        // The switch comes after the typing, so the bad value sits in an edit that is greyed by
        // the time OK is pressed.
        if (c.fileMode) d.Click(IDC_GRID_FROM_FILE);
        d.Click(IDOK);
        // Asked inside the script, while a refusing dialog is still up: after DoModal the focus
        // could no longer be looked at.
        EXPECT_EQ(c.accepted, d.Ended());
        if (!c.accepted) {
            EXPECT_EQ(c.edit, d.Focus()) << "the offending edit has the focus";
        }
    });
    CGridSettingsDlg dlg;
    int result = dlg.DoModal();
    if (c.accepted) {
        EXPECT_EQ(IDOK, result);
        EXPECT_TRUE(fake::Rec().boxes.empty());
        return;
    }
    EXPECT_EQ(IDCANCEL, result) << "the dialog stayed open until the script left it";
    ASSERT_EQ(1u, fake::Rec().boxes.size());
    // The expected words come from the two text functions, so this checks which message was
    // chosen, and with the limits 5 and 20, without fixing its wording here.
    std::string expected = c.integerText ? AfxIntegerExpectedText().str() : AfxIntegerRangeText(5, 20).str();
    EXPECT_EQ(expected, fake::Rec().boxes[0].text);
}

// The numbers lie on both sides of the limits: 4 is refused and 5 taken, 20 is taken and 21
// refused. The last argument names each test after its case; GoogleTest needs such names to be
// unique and made of letters and digits, so no spaces may be put into them.
INSTANTIATE_TEST_SUITE_P(
    Edits, GridSizeValidationTest,
    ::testing::Values(SizeCase{"ColumnsFour", IDC_COLUMNS, "4", false, false, false},
                      SizeCase{"ColumnsTwentyOne", IDC_COLUMNS, "21", false, false, false},
                      SizeCase{"ColumnsNotANumber", IDC_COLUMNS, "x", false, false, true},
                      SizeCase{"RowsFour", IDC_ROWS, "4", false, false, false},
                      SizeCase{"RowsTwentyOne", IDC_ROWS, "21", false, false, false},
                      SizeCase{"RowsNotANumber", IDC_ROWS, "x", false, false, true},
                      // The greyed edits are checked in file mode too.
                      SizeCase{"FileModeColumnsFour", IDC_COLUMNS, "4", true, false, false},
                      SizeCase{"FileModeRowsTwentyOne", IDC_ROWS, "21", true, false, false},
                      SizeCase{"FileModeRowsNotANumber", IDC_ROWS, "x", true, false, true},
                      SizeCase{"ColumnsFive", IDC_COLUMNS, "5", false, true, false},
                      SizeCase{"RowsTwenty", IDC_ROWS, "20", false, true, false}),
    [](const ::testing::TestParamInfo<SizeCase>& info) { return std::string(info.param.name); });

// ---- the file pickers ----

struct PickerCase {
    const char* name;
    // Decides which dialog class ShowDialog creates and which default file name the test expects,
    // node.dat or goal.dat.
    UINT dialog;
    // The radio button has to be clicked before the browse button, because both dialogs open in
    // the other mode with their file controls greyed.
    int modeRadio, browseButton, fileEdit;
    const char* title;
};
void PrintTo(const PickerCase& c, std::ostream* os) { *os << c.name; }

class FilePickerTest : public SetupTest, public ::testing::WithParamInterface<PickerCase> {
protected:
    // The base class goes first, since both folders are made inside m_dir. mkdir fails on a folder
    // that already exists, so m_dir must be fresh for each test; a failed assertion here keeps the
    // test body from running.
    void SetUp() override
    {
        SetupTest::SetUp();
        m_other = m_dir + "/elsewhere";
        ASSERT_EQ(0, mkdir(m_other.c_str(), 0700));
        m_started = m_dir + "/started-here";
        ASSERT_EQ(0, mkdir(m_started.c_str(), 0700));
    }
    // Runs the dialog of the current case against the script registered before the call. The
    // dialog object and its result are dropped, so whatever a test wants to check has to be copied
    // out by the script.
    void ShowDialog() const
    {
        if (GetParam().dialog == IDD_GRIDSETTINGS) {
            CGridSettingsDlg dlg;
            dlg.DoModal();
        } else {
            CStartGoalDlg dlg;
            dlg.DoModal();
        }
    }
    std::string m_other;    // where the user browses to
    std::string m_started;  // a folder other than the program's that the program may be started from
};

// node.dat and goal.dat are written to the current folder and the solvers run there: after the picker it
// is the folder it was before, the program's own when the program was started there.
TEST_P(FilePickerTest, PickerStartsInTheProgramFolderAndReturnsToTheFolderBefore)
{
    const PickerCase& c = GetParam();
    const std::string picked = m_other + "/mine.dat";
    // The first pass starts in the program's own folder, the second in another one. Only the
    // second can tell a return to the folder before from a plain return to the program's folder.
    for (const std::string& before : {m_dir, m_started}) {
        SCOPED_TRACE("started in " + before);
        // Without this the second pass would also count the two file dialogs of the first.
        fake::ClearLog();
        // Browse elsewhere and cancel, then browse elsewhere and pick.
        fake::AnswerFileDialog({false, "", m_other});
        // The answers are used in the order they were given: the first click on browse is
        // cancelled, the second picks a file. Both leave the picker in m_other, so the current
        // folder would change if nobody put it back.
        fake::AnswerFileDialog({true, picked, m_other});
        std::vector<std::string> dirsAfter;
        std::vector<std::string> editAfter;
        fake::OnDialog(c.dialog, [&](Dialog& d) {
            d.Click(c.modeRadio);
            d.Click(c.browseButton);
            dirsAfter.push_back(CurrentDir());
            editAfter.push_back(d.Text(c.fileEdit));
            d.Click(c.browseButton);
            dirsAfter.push_back(CurrentDir());
            editAfter.push_back(d.Text(c.fileEdit));
        });
        // The folder is changed just before the dialog is shown, because it is the current folder
        // at the time of the picker that must be restored.
        ASSERT_EQ(0, chdir(before.c_str()));
        ShowDialog();
        // Guards the indexing below: if the script did not get through both clicks, the test stops
        // here.
        ASSERT_EQ(2u, dirsAfter.size());
        EXPECT_EQ(before, dirsAfter[0]) << "cancelled after browsing elsewhere";
        EXPECT_EQ(before, dirsAfter[1]) << "picked in another folder";
        std::string defaultName = c.dialog == IDD_GRIDSETTINGS ? "node.dat" : "goal.dat";
        EXPECT_EQ(defaultName, editAfter[0]) << "a cancelled picker leaves the edit";
        EXPECT_EQ(picked, editAfter[1]);

        ASSERT_EQ(2u, fake::Rec().fileDialogs.size());
        for (const fake::FileDialogCall& call : fake::Rec().fileDialogs) {
            EXPECT_TRUE(call.open);
            EXPECT_EQ("dat", call.defExt);
            EXPECT_EQ("*.dat", call.fileName);
            EXPECT_EQ("Data(*.dat)|*.dat|All(*.*)|*.*||", call.filter);
            EXPECT_EQ(static_cast<DWORD>(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT), call.flags);
            EXPECT_EQ(c.title, call.title);
            EXPECT_EQ(m_dir + "\\", call.initialDir) << "the program's folder, wherever it was started";
        }
    }
    // The current folder belongs to the whole process, and the last pass ends in m_started; the
    // test goes back so that what runs next does not begin there.
    ASSERT_EQ(0, chdir(m_dir.c_str()));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, FilePickerTest,
                         ::testing::Values(PickerCase{"NodeFile", IDD_GRIDSETTINGS, IDC_GRID_FROM_FILE,
                                                      IDC_BROWSE_NODE_FILE, IDC_NODE_FILE,
                                                      "ノード情報ファイルを指定してください"},
                                           PickerCase{"GoalFile", IDD_STARTGOAL, IDC_PICK_FROM_FILE,
                                                      IDC_BROWSE_GOAL_FILE, IDC_GOAL_FILE,
                                                      "ｽﾀｰﾄｺﾞｰﾙ地点情報ファイルを指定"}),
                         [](const ::testing::TestParamInfo<PickerCase>& info) { return std::string(info.param.name); });

// A program folder too long for the system's picker: the picker gets no initial folder and opens all
// the same; the current folder still goes back to the one it was before.
TEST_P(FilePickerTest, APickerOpensWithoutAFolderTooLongForIt)
{
    // What counts is the length of the whole folder in UTF-16 units, with its drive and its
    // closing backslash. The drive part "C:\" has 3 units, so 250 letters make 3 + 250 + 1 = 254,
    // which is still given, and 251 letters make 255, which is not. The 200 kana make 204 units
    // but 604 bytes, so a count in bytes would wrongly drop that folder.
    const PickerCase& c = GetParam();
    struct Case {
        const char* name;
        std::string folder;
        // Whether the picker is told the folder; if not, its initial folder must be empty, not a
        // shortened path.
        bool bGiven;
    };
    const std::string kana = "ノ";  // one UTF-16 unit, three bytes of UTF-8
    const Case cases[] = {
        {"short", "C:\\Korvane\\", true},
        {"longest taken", "C:\\" + std::string(250, 'a') + "\\", true},
        {"one too long", "C:\\" + std::string(251, 'a') + "\\", false},
        {"far too long", "C:\\" + std::string(400, 'a') + "\\", false},
        {"Japanese, counted in UTF-16", "C:\\" + [&] { std::string s; for (int i = 0; i < 200; ++i) s += kana; return s; }() + "\\", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        fake::ClearLog();
        // The folder is put straight into the application and need not exist on disk: the test
        // looks at what the picker is given, not at what it finds there.
        m_pApp->m_strAppDir = k.folder;
        fake::AnswerFileDialog({true, m_other + "/mine.dat", ""});
        std::string edit;
        fake::OnDialog(c.dialog, [&](Dialog& d) {
            d.Click(c.modeRadio);
            d.Click(c.browseButton);
            edit = d.Text(c.fileEdit);
        });
        ShowDialog();
        ASSERT_EQ(1u, fake::Rec().fileDialogs.size());
        EXPECT_EQ(k.bGiven ? k.folder : std::string(), fake::Rec().fileDialogs[0].initialDir);
        EXPECT_EQ(m_other + "/mine.dat", edit) << "the picker returns as usual";
        // Makes sure there is a last entry before back() is called on the list.
        ASSERT_FALSE(fake::Rec().chdirs.empty());
        // Whatever folder the picker was given, the last recorded change of folder must lead to
        // m_dir, the one in use before the dialog.
        EXPECT_EQ(m_dir, fake::Rec().chdirs.back());
    }
}

// The edits are moved away from their defaults first, since otherwise a reset could not be seen.
// Picking a file turns 15 × 15 with thin roads back into 10 × 10 with wide ones, and the OK after
// it still returns the picked path in file mode.
TEST_F(SetupTest, PickingANodeFilePutsTheSizeEditsBack)
{
    fake::AnswerFileDialog({true, m_dir + "/grid.dat", ""});
    fake::OnDialog(IDD_GRIDSETTINGS, [](Dialog& d) {
        d.SetText(IDC_COLUMNS, "15");
        d.SetText(IDC_ROWS, "15");
        d.Click(IDC_THIN_ROADS);
        d.Click(IDC_GRID_FROM_FILE);
        d.Click(IDC_BROWSE_NODE_FILE);
        EXPECT_EQ("10", d.Text(IDC_COLUMNS));
        EXPECT_EQ("10", d.Text(IDC_ROWS));
        EXPECT_FALSE(d.Checked(IDC_THIN_ROADS));
        d.Click(IDOK);
    });
    CGridSettingsDlg dlg;
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(m_dir + "/grid.dat", dlg.m_strNodeFile.str());
    EXPECT_FALSE(dlg.IsGridBySize());
}

// ---- start/goal settings ----

TEST_F(SetupTest, StartGoalSettingsOpenWithMousePickingAndSwitchModes)
{
    // The name is typed after switching to file mode, where the edit is enabled. It contains a
    // space, so a dialog that cut it at the blank would fail below.
    fake::OnDialog(IDD_STARTGOAL, [](Dialog& d) {
        EXPECT_TRUE(d.Checked(IDC_PICK_BY_MOUSE));
        EXPECT_FALSE(d.Checked(IDC_PICK_FROM_FILE));
        EXPECT_EQ("goal.dat", d.Text(IDC_GOAL_FILE));
        EXPECT_FALSE(d.Enabled(IDC_GOAL_FILE));
        EXPECT_FALSE(d.Enabled(IDC_BROWSE_GOAL_FILE));
        d.Click(IDC_PICK_FROM_FILE);
        EXPECT_FALSE(d.Checked(IDC_PICK_BY_MOUSE));
        EXPECT_TRUE(d.Enabled(IDC_GOAL_FILE));
        EXPECT_TRUE(d.Enabled(IDC_BROWSE_GOAL_FILE));
        d.SetText(IDC_GOAL_FILE, "cars 1.dat");
        d.Click(IDOK);
    });
    CStartGoalDlg dlg;
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_FALSE(dlg.IsPickByMouse());
    EXPECT_EQ("cars 1.dat", dlg.m_strGoalFile.str()) << "a typed name comes back as typed";

    // A second dialog object starts from the defaults again. Going to the file and back must leave
    // mouse picking as the result, with the file edit greyed once more.
    fake::OnDialog(IDD_STARTGOAL, [](Dialog& d) {
        d.Click(IDC_PICK_FROM_FILE);
        d.Click(IDC_PICK_BY_MOUSE);
        EXPECT_FALSE(d.Enabled(IDC_GOAL_FILE));
        d.Click(IDOK);
    });
    CStartGoalDlg again;
    ASSERT_EQ(IDOK, again.DoModal());
    EXPECT_TRUE(again.IsPickByMouse());
}

// ---- run status ----

struct StatusTitleCase {
    const char* name;
    // Set as the main window's title before the dialog opens; the dialog works out the algorithm
    // from it.
    const char* title;
    // The text expected in the dialog, empty when the title names no algorithm.
    const char* algorithm;
};
void PrintTo(const StatusTitleCase& c, std::ostream* os) { *os << c.name; }

class RunStatusTitleTest : public SetupTest, public ::testing::WithParamInterface<StatusTitleCase> {};

TEST_P(RunStatusTitleTest, AlgorithmComesFromTheTitle)
{
    // The title has to be in place before DoModal, because the dialog fills its texts when it
    // opens and keeps them until a refresh.
    m_pFrame->SetWindowText(GetParam().title);
    std::string shown;
    fake::OnDialog(IDD_RUNSTATUS, [&](Dialog& d) { shown = d.Text(IDC_ALGORITHM); });
    CRunStatusDlg dlg;
    dlg.DoModal();
    EXPECT_EQ(GetParam().algorithm, shown);
}

// The last case has both words with タブーサーチ in front, and 人工生命 is still expected: the order in
// which the words are tried decides, not their place in the title.
INSTANTIATE_TEST_SUITE_P(Titles, RunStatusTitleTest,
                         ::testing::Values(StatusTitleCase{"Idle", "Korvane", ""},
                                           StatusTitleCase{"ArtificialLifeBest", "人工生命 最良解 40世代", "人工生命"},
                                           StatusTitleCase{"TabuSearch", "タブーサーチ 12世代", "タブーサーチ"},
                                           StatusTitleCase{"BothWordsArtificialLifeFirst", "タブーサーチ 人工生命",
                                                           "人工生命"}),
                         [](const ::testing::TestParamInfo<StatusTitleCase>& info) {
                             return std::string(info.param.name);
                         });

// Every kind's run is named by its word, in a generation's title and in the best solution's alike.
TEST_F(SetupTest, RunStatusNamesTheAlgorithmOfEveryKind)
{
    // Goes through the table of kinds itself, so a kind added there is tested without a change
    // here. One whose word the dialog does not know would show up as a wrong text.
    for (int k = 0; k < kSolverKindCount; ++k) {
        const std::string strWord = kSolverKinds[k].pszWord;
        for (const std::string& strTitle : {strWord + " 12 世代目", strWord + " 最良解 40世代"}) {
            m_pFrame->SetWindowText(strTitle.c_str());
            std::string shown;
            fake::OnDialog(IDD_RUNSTATUS, [&](Dialog& d) { shown = d.Text(IDC_ALGORITHM); });
            CRunStatusDlg dlg;
            dlg.DoModal();
            EXPECT_EQ(strWord, shown) << strTitle;
        }
    }
}

TEST_F(SetupTest, RunStatusShowsTheSnapshotAndRefreshesOnRequest)
{
    // The grid gives the expected 12 × 8 = 96 nodes, and two cars are filled in. The state of the
    // run is written straight into the fields; no solver is started.
    LoadFullGrid(12, 8);
    m_pApp->m_cars[0] = {1, 96};
    m_pApp->m_cars[1] = {5, 6};
    m_pApp->m_nComparisons = 3;
    m_pApp->m_nAverageTotal = 517;
    m_pApp->m_nBestGeneration = 40;
    m_pApp->m_nShortestTotal = 480;
    m_pView->m_bRunning = 1;
    m_pFrame->SetWindowText("人工生命");
    // The order of these controls is the order of the expected texts below, so the two have to be
    // changed together.
    const int ids[] = {IDC_ALGORITHM, IDC_GRID_SIZE,   IDC_NODES,           IDC_CARS,
                       IDC_COMPARISONS, IDC_AVERAGE, IDC_BEST_GENERATION, IDC_BEST_TIME};
    std::vector<std::string> opened, beforeRefresh, afterRefresh;
    CTarnelApp* pApp = m_pApp.get();
    fake::OnDialog(IDD_RUNSTATUS, [&](Dialog& d) {
        for (int id : ids) opened.push_back(d.Text(id));
        // The values change while the dialog is open. The grid is left alone, so its two texts
        // must come out of the refresh as they were, while a third car turns 2 台 into 3 台.
        pApp->m_nComparisons = 4;
        pApp->m_nAverageTotal = 505;
        pApp->m_nBestGeneration = 55;
        pApp->m_nShortestTotal = 470;
        pApp->m_cars[2] = {7, 8};
        pApp->m_pMainWnd->SetWindowText("タブーサーチ");
        for (int id : ids) beforeRefresh.push_back(d.Text(id));
        d.Click(IDC_REFRESH);
        for (int id : ids) afterRefresh.push_back(d.Text(id));
    });
    // Opened through the menu command and not by a dialog object, so the path from the command to
    // this dialog is tested as well.
    EXPECT_EQ(CommandResult::Done, fake::Command(m_pFrame, ID_RESULT_STATUS));
    EXPECT_EQ((std::vector<UINT>{IDD_RUNSTATUS}), fake::Rec().dialogsShown);
    std::vector<std::string> first = {"人工生命", "12 × 8", "96", "2 台", "3 回", "517 時間", "40 世代", "480 時間"};
    EXPECT_EQ(first, opened);
    EXPECT_EQ(first, beforeRefresh) << "the texts stay a snapshot until the refresh";
    EXPECT_EQ((std::vector<std::string>{"タブーサーチ", "12 × 8", "96", "3 台", "4 回", "505 時間", "55 世代",
                                        "470 時間"}),
              afterRefresh);
}

// ---- About ----

TEST_F(SetupTest, AboutShowsTheHomePageOnItsButton)
{
    // The address is expected with one space in front of it, as part of the button's text.
    std::string button;
    fake::OnDialog(IDD_ABOUTBOX, [&](Dialog& d) { button = d.Text(IDC_HOMEPAGE); });
    EXPECT_EQ(CommandResult::Done, fake::Command(m_pFrame, ID_APP_ABOUT));
    EXPECT_EQ(std::string(" ") + HOME_PAGE_ADDRESS, button);
}

struct ShellCase {
    // What the fake shell returns for the call that opens the address.
    intptr_t result;
    // Whether the user must be told; by the shell's convention a result above 32 means success.
    bool refused;
};
void PrintTo(const ShellCase& c, std::ostream* os) { *os << "result " << c.result; }

// The message when the home page cannot be opened: the address on a line of its own after the words.
void ExpectHomePageUnopened(const fake::MessageBoxCall& box)
{
    EXPECT_EQ(std::string("ホームページが開けません\n") + HOME_PAGE_ADDRESS, box.text);
    EXPECT_EQ("Korvane", box.caption);
    EXPECT_EQ(static_cast<UINT>(MB_OK), box.type);
}

class HomePageTest : public SetupTest, public ::testing::WithParamInterface<ShellCase> {};

TEST_P(HomePageTest, ShellResultOfThirtyTwoOrLessIsReported)
{
    // Queued before the dialog is shown, so that the click in the script gets it.
    fake::Rec().shellResults.push_back(GetParam().result);
    CDialog* pShown = nullptr;
    bool stillOpen = false;
    fake::OnDialog(IDD_ABOUTBOX, [&](Dialog& d) {
        pShown = d.Object();
        d.Click(IDC_HOMEPAGE);
        // Noted inside the script, because the dialog is over once DoModal has returned.
        stillOpen = !d.Ended();
    });
    CAboutDlg dlg;
    dlg.DoModal();
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(1u, fake::Rec().shellCalls.size());
    const fake::ShellCall& call = fake::Rec().shellCalls[0];
    // The About box itself must own the shell call. The pointer was taken while the script ran and
    // is just compared here, with dlg still in scope.
    EXPECT_EQ(pShown, call.owner);
    EXPECT_EQ("open", call.verb);
    EXPECT_EQ(HOME_PAGE_ADDRESS, call.file);
    EXPECT_EQ("", call.parameters);
    EXPECT_EQ("", call.directory);
    EXPECT_EQ(SW_SHOW, call.show);
    // The script fires no timer, so an accepted result is judged here by the shell's answer alone.
    // What the started program does afterwards is left to the tests of the watch below.
    if (!GetParam().refused) {
        EXPECT_TRUE(fake::Rec().boxes.empty());
        return;
    }
    ASSERT_EQ(1u, fake::Rec().boxes.size());
    ExpectHomePageUnopened(fake::Rec().boxes[0]);
    EXPECT_TRUE(fake::Rec().processes.empty()) << "a shell that refused started nothing to watch";
}

// The shell says it started the address's program, and what that program does in the first seconds
// decides: one that ends with a failure (Wine's winebrowser, when it finds no browser) opened nothing,
// and the user is given the address; one that ends well or runs on (a browser) opened the page. The
// watch ends either way, its handle given back and its timer taken back; the About box stays open.
TEST_F(SetupTest, AboutWatchesTheProgramTheShellStartedForTheHomePage)
{
    struct Case {
        const char* pszName;
        DWORD dwLater;    // milliseconds after the click at which the program has ended
        DWORD dwExitCode;
        // Whether the user gets the message with the address; in these cases that goes with an
        // exit code other than 0.
        bool bTold;
    };
    const Case cases[] = {
        {"EndsAtOnceWithAFailure", 100, 1, true},
        {"EndsWithAFailureJustWithinTheWatch", 9900, 2, true},
        {"EndsAtOnceWell", 100, 0, false},
        {"EndsWellLater", 4000, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        fake::ClearLog();
        fake::Rec().processes.clear();
        // The clock starts at 5000 and not at 0, so the watch has to count from the click: a
        // program that ends 9900 ms later does so at 14900.
        fake::Rec().tickCount = 5000;
        size_t nBoxesWhileWatching = 0;
        // The flags start with the opposite of what is expected after the dialog, so a script that
        // never ran or broke off early makes the test fail.
        bool bArmedAtTheClick = false, bArmedAfter = true, bStillOpen = false;
        fake::OnDialog(IDD_ABOUTBOX, [&](Dialog& d) {
            d.Click(IDC_HOMEPAGE);
            bArmedAtTheClick = fake::Rec().armedTimers.size() == 1;
            // Leaves only the script when it fails, not the whole test; it keeps back() from being
            // called on an empty list.
            ASSERT_EQ(1u, fake::Rec().processes.size());
            fake::FakeProcess& opener = fake::Rec().processes.back();
            // Looked at while it runs, up to the moment it ends: nothing is said.
            for (DWORD dwAt = 100; dwAt < c.dwLater; dwAt += 100) {
                // Moves the clock on by 100 ms and lets the watch look. With an end at 4000 this
                // happens 39 times, up to 3900; with an end at 100 it does not happen at all.
                fake::Rec().tickCount = 5000 + dwAt;
                fake::FireArmedTimer(d.Object());
            }
            nBoxesWhileWatching = fake::Rec().boxes.size();
            // The end and the exit code are both set before the timer fires, so the next look
            // finds a finished program with its code.
            opener.running = false;
            opener.exitCode = c.dwExitCode;
            fake::Rec().tickCount = 5000 + c.dwLater;
            fake::FireArmedTimer(d.Object());
            // Read before the dialog closes, so it shows that the end of the program took the
            // timer back and not the closing of the box.
            bArmedAfter = !fake::Rec().armedTimers.empty();
            EXPECT_TRUE(opener.closed);
            bStillOpen = !d.Ended();
        });
        CAboutDlg dlg;
        dlg.DoModal();
        EXPECT_TRUE(bArmedAtTheClick);
        EXPECT_EQ(0u, nBoxesWhileWatching);
        EXPECT_FALSE(bArmedAfter);
        EXPECT_TRUE(bStillOpen);
        // Just one message is allowed however often the timer fired; its words are checked only
        // when it is due.
        ASSERT_EQ(c.bTold ? 1u : 0u, fake::Rec().boxes.size());
        if (c.bTold) ExpectHomePageUnopened(fake::Rec().boxes[0]);
    }
}

// A browser that runs on past the watch opened the page; a shell that gives no handle said all it knows
// in its result; an About box closed during the watch ends it. None of them says anything.
TEST_F(SetupTest, AboutEndsItsWatchWithoutAWord)
{
    struct Case {
        const char* pszName;
        bool bNoHandle;
        bool bClosedAtOnce;
    };
    for (const Case& c : {Case{"RunsOnPastTheWatch", false, false}, Case{"NoHandle", true, false},
                          Case{"ClosedDuringTheWatch", false, true}}) {
        SCOPED_TRACE(c.pszName);
        fake::ClearLog();
        fake::Rec().processes.clear();
        // Written on each pass, so the missing handle of the second case does not carry over into
        // the third.
        fake::Rec().shellGivesNoProcess = c.bNoHandle;
        fake::OnDialog(IDD_ABOUTBOX, [&](Dialog& d) {
            d.Click(IDC_HOMEPAGE);
            // Without a process handle there is nothing to watch, so no timer may be armed either.
            ASSERT_EQ(c.bNoHandle ? 0u : 1u, fake::Rec().armedTimers.size());
            // The identifier is kept now, because the timer is gone from the list once the watch
            // has ended and a late message is still to be sent with it.
            const UINT nTimer = c.bNoHandle ? 0 : fake::Rec().armedTimers.begin()->first;
            // Leaves the program running and the watch unfinished; the checks after DoModal then
            // show that closing the box gave back both the timer and the handle.
            if (c.bClosedAtOnce) {
                d.Click(IDOK);
                return;
            }
            // The program is still running at each look. Once the watch has given up, the
            // remaining calls find no armed timer and do nothing.
            for (DWORD dwAt = 100; dwAt <= 10000; dwAt += 100) {
                fake::Rec().tickCount = dwAt;
                fake::FireArmedTimer(d.Object());
            }
            EXPECT_TRUE(fake::Rec().armedTimers.empty());
            // Its end after the watch is no longer looked at, even if a timer message was still queued.
            if (!c.bNoHandle) {
                // An exit code of 1 would bring the message during the watch. FireTimer delivers
                // the message although the timer is no longer armed, so the dialog itself has to
                // ignore it.
                fake::Rec().processes.back().exitCode = 1;
                fake::Rec().processes.back().running = false;
                fake::FireTimer(d.Object(), nTimer);
            }
        });
        CAboutDlg dlg;
        dlg.DoModal();
        EXPECT_TRUE(fake::Rec().boxes.empty());
        EXPECT_TRUE(fake::Rec().armedTimers.empty());
        // Giving back the handle and ending the program are two things: the first must have
        // happened in both cases with a process, the second in neither.
        if (!c.bNoHandle) {
            ASSERT_EQ(1u, fake::Rec().processes.size());
            EXPECT_TRUE(fake::Rec().processes.back().closed);
            EXPECT_EQ(0, fake::Rec().processes.back().terminations) << "the browser is left alone";
        }
    }
}

// 32 is the last result that is reported and 33 the first that is not. The tests are named after
// the number, for example Result32.
INSTANTIATE_TEST_SUITE_P(Results, HomePageTest,
                         ::testing::Values(ShellCase{0, true}, ShellCase{2, true}, ShellCase{32, true},
                                           ShellCase{33, false}, ShellCase{42, false}),
                         [](const ::testing::TestParamInfo<ShellCase>& info) {
                             return "Result" + std::to_string(info.param.result);
                         });

} // namespace

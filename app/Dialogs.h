// The program's four dialogs: grid settings and start/goal settings (the problem setup commands ask
// them), run status and About (the application's commands open them).
#ifndef APP_DIALOGS_H
#define APP_DIALOGS_H

#include "platform/Dialog.h"

class CTarnelApp;

// Template 131: a full grid of a given size (optionally thinned with the mouse afterwards), or a node file.
class CGridSettingsDlg : public CDialog {
public:
    explicit CGridSettingsDlg(CWnd* pParent = nullptr);

    BOOL IsGridBySize() const { return m_bGridBySize; }
    void SetGridBySize(BOOL bBySize);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(UINT nID) override;
    void OnGridBySize();
    void OnGridFromFile();
    void OnBrowseNodeFile();

    CSpinButtonCtrl m_spinColumns;
    CSpinButtonCtrl m_spinRows;
    CString m_strNodeFile;
    int m_nColumns = 0;
    int m_nRows = 0;
    BOOL m_bThinRoads = 0;
    BOOL m_bGridBySize = 0;
    CTarnelApp* m_pApp = nullptr;
};

// Template 130: start and goal nodes picked with the mouse, or a start/goal file.
class CStartGoalDlg : public CDialog {
public:
    explicit CStartGoalDlg(CWnd* pParent = nullptr);

    BOOL IsPickByMouse() const { return m_bPickByMouse; }
    void SetPickByMouse(BOOL bByMouse);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(UINT nID) override;
    void OnPickByMouse();
    void OnPickFromFile();
    void OnBrowseGoalFile();

    CString m_strGoalFile;
    BOOL m_bPickByMouse = 0;
    CTarnelApp* m_pApp = nullptr;
};

// Template 135: a snapshot of the problem and the solver's statistics, refreshed on request.
class CRunStatusDlg : public CDialog {
public:
    explicit CRunStatusDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(UINT nID) override;
    void OnRefresh();

    CString m_strAlgorithm;
    CString m_strGridSize;
    CString m_strNodes;
    CString m_strCars;
    CString m_strComparisons;
    CString m_strAverage;
    CString m_strBestGeneration;
    CString m_strBestTime;
};

// Template 100: versions and credits, and a button that opens the home page. When the page cannot be
// opened, a message gives its address for the user to open by hand.
class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(UINT nID) override;
    void OnTimer(UINT nIDEvent) override;
    void OnDestroy() override;
    void OnHomePage();

private:
    void StopWatchingOpener();
    void TellHomePageUnopened();

    // The program that the shell started for the address, watched for a while after the click.
    void* m_hOpener = nullptr;
    DWORD m_dwOpenedAt = 0;
};

#endif

// The application object: the problem every part reads, the run statistics that the route exchange
// writes, the overlay switch and the program's directory.
#ifndef APP_TARNELAPP_H
#define APP_TARNELAPP_H

#include "model/Problem.h"
#include "platform/Window.h"

class CTarnelApp : public CWinApp, public CProblem {
public:
    CTarnelApp();

    BOOL InitInstance() override;
    BOOL OnCommand(UINT nID) override;
    BOOL OnUpdateCommand(CCmdUI* pCmdUI) override;

    void OnAppAbout();
    void OnViewShowInfo();
    void OnUpdateViewShowInfo(CCmdUI* pCmdUI);
    void OnResultStatus();

    // Run statistics, written by the route exchange.
    int m_nComparisons = 0;
    int m_nAverageTotal = 0;
    int m_nShortestTotal = 0;
    int m_nBestGeneration = 0;
    // m_nColumns, m_nRows and the car table m_cars come from CProblem.
    BOOL m_bShowInfo = 0;
    CString m_strAppDir; // the executable's directory, ending in a backslash
};

// The directory part of an executable's full path, up to and including the last backslash; empty when
// the path has none.
CString DirectoryOfPath(const CString& strPath);

#endif

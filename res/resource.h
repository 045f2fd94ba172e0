// Resource, control and command identifiers of Korvane. Plain #defines only: windres reads this file too.
#ifndef RES_RESOURCE_H
#define RES_RESOURCE_H

// Resources. IDR_MAINFRAME numbers the menu, the accelerators, the icon and the document string alike.
#define IDR_MAINFRAME 128
#define IDB_CARS 132
#define IDB_MARKS 134
#define IDB_BANNER 139

#define IDD_ABOUTBOX 100
#define IDD_STARTGOAL 130
#define IDD_GRIDSETTINGS 131
#define IDD_RUNSTATUS 135

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// Start/goal settings dialog.
#define IDC_PICK_BY_MOUSE 1000
#define IDC_PICK_FROM_FILE 1001
#define IDC_GOAL_FILE 1002
#define IDC_BROWSE_GOAL_FILE 1003

// Grid settings dialog.
#define IDC_GRID_BY_SIZE 1004
#define IDC_COLUMNS_LABEL 1005
#define IDC_COLUMNS 1006
#define IDC_ROWS 1008
#define IDC_SPIN_COLUMNS 1010
#define IDC_SPIN_ROWS 1011
#define IDC_ROWS_LABEL 1012
#define IDC_GRID_FROM_FILE 1013
#define IDC_NODE_FILE 1014
#define IDC_BROWSE_NODE_FILE 1015
#define IDC_THIN_ROADS 1016

// Run status dialog.
#define IDC_BEST_GENERATION 1018
#define IDC_BEST_TIME 1019
#define IDC_ALGORITHM 1020
#define IDC_GRID_SIZE 1021
#define IDC_CARS 1022
#define IDC_AVERAGE 1023
#define IDC_COMPARISONS 1024
#define IDC_NODES 1025
#define IDC_REFRESH 1026

// About box.
#define IDC_HOMEPAGE 1028

// Commands.
#define ID_INTERVAL_5 32771
#define ID_INTERVAL_50 32774
#define ID_PROBLEM_NEW 32776
#define ID_PROBLEM_STARTGOAL 32778
#define ID_RUN_ARTIFICIAL_LIFE 32779
#define ID_RUN_TABU_SEARCH 32780
#define ID_RUN_STOP 32781
#define ID_RESULT_STATUS 32783
#define ID_RESULT_BEST 32784
#define ID_VIEW_SHOWINFO 32785
#define ID_INTERVAL_100 32788
#define ID_INTERVAL_500 32789
// The test kind's run command (kinds/SolverKinds.def): only the native test build has the kind, and no
// menu has the item.
#define ID_RUN_SAMPLER 32790

#endif

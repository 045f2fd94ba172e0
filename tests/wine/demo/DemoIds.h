// Resource and command numbers of the window layer's demo program. Plain #defines: windres reads it too.
#ifndef TESTS_WINE_DEMO_DEMOIDS_H
#define TESTS_WINE_DEMO_DEMOIDS_H

#define IDR_DEMO 128
#define IDB_DEMO 130
#define IDB_ROWS 131
#define IDD_DEMO 140

#define IDC_NAME 1001
#define IDC_COUNT 1002
#define IDC_SPIN 1003
#define IDC_FLAG 1004
#define IDC_RADIO_A 1005
#define IDC_RADIO_B 1006
#define IDC_HELLO 1007
#define IDC_SELFCHECK 1008

#define ID_DEMO_BOX 32801
#define ID_DEMO_DIALOG 32802
#define ID_DEMO_OPEN 32803
#define ID_DEMO_FILEERROR 32804
#define ID_DEMO_TIMER 32805
#define ID_DEMO_NEVER 32806
#define ID_DEMO_WAIT 32807
#define ID_DEMO_PATH 32808
#define ID_DEMO_PARTS 32809

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

#endif

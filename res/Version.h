// The versions of the release and of its programs, written here and nowhere else: the version resources
// of Korvane.exe, Evarin.exe, Dorvik.exe and Pelcan.dll, the About box and scripts/package.sh read them.
// Plain #defines only, for the resource compiler; each as its four numbers and as its text.
#ifndef RES_VERSION_H
#define RES_VERSION_H

// The release: Korvane.exe, and the product version of every binary of it.
#define KORVANE_VERSION 1,3,4,0
#define KORVANE_VERSION_TEXT "1.34"

// The route exchange library, Pelcan.dll: its file version, which the About box names.
#define PELCAN_VERSION 1,1,8,0
#define PELCAN_VERSION_TEXT "1.18"

// The solvers.
#define EVARIN_VERSION 2,0,2,0
#define EVARIN_VERSION_TEXT "2.02"
#define DORVIK_VERSION 2,0,0,0
#define DORVIK_VERSION_TEXT "2.00"

#endif

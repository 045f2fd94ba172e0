// The program on the recording fake, started as the real program starts: for the tests, the frame
// benchmark and the fuzz targets alike. The fake made fresh takes the program's strings and the controls
// of its dialog templates from the resource script.
#ifndef TESTS_SUPPORT_PROGRAMONFAKE_H
#define TESTS_SUPPORT_PROGRAMONFAKE_H

#include "base/Types.h"

#include <memory>
#include <string>

class CMainFrame;
class CTarnelApp;
class CTarnelView;

// A fresh fake with the program's strings and dialogs, the executable standing in strFolder.
void PrepareFake(const std::string& strFolder);
// Runs InitInstance on a new application object; pFrame and pView are what it made (or null).
BOOL StartProgramOnFake(std::unique_ptr<CTarnelApp>& pApp, CMainFrame*& pFrame, CTarnelView*& pView);
// Closes the main window as the user would, and lets the application object go.
void CloseProgramOnFake(std::unique_ptr<CTarnelApp>& pApp);

// Fills the fake's string table from the resource script, so that titles, prompts and captions are the
// program's own.
void LoadProgramStrings();
// Describes the controls of the dialog templates to the fake.
void DefineProgramDialogs();

#endif

// The common ground of the program's native tests: a fresh recording fake with the program's strings and
// dialog templates, a fresh scripted exchange, and a temporary working folder (node.dat and goal.dat are
// written to the current folder). StartProgram runs the start-up as the real program does.
#ifndef TESTS_SUPPORT_FIXTURE_H
#define TESTS_SUPPORT_FIXTURE_H

#include "app/MainFrame.h"
#include "app/TarnelApp.h"
#include "platform/fake/Fake.h"
#include "tests/support/ProgramOnFake.h"
#include "tests/support/ScriptedExchange.h"
#include "tests/support/TempFolder.h"
#include "view/TarnelView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs InitInstance on a new application object; the frame and the view are then in m_pFrame, m_pView.
    BOOL StartProgram();
    // Writes a file into the working folder (bytes as given, no line-end translation).
    void WriteFile(const std::string& name, const std::string& bytes) const;
    std::string ReadFile(const std::string& name) const;

    CTempFolder m_folder;
    std::string m_dir;                 // the working folder, also the fake executable's folder
    std::unique_ptr<CTarnelApp> m_pApp;
    CMainFrame* m_pFrame = nullptr;
    CTarnelView* m_pView = nullptr;
};

#endif

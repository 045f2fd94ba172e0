// The common ground of the program's native tests (see Fixture.h).
#include "tests/support/Fixture.h"

#include "tests/support/TempFolder.h"

void ProgramTest::SetUp()
{
    scripted::Reset();
    ASSERT_TRUE(m_folder.Enter()) << "no folder to work in";
    m_dir = m_folder.Path();
    PrepareFake(m_dir);
}

void ProgramTest::TearDown() { CloseProgramOnFake(m_pApp); }

BOOL ProgramTest::StartProgram() { return StartProgramOnFake(m_pApp, m_pFrame, m_pView); }

void ProgramTest::WriteFile(const std::string& name, const std::string& bytes) const { WriteBytes(name, bytes); }

std::string ProgramTest::ReadFile(const std::string& name) const { return ReadBytes(name); }

// A test that runs in a fresh folder of its own, entered before it starts and removed after it: for
// what the program writes where it runs (node.dat, goal.dat).
#ifndef TESTS_SUPPORT_TEMPFOLDERTEST_H
#define TESTS_SUPPORT_TEMPFOLDERTEST_H

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.Enter()) << "no folder to work in"; }

    CTempFolder m_folder;
};

#endif

// The common ground of the setup tests: a started program with a grid laid out at a known geometry; the
// expected bytes of node.dat and goal.dat come from the tests' own writer (tests/support/ProblemFiles.h).
#ifndef TESTS_SETUP_SETUPFIXTURE_H
#define TESTS_SETUP_SETUPFIXTURE_H

#include "tests/support/Fixture.h"
#include "tests/support/ProblemFiles.h"

#include "res/resource.h"

#include <string>
#include <utility>
#include <vector>

class SetupTest : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        ASSERT_TRUE(StartProgram());
        ASSERT_NE(nullptr, m_pView);
        fake::ClearLog();
    }

    // A full grid in the view's table, as a setup command leaves it, without writing node.dat.
    void LoadFullGrid(int nColumns, int nRows)
    {
        m_pApp->m_nColumns = nColumns;
        m_pApp->m_nRows = nRows;
        m_pView->BuildGrid(nColumns, nRows);
    }

    // The geometry that the last repaint would have left: node (x, y) at (ox + x·s, oy + y·s).
    void SetGeometry(int nSpacing, int nOriginX = 0, int nOriginY = 0)
    {
        m_pView->m_nSpacing = nSpacing;
        m_pView->m_nOriginX = nOriginX;
        m_pView->m_nOriginY = nOriginY;
    }

    CPoint Position(int nNode) const
    {
        const CNode& node = m_pView->m_nodes[nNode - 1];
        return m_pView->NodePosition(node.GetX(), node.GetY());
    }

    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const fake::MessageBoxCall& box : fake::Rec().boxes) texts.push_back(box.text);
        return texts;
    }

    // Every field of every slot, to show that a refused action changed nothing.
    std::vector<int> TableSnapshot() const
    {
        std::vector<int> fields;
        for (const CNode& n : m_pView->m_nodes) {
            int values[] = {n.GetNumber(), n.GetX(), n.GetY(), n.GetUp(), n.GetRight(), n.GetDown(), n.GetLeft(), n.GetMark()};
            fields.insert(fields.end(), std::begin(values), std::end(values));
        }
        return fields;
    }

    bool HoldsCapture() const { return fake::Rec().capture == m_pView; }
};

#endif

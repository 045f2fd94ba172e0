// The common ground of the setup tests: a started program with a grid laid out at a known geometry, and
// the expected bytes of node.dat and goal.dat written out independently of the model.
#ifndef TESTS_SETUP_SETUPFIXTURE_H
#define TESTS_SETUP_SETUPFIXTURE_H

#include "tests/support/Fixture.h"

#include "res/resource.h"

#include <cstdio>
#include <set>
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

// The node file of a full C × R grid with the given roads taken out (pairs of node numbers, either order),
// one "%3d" field each, CR LF line ends.
inline std::string GridFileBytes(int nColumns, int nRows, std::set<std::pair<int, int>> removed = {})
{
    auto gone = [&](int a, int b) { return removed.count({a, b}) || removed.count({b, a}); };
    std::string out;
    for (int y = 1; y <= nRows; ++y) {
        for (int x = 1; x <= nColumns; ++x) {
            int n = (y - 1) * nColumns + x;
            int up = y > 1 ? n - nColumns : 0;
            int right = x < nColumns ? n + 1 : 0;
            int down = y < nRows ? n + nColumns : 0;
            int left = x > 1 ? n - 1 : 0;
            if (up && gone(n, up)) up = 0;
            if (right && gone(n, right)) right = 0;
            if (down && gone(n, down)) down = 0;
            if (left && gone(n, left)) left = 0;
            char line[96];
            std::snprintf(line, sizeof line, "%3d %3d %3d %3d %3d %3d %3d\r\n", n, x, y, up, right, down, left);
            out += line;
        }
    }
    return out;
}

inline std::string GoalFileBytes(const std::vector<std::pair<int, int>>& cars)
{
    std::string out;
    for (const auto& car : cars) {
        char line[48];
        std::snprintf(line, sizeof line, "%3d %3d\r\n", car.first, car.second);
        out += line;
    }
    return out;
}

#endif

// The node record's operations that do more than pass a value through.
#include "Node.h"

void CNode::Clear()
{
    m_nMark = 0;
    Set(0, 0, 0, 0, 0, 0, 0);
}

void CNode::Set(int nNumber, int nX, int nY, int nUp, int nRight, int nDown, int nLeft)
{
    m_nNumber = nNumber;
    m_nX = nX;
    m_nY = nY;
    m_nUp = nUp;
    m_nRight = nRight;
    m_nDown = nDown;
    m_nLeft = nLeft;
}

void CNode::AddMark(int nKind)
{
    if (m_nMark == 0)
        m_nMark = nKind;
    else if (m_nMark != nKind)
        m_nMark = 3;
}

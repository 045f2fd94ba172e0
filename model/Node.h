// CNode: one node of the road grid with its four roads and its endpoint mark, and the sizes of the tables.
#ifndef MODEL_NODE_H
#define MODEL_NODE_H

// The node table always has this many slots; a grid never has more nodes.
const int kMaxNodes = 900;
// The car table always has this many slots.
const int kMaxCars = 30;

class CNode {
public:
    CNode() = default;
    virtual ~CNode() = default;

    void Clear();
    // Leaves the mark alone: a grid read or rebuilt keeps the marks that the caller decided on.
    void Set(int nNumber, int nX, int nY, int nUp, int nRight, int nDown, int nLeft);
    // kind 1 = start, 2 = goal; a node that is both ends with 3, and no kind is ever taken away.
    void AddMark(int nKind);
    void SetMark(int nMark) { m_nMark = nMark; }

    int GetNumber() const { return m_nNumber; }
    int GetX() const { return m_nX; }
    int GetY() const { return m_nY; }
    int GetUp() const { return m_nUp; }
    int GetRight() const { return m_nRight; }
    int GetDown() const { return m_nDown; }
    int GetLeft() const { return m_nLeft; }
    int GetMark() const { return m_nMark; }

    // 0 removes the road at this end only; the caller clears the other end too.
    void SetUp(int nUp) { m_nUp = nUp; }
    void SetRight(int nRight) { m_nRight = nRight; }
    void SetDown(int nDown) { m_nDown = nDown; }
    void SetLeft(int nLeft) { m_nLeft = nLeft; }

private:
    int m_nMark = 0;
    int m_nNumber = 0;
    int m_nUp = 0;
    int m_nRight = 0;
    int m_nDown = 0;
    int m_nLeft = 0;
    int m_nX = 0;
    int m_nY = 0;
};

#endif

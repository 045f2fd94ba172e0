// Draws the program's bitmaps and icon from their geometry and encodes them as BMP and ICO files.
//
// All geometry is integer arithmetic, so every run on every host gives the same bytes and the committed
// files can be checked against a fresh run. Shapes of the banner and the icon are tested at pixel centres
// in half-pixel units (pixel x has its centre at 2x + 1).
#include "res/tools/Images.h"

#include <cstdio>
#include <cstdlib>

namespace res {

const CRgb g_palette[16] = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
    {0, 0, 128},   {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
    {128, 128, 128}, {255, 0, 0}, {0, 255, 0},   {255, 255, 0},
    {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};

CIndexImage::CIndexImage(int nWidth, int nHeight, uint8_t nFill)
    : m_nWidth(nWidth), m_nHeight(nHeight), m_pixels(static_cast<size_t>(nWidth) * nHeight, nFill)
{
}

bool InCellDisc(int x, int y, int nDiameter)
{
    const int dx = 2 * x - 14;
    const int dy = 2 * y - 14;
    return dx * dx + dy * dy <= nDiameter * nDiameter;
}

namespace {

const int kCell = 15;

// Inside the ellipse with centre (cx, cy) and semi-axes a, b.
bool InEllipse(int u, int v, int cx, int cy, int a, int b)
{
    const int64_t du = u - cx;
    const int64_t dv = v - cy;
    const int64_t aa = static_cast<int64_t>(a) * a;
    const int64_t bb = static_cast<int64_t>(b) * b;
    return du * du * bb + dv * dv * aa <= aa * bb;
}

// The ring between two ellipses of one centre; the inner semi-axes are the outer ones less the thickness t.
bool InRing(int u, int v, int cx, int cy, int a, int b, int t)
{
    return InEllipse(u, v, cx, cy, a, b) && !InEllipse(u, v, cx, cy, a - t, b - t);
}

// Within distance r of the segment from (ax, ay) to (bx, by): a stroke with round ends.
bool InCapsule(int u, int v, int ax, int ay, int bx, int by, int r)
{
    const int64_t abx = bx - ax;
    const int64_t aby = by - ay;
    const int64_t apx = u - ax;
    const int64_t apy = v - ay;
    const int64_t rr = static_cast<int64_t>(r) * r;
    const int64_t len2 = abx * abx + aby * aby;
    const int64_t dot = apx * abx + apy * aby;
    if (len2 == 0 || dot <= 0) {
        return apx * apx + apy * apy <= rr;
    }
    if (dot >= len2) {
        const int64_t bpx = u - bx;
        const int64_t bpy = v - by;
        return bpx * bpx + bpy * bpy <= rr;
    }
    // Squared distance to the line times len2, compared without division.
    return (apx * apx + apy * apy) * len2 - dot * dot <= rr * len2;
}

bool InBox(int u, int v, int left, int top, int right, int bottom)
{
    return u >= left && u < right && v >= top && v < bottom;
}

// ---- The banner's lettering: a rounded sans-serif drawn with strokes 8 pixels wide. ----

const int kStroke = 16;      // stroke width, half pixels
const int kRadius = 8;       // half the stroke
const int kCapHeight = 100;  // cap top to baseline, half pixels
const int kXTop = 32;        // top of the small letters below the cap top

struct CLetter {
    char ch;
    int nWidth;  // half pixels
};

const CLetter g_letters[] = {
    {'K', 68}, {'o', 68}, {'r', 46}, {'v', 64}, {'a', 64}, {'n', 64}, {'e', 64},
};
const int kLetterGap = 14;   // half pixels between letters

// Letter ch at (u, v), measured from its left edge and the cap line.
bool InLetter(char ch, int u, int v)
{
    const int bottom = kCapHeight - kRadius;  // centre line of a stroke ending on the baseline
    const int xMid = kXTop + (kCapHeight - kXTop) / 2;
    const int xHalf = (kCapHeight - kXTop) / 2;
    switch (ch) {
    case 'K':
        return InCapsule(u, v, 8, 8, 8, bottom, kRadius) || InCapsule(u, v, 60, 8, 16, 60, kRadius)
               || InCapsule(u, v, 32, 46, 60, bottom, kRadius);
    case 'o':
        return InRing(u, v, 34, xMid, 34, xHalf, kStroke);
    case 'r':
        return InCapsule(u, v, 8, kXTop + kRadius, 8, bottom, kRadius)
               || (InRing(u, v, 34, xMid, 26, xHalf, kStroke) && v <= xMid - 4 && u <= 46);
    case 'v':
        return InCapsule(u, v, 8, kXTop + kRadius, 32, bottom, kRadius)
               || InCapsule(u, v, 56, kXTop + kRadius, 32, bottom, kRadius);
    case 'a':
        return InRing(u, v, 30, xMid, 30, xHalf, kStroke)
               || InCapsule(u, v, 56, kXTop + kRadius, 56, bottom, kRadius);
    case 'n':
        return InCapsule(u, v, 8, kXTop + kRadius, 8, bottom, kRadius)
               || InCapsule(u, v, 56, xMid, 56, bottom, kRadius)
               || (InRing(u, v, 32, xMid, 32, xHalf, kStroke) && v <= xMid);
    case 'e': {
        const bool ring = InRing(u, v, 32, xMid, 32, xHalf, kStroke);
        const bool gap = u > 34 && v > xMid + 6 && v < xMid + 22;
        return (ring && !gap) || InBox(u, v, 4, xMid - 6, 62, xMid + 6);
    }
    default:
        return false;
    }
}

// The word at (u, v) for a word whose left edge is at left and cap line at top.
bool InWord(int u, int v, int left, int top)
{
    int x = left;
    for (const CLetter& letter : g_letters) {
        if (u >= x && u < x + letter.nWidth && InLetter(letter.ch, u - x, v - top)) {
            return true;
        }
        x += letter.nWidth + kLetterGap;
    }
    return false;
}

int WordWidth()
{
    int w = 0;
    for (const CLetter& letter : g_letters) {
        w += letter.nWidth + kLetterGap;
    }
    return w - kLetterGap;
}

// ---- The banner's road grid: 4 by 3 nodes, two roads thinned out, marks and three cars. ----

const int kGridColumns = 4;
const int kGridRows = 3;
const int kGridLeft = 28;     // node column 1, half pixels
const int kGridTop = 26;      // node row 1
const int kGridStepX = 64;
const int kGridStepY = 42;

int NodeU(int column) { return kGridLeft + column * kGridStepX; }
int NodeV(int row) { return kGridTop + row * kGridStepY; }

// Roads left out of the full grid: (column, row, 0 = to the right, 1 = downward).
struct CMissingRoad {
    int nColumn;
    int nRow;
    int nDown;
};
const CMissingRoad g_missingRoads[] = {{1, 0, 1}, {2, 1, 0}};

bool IsMissing(int column, int row, int down)
{
    for (const CMissingRoad& m : g_missingRoads) {
        if (m.nColumn == column && m.nRow == row && m.nDown == down) {
            return true;
        }
    }
    return false;
}

bool OnRoad(int u, int v)
{
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            const int nu = NodeU(column);
            const int nv = NodeV(row);
            if (column + 1 < kGridColumns && !IsMissing(column, row, 0)
                && InCapsule(u, v, nu, nv, NodeU(column + 1), nv, 5)) {
                return true;
            }
            if (row + 1 < kGridRows && !IsMissing(column, row, 1)
                && InCapsule(u, v, nu, nv, nu, NodeV(row + 1), 5)) {
                return true;
            }
        }
    }
    return false;
}

bool OnNode(int u, int v)
{
    for (int row = 0; row < kGridRows; ++row) {
        for (int column = 0; column < kGridColumns; ++column) {
            if (InEllipse(u, v, NodeU(column), NodeV(row), 7, 7)) {
                return true;
            }
        }
    }
    return false;
}

uint8_t BannerColour(int u, int v)
{
    // Endpoint marks as rings around two nodes, cars as discs on the roads (the waiting car red).
    struct CSpot {
        int nU;
        int nV;
        int nOuter;
        int nInner;
        uint8_t nColour;
    };
    const CSpot spots[] = {
        {NodeU(0), NodeV(0), 15, 9, kRed},
        {NodeU(3), NodeV(2), 15, 9, kBlue},
        {NodeU(0) + kGridStepX / 2, NodeV(2), 11, 0, kTeal},
        {NodeU(3), NodeV(0) + kGridStepY / 2, 11, 0, kBlue},
        {NodeU(1) + 10, NodeV(1), 11, 0, kRed},
    };
    for (const CSpot& s : spots) {
        if (InEllipse(u, v, s.nU, s.nV, s.nOuter, s.nOuter)
            && (s.nInner == 0 || !InEllipse(u, v, s.nU, s.nV, s.nInner, s.nInner))) {
            return s.nColour;
        }
    }
    if (OnNode(u, v)) {
        return kBlack;
    }
    if (OnRoad(u, v)) {
        return kGrey;
    }

    // The name, with a soft shadow, and a rule under it.
    const int wordLeft = 290 + (660 - WordWidth()) / 2;
    const int wordTop = 14;
    if (InWord(u, v, wordLeft, wordTop)) {
        return kNavy;
    }
    if (InWord(u - 6, v - 6, wordLeft, wordTop)) {
        return kSilver;
    }
    if (InBox(u, v, 290, 126, 950, 130)) {
        return kTeal;
    }
    return kWhite;
}

// ---- The icon: a road below mountains, a red car on it and a yellow road sign. The 32-pixel picture is
// drawn in half pixels (0..63); the 16-pixel one has shapes of its own, since halving would lose the
// sign's edge and post. ----

uint8_t IconColour32(int u, int v)
{
    // Road sign: a yellow diamond with a black edge and a black "!" on a grey post.
    const int signDist = std::abs(u - 51) + std::abs(v - 17);
    if (signDist <= 8) {
        return (InBox(u, v, 50, 12, 53, 19) || InBox(u, v, 50, 21, 53, 24)) ? kBlack : kYellow;
    }
    if (signDist <= 11) {
        return kBlack;
    }
    if (InBox(u, v, 49, 28, 53, 46)) {
        return kGrey;
    }

    // Red car driving right: body, cabin with a window, two black wheels.
    if (InEllipse(u, v, 13, 55, 4, 4) || InEllipse(u, v, 29, 55, 4, 4)) {
        return kBlack;
    }
    if (InBox(u, v, 17, 36, 27, 42)) {
        return kAqua;
    }
    if (InBox(u, v, 6, 42, 37, 54) || InBox(u, v, 13, 33, 30, 42)) {
        return kRed;
    }

    // Road with a dashed white centre line, a green verge above it.
    if (v >= 44) {
        return (InBox(u, v, 0, 52, 64, 56) && (u / 10) % 2 == 0) ? kWhite : kGrey;
    }
    if (v >= 38) {
        return kGreen;
    }

    // Two mountains with snow caps, the nearer one on the left.
    if (28 * (v - 6) >= 36 * std::abs(u - 18)) {
        return v < 15 ? kWhite : kGreen;
    }
    if (28 * (v - 14) >= 30 * std::abs(u - 42)) {
        return v < 21 ? kWhite : kTeal;
    }
    return kAqua;
}

uint8_t IconColour16(int x, int y)
{
    const int signDist = std::abs(x - 12) + std::abs(y - 4);
    if (signDist <= 2) {
        return (x == 12 && (y == 3 || y == 4 || y == 6)) ? kBlack : kYellow;
    }
    if (signDist <= 3) {
        return kBlack;
    }
    if (x == 12 && y >= 8 && y <= 10) {
        return kGrey;
    }

    if (y == 13 && (x == 2 || x == 3 || x == 6 || x == 7)) {
        return kBlack;
    }
    if (y == 8 && (x == 4 || x == 5)) {
        return kAqua;
    }
    if (InBox(x, y, 1, 10, 9, 13) || InBox(x, y, 3, 8, 7, 10)) {
        return kRed;
    }

    if (y >= 11) {
        return (y == 13 && x % 4 < 2) ? kWhite : kGrey;
    }
    if (y == 10) {
        return kGreen;
    }

    if (3 * (y - 1) >= 4 * std::abs(x - 5)) {
        return y < 4 ? kWhite : kGreen;
    }
    if (3 * (y - 4) >= 4 * std::abs(x - 11)) {
        return kTeal;
    }
    return kAqua;
}

void PutLe16(std::vector<uint8_t>& out, unsigned n)
{
    out.push_back(static_cast<uint8_t>(n & 0xff));
    out.push_back(static_cast<uint8_t>((n >> 8) & 0xff));
}

void PutLe32(std::vector<uint8_t>& out, unsigned n)
{
    PutLe16(out, n & 0xffff);
    PutLe16(out, (n >> 16) & 0xffff);
}

int RowBytes4(int width) { return ((width * 4 + 31) / 32) * 4; }
int RowBytes1(int width) { return ((width + 31) / 32) * 4; }

// BITMAPINFOHEADER, palette and bottom-up 4-bit pixel rows; with bMask, the all-opaque AND mask too.
void PutDib(std::vector<uint8_t>& out, const CIndexImage& image, bool bMask)
{
    const int w = image.Width();
    const int h = image.Height();
    const unsigned xorBytes = static_cast<unsigned>(RowBytes4(w) * h);
    const unsigned andBytes = bMask ? static_cast<unsigned>(RowBytes1(w) * h) : 0u;
    PutLe32(out, 40);
    PutLe32(out, static_cast<unsigned>(w));
    PutLe32(out, static_cast<unsigned>(bMask ? 2 * h : h));  // an icon's height counts both masks
    PutLe16(out, 1);
    PutLe16(out, 4);
    PutLe32(out, 0);  // uncompressed
    PutLe32(out, xorBytes + andBytes);
    PutLe32(out, 0);
    PutLe32(out, 0);
    PutLe32(out, 16);
    PutLe32(out, 0);
    for (const CRgb& c : g_palette) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    for (int y = h - 1; y >= 0; --y) {
        std::vector<uint8_t> row(static_cast<size_t>(RowBytes4(w)), 0);
        for (int x = 0; x < w; ++x) {
            row[static_cast<size_t>(x / 2)] |= static_cast<uint8_t>(x % 2 == 0 ? image.At(x, y) << 4 : image.At(x, y));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    out.insert(out.end(), andBytes, 0);
}

} // namespace

CIndexImage MakeCars()
{
    // Image cells carry the disc on black, mask cells a black disc on white; the outer 2 pixels of every
    // cell stay transparent.
    const EColour colours[3] = {kTeal, kBlue, kRed};
    CIndexImage image(6 * kCell, kCell, kBlack);
    for (int k = 0; k < 3; ++k) {
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                const bool disc = InCellDisc(x, y, 11);
                image.Set(30 * k + x, y, disc ? colours[k] : kBlack);
                image.Set(30 * k + kCell + x, y, disc ? kBlack : kWhite);
            }
        }
    }
    return image;
}

CIndexImage MakeMarks()
{
    // The first cell of a pair goes on with SRCAND (a square with a white hole), the second with SRCPAINT
    // (the ring on white), leaving the ring with white inside and in the corners whatever lies below.
    const EColour colours[3] = {kRed, kBlue, kPurple};
    CIndexImage image(6 * kCell, kCell, kWhite);
    for (int m = 1; m <= 3; ++m) {
        const EColour c = colours[m - 1];
        for (int y = 0; y < kCell; ++y) {
            for (int x = 0; x < kCell; ++x) {
                const bool hole = InCellDisc(x, y, 9);
                image.Set(30 * m - 30 + x, y, hole ? kWhite : c);
                image.Set(30 * m - 15 + x, y, (InCellDisc(x, y, 15) && !hole) ? c : kWhite);
            }
        }
    }
    return image;
}

CIndexImage MakeBanner()
{
    CIndexImage image(482, 71, kWhite);
    // The view shows only the top-left 481 x 70; the last column and row stay white.
    for (int y = 0; y < 70; ++y) {
        for (int x = 0; x < 481; ++x) {
            image.Set(x, y, BannerColour(2 * x + 1, 2 * y + 1));
        }
    }
    return image;
}

CIndexImage MakeIcon(int nSize)
{
    CIndexImage image(nSize, nSize, kWhite);
    for (int y = 0; y < nSize; ++y) {
        for (int x = 0; x < nSize; ++x) {
            image.Set(x, y, nSize == 16 ? IconColour16(x, y) : IconColour32(2 * x + 1, 2 * y + 1));
        }
    }
    return image;
}

std::vector<uint8_t> EncodeBmp(const CIndexImage& image)
{
    const unsigned offBits = 14 + 40 + 16 * 4;
    const unsigned size = offBits + static_cast<unsigned>(RowBytes4(image.Width()) * image.Height());
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    PutLe32(out, size);
    PutLe32(out, 0);
    PutLe32(out, offBits);
    PutDib(out, image, false);
    return out;
}

std::vector<uint8_t> EncodeIco(const std::vector<CIndexImage>& images)
{
    std::vector<std::vector<uint8_t>> dibs;
    for (const CIndexImage& image : images) {
        std::vector<uint8_t> dib;
        PutDib(dib, image, true);
        dibs.push_back(dib);
    }
    std::vector<uint8_t> out;
    PutLe16(out, 0);
    PutLe16(out, 1);  // icon
    PutLe16(out, static_cast<unsigned>(images.size()));
    unsigned offset = 6 + 16 * static_cast<unsigned>(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        out.push_back(static_cast<uint8_t>(images[i].Width()));
        out.push_back(static_cast<uint8_t>(images[i].Height()));
        out.push_back(16);  // colours
        out.push_back(0);
        PutLe16(out, 1);    // planes
        PutLe16(out, 4);    // bits per pixel
        PutLe32(out, static_cast<unsigned>(dibs[i].size()));
        PutLe32(out, offset);
        offset += static_cast<unsigned>(dibs[i].size());
    }
    for (const std::vector<uint8_t>& dib : dibs) {
        out.insert(out.end(), dib.begin(), dib.end());
    }
    return out;
}

std::vector<CImageFile> MakeImageFiles()
{
    return {
        {"cars.bmp", EncodeBmp(MakeCars())},
        {"marks.bmp", EncodeBmp(MakeMarks())},
        {"banner.bmp", EncodeBmp(MakeBanner())},
        {"korvane.ico", EncodeIco({MakeIcon(32), MakeIcon(16)})},
    };
}

bool WriteImageFiles(const std::string& strDir)
{
    for (const CImageFile& file : MakeImageFiles()) {
        const std::string path = strDir + "/" + file.strName;
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) {
            return false;
        }
        const bool ok = std::fwrite(file.bytes.data(), 1, file.bytes.size(), f) == file.bytes.size();
        if (std::fclose(f) != 0 || !ok) {
            return false;
        }
    }
    return true;
}

} // namespace res

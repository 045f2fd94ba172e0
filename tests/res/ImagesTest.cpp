// Tests of the bitmaps and the icon: the committed files are exactly what the generator makes, and the
// pixels that the drawing relies on (cells, discs, masks and what the raster operations leave) are right.
// The files are decoded here on their own, so a fault in the generator's encoder shows too.
#include "res/tools/Images.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Decodes the image files into RGB pictures and compares them pixel by pixel with shapes computed
// here. LoadBmp checks the file header and passes the DIB on to DecodeDib, which brings each
// supported depth into one top-down form; the icon test calls DecodeDib itself for each of its
// images. InDisc gives the expected shapes, and the And and Or methods of Rgb replay the drawing
// on sample grounds. So both the stored pixels and the result on screen are checked.
typedef std::vector<uint8_t> Bytes;

// A file that cannot be opened gives an empty vector, not an exception, so callers look at the
// size first. The stream buffer iterators copy raw bytes; formatted input would skip those that
// look like white space.
Bytes ReadFile(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ResPath(const char* pszName) { return std::string(KORVANE_RES_DIR) + "/" + pszName; }

struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb& a, const Rgb& c) { return a.r == c.r && a.g == c.g && a.b == c.b; }
    // What SRCAND and SRCPAINT do to a pixel, channel by channel.
    Rgb And(const Rgb& o) const { return {r & o.r, g & o.g, b & o.b}; }
    Rgb Or(const Rgb& o) const { return {r | o.r, g | o.g, b | o.b}; }
};

// Lets GoogleTest print a colour in readable form when a comparison fails.
std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

const Rgb kBlack{0, 0, 0};
const Rgb kWhite{255, 255, 255};
const Rgb kRed{255, 0, 0};
const Rgb kBlue{0, 0, 255};
const Rgb kTeal{0, 128, 128};
const Rgb kPurple{128, 0, 128};
const Rgb kYellow{255, 255, 0};

// Grounds that a sprite or a mark may be drawn on: the window, a road, a neighbouring mark, anything.
const Rgb kGrounds[] = {kBlack, kWhite, {128, 128, 128}, kRed, kBlue, {17, 200, 99}, {254, 1, 170}};

// Low byte first. at() throws behind the end, so a truncated file fails the test instead of being
// read out of bounds.
int Le16(const Bytes& b, size_t at) { return b.at(at) | (b.at(at + 1) << 8); }
// The upper half is shifted as unsigned, since 0x8000 or more moved up by 16 bits does not fit a
// signed int. The result can be negative.
int Le32(const Bytes& b, size_t at) { return static_cast<int>(Le16(b, at) | (static_cast<unsigned>(Le16(b, at + 2)) << 16)); }

struct Picture {
    int nWidth = 0;
    int nHeight = 0;
    std::vector<Rgb> pixels;  // row 0 at the top
    // at() checks the final index alone: an x of nWidth or more can land in a later row, so
    // callers keep x in range.
    Rgb At(int x, int y) const { return pixels.at(static_cast<size_t>(y) * nWidth + x); }
};

// An uncompressed 4-, 8- or 24-bit DIB at offset at; nRows rows are read (an icon's DIB holds two masks).
Picture DecodeDib(const Bytes& b, size_t at, int nRows, size_t pixelsAt)
{
    Picture pic;
    EXPECT_EQ(40, Le32(b, at));
    pic.nWidth = Le32(b, at + 4);
    pic.nHeight = nRows;
    const int bits = Le16(b, at + 14);
    EXPECT_EQ(0, Le32(b, at + 16)) << "compressed";
    int colours = Le32(b, at + 32);
    // A stored count of 0 stands for a full palette: 16 entries at 4 bits, 256 at 8. At 24 bits it
    // stays 0, and no palette is expected.
    if (colours == 0 && bits <= 8) {
        colours = 1 << bits;
    }
    const size_t paletteAt = at + 40;
    // 0 means that the pixels follow the palette directly, as in an icon, which has no file header
    // to give their offset. With 16 colours they start 40 + 4 * 16 = 104 bytes into the DIB.
    if (pixelsAt == 0) {
        pixelsAt = paletteAt + 4 * static_cast<size_t>(colours);
    }
    // Rows are padded to whole 32-bit words: 90 pixels at 4 bits are 360 bits, rounded up to 12
    // words or 48 bytes.
    const size_t rowBytes = ((static_cast<size_t>(pic.nWidth) * bits + 31) / 32) * 4;
    pic.pixels.resize(static_cast<size_t>(pic.nWidth) * nRows);
    for (int y = 0; y < nRows; ++y) {
        const size_t row = pixelsAt + static_cast<size_t>(nRows - 1 - y) * rowBytes;  // bottom-up
        for (int x = 0; x < pic.nWidth; ++x) {
            Rgb c{};
            if (bits == 24) {
                const size_t p = row + 3 * static_cast<size_t>(x);
                // Stored as blue, green, red, hence the reversed offsets; palette entries below
                // have the same order and a fourth, unused byte.
                c = {b.at(p + 2), b.at(p + 1), b.at(p)};
            } else {
                int index = 0;
                if (bits == 8) {
                    index = b.at(row + x);
                } else if (bits == 4) {
                    // Two pixels share a byte, the left one in the upper half: 0x1f gives index 1
                    // at an even x and 15 at the next.
                    const uint8_t pair = b.at(row + x / 2);
                    index = x % 2 == 0 ? pair >> 4 : pair & 0x0f;
                } else {
                    ADD_FAILURE() << "unexpected depth " << bits;
                }
                EXPECT_LT(index, colours);
                const size_t p = paletteAt + 4 * static_cast<size_t>(index);
                c = {b.at(p + 2), b.at(p + 1), b.at(p)};
            }
            pic.pixels[static_cast<size_t>(y) * pic.nWidth + x] = c;
        }
    }
    return pic;
}

Picture LoadBmp(const char* pszName)
{
    const Bytes b = ReadFile(ResPath(pszName));
    EXPECT_GE(b.size(), 54u) << pszName;
    // ASSERT macros work only in functions without a result, so the check is repeated here to
    // leave before the header is read. 54 is the 14-byte file header plus the 40-byte info header.
    // The empty picture then fails the caller's size check.
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        ADD_FAILURE() << pszName << " is no BMP file";
        return Picture();
    }
    EXPECT_EQ(static_cast<int>(b.size()), Le32(b, 2));
    // A negative height means rows stored from the top, which DecodeDib would turn upside down.
    EXPECT_GT(Le32(b, 22), 0) << "a top-down bitmap";
    // The DIB starts at 14. Height is at 14 + 8 = 22, and the pixel offset at 10 counts from the
    // start of the file, as DecodeDib expects here.
    return DecodeDib(b, 14, Le32(b, 22), static_cast<size_t>(Le32(b, 10)));
}

// A disc d pixels across centred in a 15 x 15 cell, radius d / 2.
bool InDisc(int x, int y, int nDiameter)
{
    // The middle pixel is (7, 7). Multiplying by 4 keeps half diameters in integers: for 11, a
    // pixel 5 to the side gives 100 <= 121 and is inside, one 6 to the side gives 144 and is
    // outside.
    const int dx = x - 7;
    const int dy = y - 7;
    return 4 * (dx * dx + dy * dy) <= nDiameter * nDiameter;
}

TEST(ResImages, CommittedFilesAreWhatTheGeneratorMakes)
{
    CTempFolder folder("res");
    ASSERT_TRUE(res::WriteImageFiles(folder.Path().c_str()));
    for (const char* name : {"cars.bmp", "marks.bmp", "banner.bmp", "korvane.ico"}) {
        const Bytes committed = ReadFile(ResPath(name));
        EXPECT_FALSE(committed.empty()) << name;
        // Compared inside EXPECT_TRUE, so a difference prints the name and not two whole files.
        EXPECT_TRUE(ReadFile(folder.Path(name)) == committed) << name << " differs from a fresh run; remake it with MakeImages";
    }
}

TEST(ResImages, DiscRuleGivesExactlyTheDiameterOnTheMiddleRowAndColumn)
{
    // The diameters used below: 11 for the cars, 9 and 15 for the inner and outer edge of the mark
    // ring.
    for (int d : {9, 11, 15}) {
        int row = 0;
        int column = 0;
        for (int i = 0; i < 15; ++i) {
            row += InDisc(i, 7, d) ? 1 : 0;
            column += InDisc(7, i, d) ? 1 : 0;
            EXPECT_EQ(InDisc(i, 7, d), res::InCellDisc(i, 7, d)) << d;
        }
        EXPECT_EQ(d, row);
        EXPECT_EQ(d, column);
    }
}

TEST(ResImages, CarCellsHoldDiscsOnBlackAndBlackDiscsOnWhite)
{
    const Picture pic = LoadBmp("cars.bmp");
    ASSERT_EQ(90, pic.nWidth);
    ASSERT_EQ(15, pic.nHeight);
    struct Car {
        int nCell;  // left edge of the image cell; its mask follows 15 pixels on
        Rgb colour;
    };
    const Car cars[] = {{0, kTeal}, {30, kBlue}, {60, kRed}};
    for (const Car& car : cars) {
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 15; ++x) {
                const bool disc = InDisc(x, y, 11);
                const Rgb image = pic.At(car.nCell + x, y);
                const Rgb mask = pic.At(car.nCell + 15 + x, y);
                EXPECT_EQ(disc ? car.colour : kBlack, image) << car.nCell << ": " << x << "," << y;
                EXPECT_EQ(disc ? kBlack : kWhite, mask) << car.nCell + 15 << ": " << x << "," << y;
                // A disc of 11 covers 2 to 12 in each direction. This states the free border
                // without relying on InDisc.
                if (x < 2 || y < 2 || x > 12 || y > 12) {
                    EXPECT_EQ(kBlack, image) << "outer ring of cell " << car.nCell;
                    EXPECT_EQ(kWhite, mask) << "outer ring of cell " << car.nCell + 15;
                }
                // The sprite goes on with the mask (SRCAND), then the image (SRCPAINT).
                for (const Rgb& ground : kGrounds) {
                    // Outside the disc the white mask keeps the ground and the black image adds
                    // nothing. Inside, the black mask clears it first; without that step the
                    // ground's bits would mix into the car's colour.
                    EXPECT_EQ(disc ? car.colour : ground, ground.And(mask).Or(image)) << car.nCell << ": " << x << "," << y;
                }
            }
        }
    }
}

TEST(ResImages, MarkPairsLeaveTheRingWhiteInsideAndInTheCorners)
{
    const Picture pic = LoadBmp("marks.bmp");
    ASSERT_EQ(90, pic.nWidth);
    ASSERT_EQ(15, pic.nHeight);
    const Rgb colours[] = {kRed, kBlue, kPurple};  // start, goal, both
    for (int m = 1; m <= 3; ++m) {
        const Rgb colour = colours[m - 1];
        // Each mark takes two cells side by side: mark 2 has its square at 30 and its ring at 45.
        const int first = 30 * m - 30;
        const int second = 30 * m - 15;
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 15; ++x) {
                const bool hole = InDisc(x, y, 9);
                const bool ring = InDisc(x, y, 15) && !hole;
                const Rgb a = pic.At(first + x, y);
                const Rgb b = pic.At(second + x, y);
                EXPECT_EQ(hole ? kWhite : colour, a) << "mark " << m << " square at " << x << "," << y;
                EXPECT_EQ(ring ? colour : kWhite, b) << "mark " << m << " ring at " << x << "," << y;
                for (const Rgb& ground : kGrounds) {
                    // Unlike a car, a mark covers its whole cell. On the ring, ground AND colour
                    // keeps no bit outside the colour, and OR completes it. In the hole and the
                    // corners the white of the second cell covers whatever the first let through.
                    EXPECT_EQ(ring ? colour : kWhite, ground.And(a).Or(b))
                        << "mark " << m << " on " << ground << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST(ResImages, BannerIsAPictureOfTheShownSizeAndAMargin)
{
    const Picture pic = LoadBmp("banner.bmp");
    ASSERT_EQ(482, pic.nWidth);
    ASSERT_EQ(71, pic.nHeight);
    std::vector<Rgb> seen;
    // The loops leave out the last row and column, so colours in the margin do not count towards
    // the four.
    for (int y = 0; y < 70; ++y) {
        for (int x = 0; x < 481; ++x) {
            const Rgb c = pic.At(x, y);
            bool known = false;
            for (const Rgb& s : seen) {
                known = known || s == c;
            }
            if (!known) {
                seen.push_back(c);
            }
        }
    }
    EXPECT_GE(seen.size(), 4u) << "the shown part holds no picture";
}

TEST(ResImages, IconHoldsBothSizesIn16ColoursWithMasks)
{
    const Bytes b = ReadFile(ResPath("korvane.ico"));
    ASSERT_GE(b.size(), 6u);
    EXPECT_EQ(0, Le16(b, 0));
    EXPECT_EQ(1, Le16(b, 2));
    ASSERT_EQ(2, Le16(b, 4));
    const int sizes[] = {32, 16};
    for (int i = 0; i < 2; ++i) {
        // Entries of 16 bytes follow the 6-byte header, so the second starts at 22. Within an
        // entry, the data size is at 8 and its position in the file at 12.
        const size_t entry = 6 + 16 * static_cast<size_t>(i);
        const int s = sizes[i];
        EXPECT_EQ(s, b.at(entry));
        EXPECT_EQ(s, b.at(entry + 1));
        EXPECT_EQ(16, b.at(entry + 2));
        EXPECT_EQ(4, Le16(b, entry + 6));
        const int bytes = Le32(b, entry + 8);
        const size_t at = static_cast<size_t>(Le32(b, entry + 12));
        ASSERT_LE(at + bytes, b.size());
        // The DIB's height counts the colour image and the AND mask.
        EXPECT_EQ(s, Le32(b, at + 4));
        EXPECT_EQ(2 * s, Le32(b, at + 8));
        EXPECT_EQ(4, Le16(b, at + 14));
        // For 32 pixels: 16 bytes * 32 rows = 512 for the colours and 4 * 32 = 128 for the mask,
        // with header and palette 40 + 64 + 512 + 128 = 744. For 16 pixels the same sum gives 296.
        const int xorBytes = ((s * 4 + 31) / 32) * 4 * s;
        const int andBytes = ((s + 31) / 32) * 4 * s;
        EXPECT_EQ(40 + 16 * 4 + xorBytes + andBytes, bytes) << s;

        // Passing s instead of the doubled height in the header limits decoding to the colour
        // image, which is stored before the mask.
        const Picture pic = DecodeDib(b, at, s, 0);
        bool red = false;
        bool yellow = false;
        for (const Rgb& c : pic.pixels) {
            red = red || c == kRed;
            yellow = yellow || c == kYellow;
        }
        EXPECT_TRUE(red) << s << ": no red car";
        EXPECT_TRUE(yellow) << s << ": no yellow sign";
    }
}

} // namespace

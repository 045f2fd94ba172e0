// The program's bitmaps and icon, drawn from their geometry into 16-colour images and written as BMP and ICO.
#ifndef RES_TOOLS_IMAGES_H
#define RES_TOOLS_IMAGES_H

#include <cstdint>
#include <string>
#include <vector>

namespace res {

// The 16 colours every image uses, in the order of the system's standard 16-colour palette.
enum EColour : uint8_t {
    kBlack, kMaroon, kGreen, kOlive, kNavy, kPurple, kTeal, kSilver,
    kGrey, kRed, kLime, kYellow, kBlue, kFuchsia, kAqua, kWhite
};

struct CRgb {
    uint8_t r;
    uint8_t g;
    uint8_t b;
};

extern const CRgb g_palette[16];

// A picture of palette indices, row 0 at the top.
class CIndexImage {
public:
    CIndexImage(int nWidth, int nHeight, uint8_t nFill);
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    uint8_t At(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_nWidth + x]; }
    void Set(int x, int y, uint8_t n) { m_pixels[static_cast<size_t>(y) * m_nWidth + x] = n; }

private:
    int m_nWidth;
    int m_nHeight;
    std::vector<uint8_t> m_pixels;
};

// True when pixel (x, y) of a 15 x 15 cell lies in the centred disc d pixels across (d odd): the disc holds
// (x - 7)^2 + (y - 7)^2 <= (d / 2)^2, so row 7 has exactly d pixels inside.
bool InCellDisc(int x, int y, int nDiameter);

CIndexImage MakeCars();    // bitmap 132: car sprites and their masks
CIndexImage MakeMarks();   // bitmap 134: endpoint marks
CIndexImage MakeBanner();  // bitmap 139: start-up banner
CIndexImage MakeIcon(int nSize);  // icon 128 at 32 pixels, or 16 when nSize is 16

// A 4-bit BMP file of the image with the 16-colour palette.
std::vector<uint8_t> EncodeBmp(const CIndexImage& image);
// An ICO file holding the images (4 bits per pixel, fully opaque AND masks), largest first as given.
std::vector<uint8_t> EncodeIco(const std::vector<CIndexImage>& images);

// The file names below res/ and their contents, as the resource script references them.
struct CImageFile {
    std::string strName;
    std::vector<uint8_t> bytes;
};
std::vector<CImageFile> MakeImageFiles();

// Writes every image file into the directory; false when one cannot be written.
bool WriteImageFiles(const std::string& strDir);

} // namespace res

#endif

// UTF-8 and UTF-16 conversion, with no help from the system.
#include "Utf.h"

#include <cstring>
#include <cwchar>

namespace {

const char16_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

} // namespace

std::u16string Utf8ToUtf16(const char* p, size_t nLength)
{
    std::u16string out;
    if (!p) return out;
    out.reserve(nLength);
    const auto* s = reinterpret_cast<const unsigned char*>(p);
    size_t i = 0;
    while (i < nLength) {
        unsigned char lead = s[i++];
        if (lead < 0x80) {
            out.push_back(lead);
            continue;
        }
        // The continuation bytes a lead byte wants, and the range of the first of them: the narrower
        // ranges rule out overlong forms, surrogates and code points past U+10FFFF.
        int need;
        char32_t c;
        unsigned char lo = 0x80, hi = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            need = 1;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            need = 2;
            c = lead & 0x0F;
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            need = 3;
            c = lead & 0x07;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        } else {
            out.push_back(kReplacement);
            continue;
        }
        int got = 0;
        while (got < need && i < nLength && s[i] >= lo && s[i] <= hi) {
            c = (c << 6) | (s[i] & 0x3F);
            ++i;
            ++got;
            lo = 0x80;
            hi = 0xBF;
        }
        if (got < need) {
            // The bytes taken so far are one faulty sequence; the byte that broke it starts afresh.
            out.push_back(kReplacement);
        } else if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

std::string Utf16ToUtf8(const char16_t* p, size_t nLength)
{
    std::string out;
    if (!p) return out;
    out.reserve(nLength);
    size_t i = 0;
    while (i < nLength) {
        char32_t c = p[i++];
        if (c >= 0xD800 && c <= 0xDBFF && i < nLength && p[i] >= 0xDC00 && p[i] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (p[i++] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;
        }
        AppendUtf8(out, c);
    }
    return out;
}

#ifdef _WIN32

static_assert(sizeof(wchar_t) == sizeof(char16_t), "a wchar_t is one UTF-16 unit");

std::wstring Utf8ToWide(const char* psz)
{
    if (!psz) return std::wstring();
    std::u16string units = Utf8ToUtf16(psz, std::strlen(psz));
    return std::wstring(units.begin(), units.end());
}

std::string WideToUtf8(const wchar_t* psz)
{
    if (!psz) return std::string();
    return WideToUtf8(psz, static_cast<int>(std::wcslen(psz)));
}

std::string WideToUtf8(const wchar_t* p, int nLength)
{
    if (!p || nLength <= 0) return std::string();
    std::u16string units(p, p + nLength);
    return Utf16ToUtf8(units.data(), units.size());
}

#endif

// UTF-8 and UTF-16 conversion at the Win32 boundary.
#include "Utf.h"
#include <windows.h>

std::wstring Utf8ToWide(const char* psz)
{
    if (!psz || !*psz) return std::wstring();
    int n = MultiByteToWideChar(CP_UTF8, 0, psz, -1, nullptr, 0);
    if (n <= 0) return std::wstring();
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, psz, -1, &w[0], n);
    w.resize(static_cast<size_t>(n - 1));
    return w;
}

std::string WideToUtf8(const wchar_t* psz)
{
    if (!psz || !*psz) return std::string();
    int n = WideCharToMultiByte(CP_UTF8, 0, psz, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, psz, -1, &s[0], n, nullptr, nullptr);
    s.resize(static_cast<size_t>(n - 1));
    return s;
}

std::string WideToUtf8(const wchar_t* p, int nLength)
{
    if (!p || nLength <= 0) return std::string();
    int n = WideCharToMultiByte(CP_UTF8, 0, p, nLength, nullptr, 0, nullptr, nullptr);
    if (n <= 0) return std::string();
    std::string s(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, p, nLength, &s[0], n, nullptr, nullptr);
    return s;
}

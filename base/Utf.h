// UTF-8 and UTF-16 conversion at the Win32 boundary.
#ifndef PLATFORM_WIN32_UTF_H
#define PLATFORM_WIN32_UTF_H

#include <string>

std::wstring Utf8ToWide(const char* psz);
std::string WideToUtf8(const wchar_t* psz);
// nLength characters that need not end in a NUL (string resources do not).
std::string WideToUtf8(const wchar_t* p, int nLength);

#endif

// UTF-8 and UTF-16, converted by hand: the program's texts are UTF-8 (CString), the Windows API's are
// UTF-16. The text file of the Windows build opens its file by the wide name, and the Win32 side of the
// window layer converts at its boundary with the same functions.
//
// Faulty input is converted, not refused: each ill-formed UTF-8 sequence (its longest start that could
// still have become a character) and each lone UTF-16 surrogate becomes U+FFFD, as the system's
// converters do.
#ifndef BASE_UTF_H
#define BASE_UTF_H

#include <cstddef>
#include <string>

std::u16string Utf8ToUtf16(const char* p, size_t nLength);
std::string Utf16ToUtf8(const char16_t* p, size_t nLength);

#ifdef _WIN32
// There a wchar_t is one UTF-16 unit: the system's wide texts. A null text converts to an empty one.
std::wstring Utf8ToWide(const char* psz);
std::string WideToUtf8(const wchar_t* psz);
// nLength characters that need not end in a NUL (string resources do not).
std::string WideToUtf8(const wchar_t* p, int nLength);
#endif

#endif

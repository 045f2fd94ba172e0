// The text file: CR LF on writing, LF or CR LF on reading, errors raised.
#include "File.h"

#include <cerrno>

#ifdef _WIN32
#include <wchar.h>
#include "Utf.h"
#endif

namespace {

std::FILE* OpenPath(const char* path, const char* mode)
{
#ifdef _WIN32
    std::wstring wpath = Utf8ToWide(path);
    std::wstring wmode = Utf8ToWide(mode);
    return _wfopen(wpath.c_str(), wmode.c_str());
#else
    return std::fopen(path, mode);
#endif
}

int CauseFromErrno(int err)
{
    switch (err) {
    case ENOENT: return CFileException::fileNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return CFileException::accessDenied;
    case ENAMETOOLONG:
    case ENOTDIR:
    case EINVAL: return CFileException::badPath;
    case ENOSPC: return CFileException::diskFull;
    default: return CFileException::generic;
    }
}

} // namespace

CStdioFile::CStdioFile(const char* pszFileName, UINT nOpenFlags) : m_strFileName(pszFileName)
{
    const char* mode = (nOpenFlags & modeCreate) ? "wb" : ((nOpenFlags & modeWrite) ? "r+b" : "rb");
    errno = 0;
    m_pFile = (pszFileName && *pszFileName) ? OpenPath(pszFileName, mode) : nullptr;
    if (!m_pFile) Fail(pszFileName && *pszFileName ? CauseFromErrno(errno) : CFileException::badPath);
}

CStdioFile::~CStdioFile()
{
    if (m_pFile) std::fclose(m_pFile);
}

void CStdioFile::Fail(int cause)
{
    if (m_pFile) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
    throw CFileException(cause, m_strFileName);
}

BOOL CStdioFile::ReadString(CString& rString)
{
    std::string line;
    bool any = false;
    bool cut = false;
    for (;;) {
        int c = std::fgetc(m_pFile);
        if (c == EOF) {
            if (std::ferror(m_pFile)) Fail(CFileException::generic);
            break;
        }
        any = true;
        if (c == '\n') {
            if (!cut && !line.empty() && line.back() == '\r') line.pop_back();
            break;
        }
        // Past the limit the rest of the line is read and dropped; what is kept is still too long for
        // any line the program reads.
        if (line.size() <= MAX_LINE)
            line.push_back(static_cast<char>(c));
        else
            cut = true;
    }
    rString = CString(line);
    return any ? TRUE : FALSE;
}

void CStdioFile::WriteString(const char* psz)
{
    for (const char* p = psz; *p; ++p) {
        if (*p == '\n' && std::fputc('\r', m_pFile) == EOF) Fail(CFileException::diskFull);
        if (std::fputc(*p, m_pFile) == EOF) Fail(CFileException::diskFull);
    }
}

void CStdioFile::Close()
{
    if (!m_pFile) return;
    std::FILE* f = m_pFile;
    m_pFile = nullptr;
    if (std::fclose(f) != 0) throw CFileException(CFileException::diskFull, m_strFileName);
}

CString CFileException::GetErrorMessage() const
{
    CString msg;
    switch (m_cause) {
    case fileNotFound: msg.Format("%s が見つかりません。", m_strFileName.c_str()); break;
    case accessDenied: msg.Format("%s にアクセスできません。", m_strFileName.c_str()); break;
    case badPath: msg.Format("%s は無効なファイル名です。", m_strFileName.c_str()); break;
    case diskFull: msg.Format("%s に書き込めません。ディスクがいっぱいです。", m_strFileName.c_str()); break;
    default: msg.Format("%s へのアクセス中にエラーが発生しました。", m_strFileName.c_str()); break;
    }
    return msg;
}

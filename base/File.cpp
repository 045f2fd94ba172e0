// The text file: CR LF on writing, LF or CR LF on reading, errors raised; and the part file written whole.
#include "File.h"

#include <cerrno>
#include <cstdlib>

#ifdef _WIN32
#include <direct.h>
#include <wchar.h>
#include "Utf.h"

// The one system call that puts a file in another's place on Windows: _wrename refuses an existing
// target. Declared with its documented signature, so that the basics need no system header.
extern "C" {
__declspec(dllimport) int __stdcall MoveFileExW(const wchar_t* pszExisting, const wchar_t* pszNew, unsigned long nFlags);
__declspec(dllimport) unsigned long __stdcall GetLastError(void);
}
#else
#include <unistd.h>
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

void RemovePath(const char* path)
{
#ifdef _WIN32
    _wremove(Utf8ToWide(path).c_str());
#else
    std::remove(path);
#endif
}

int CauseFromErrno(int err);

// Puts the file at from in the place of the file at to, in one step; 0, or the error's cause.
int ReplacePath(const char* from, const char* to)
{
#ifdef _WIN32
    const unsigned long kReplaceExisting = 0x1;
    if (MoveFileExW(Utf8ToWide(from).c_str(), Utf8ToWide(to).c_str(), kReplaceExisting)) return CFileException::none;
    switch (GetLastError()) {
    case 2: return CFileException::fileNotFound;
    case 3:
    case 123:
    case 206: return CFileException::badPath;
    case 5:
    case 32:
    case 33: return CFileException::accessDenied;
    case 39:
    case 112: return CFileException::diskFull;
    default: return CFileException::generic;
    }
#else
    errno = 0;
    return std::rename(from, to) == 0 ? CFileException::none : CauseFromErrno(errno);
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

// Closes a stream that was written: true only when all of its text reached the file. Wine's fclose
// reports the stream's error as it stood before its own last flush, so a failure of that flush (a full
// disk) would pass unseen: the stream is flushed and asked for an error first.
bool CloseWritten(std::FILE* f)
{
    const bool bFlushed = std::fflush(f) == 0 && !std::ferror(f);
    const bool bClosed = std::fclose(f) == 0;
    return bFlushed && bClosed;
}

// The one way a part file is finished, for CStdioFile's modeReplace and for CPartFile: closed as above,
// then in the file's place. Any failure removes the part and leaves the file as it was. 0, or the cause.
int FinishPart(std::FILE* f, const char* part, const char* path)
{
    int cause = CloseWritten(f) ? ReplacePath(part, path) : static_cast<int>(CFileException::diskFull);
    if (cause != CFileException::none) RemovePath(part);
    return cause;
}

} // namespace

CStdioFile::CStdioFile(const char* pszFileName, UINT nOpenFlags) : m_strFileName(pszFileName)
{
    const bool bNamed = pszFileName && *pszFileName;
    const char* mode = (nOpenFlags & modeCreate) ? "wb" : ((nOpenFlags & modeWrite) ? "r+b" : "rb");
    m_bWrite = (nOpenFlags & (modeCreate | modeWrite)) != 0;
    if (bNamed && (nOpenFlags & modeCreate) && (nOpenFlags & modeReplace)) m_strPartName = PartFileName(pszFileName);
    const char* path = m_strPartName.IsEmpty() ? pszFileName : m_strPartName.c_str();
    errno = 0;
    m_pFile = bNamed ? OpenPath(path, mode) : nullptr;
    if (!m_pFile) {
        // A part that was never made is not removed: it may be a file of someone else's.
        m_strPartName = CString();
        Fail(bNamed ? CauseFromErrno(errno) : CFileException::badPath);
    }
}

CStdioFile::~CStdioFile()
{
    if (m_pFile) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
        // Not closed: the text may be incomplete, so it never takes the file's place.
        RemovePart();
    }
}

CString CStdioFile::PartFileName(const char* pszFileName) { return CString(pszFileName) + ".part"; }

void CStdioFile::RemovePart()
{
    if (!m_strPartName.IsEmpty()) RemovePath(m_strPartName.c_str());
    m_strPartName = CString();
}

void CStdioFile::Fail(int cause)
{
    if (m_pFile) {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
    RemovePart();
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
    if (!m_strPartName.IsEmpty()) {
        const int cause = FinishPart(f, m_strPartName.c_str(), m_strFileName.c_str());
        // The part is gone either way: in the file's place, or removed.
        m_strPartName = CString();
        if (cause != CFileException::none) throw CFileException(cause, m_strFileName);
        return;
    }
    if (!(m_bWrite ? CloseWritten(f) : std::fclose(f) == 0)) Fail(CFileException::diskFull);
}

CPartFile::CPartFile(const std::string& strPath, size_t nBufferBytes)
    : m_strPath(strPath), m_strPart(CStdioFile::PartFileName(strPath.c_str()).str()), m_buffer(nBufferBytes)
{
    m_pFile = strPath.empty() ? nullptr : OpenPath(m_strPart.c_str(), "wb");
    if (m_pFile && !m_buffer.empty()) std::setvbuf(m_pFile, m_buffer.data(), _IOFBF, m_buffer.size());
}

CPartFile::~CPartFile() { Abandon(); }

bool CPartFile::Write(const std::string& strBytes)
{
    if (!m_pFile || m_bFailed) return false;
    if (std::fwrite(strBytes.data(), 1, strBytes.size(), m_pFile) != strBytes.size()) m_bFailed = true;
    return !m_bFailed;
}

bool CPartFile::Commit()
{
    if (!m_pFile) return false;
    if (m_bFailed) {
        Abandon();
        return false;
    }
    std::FILE* f = m_pFile;
    m_pFile = nullptr;
    return FinishPart(f, m_strPart.c_str(), m_strPath.c_str()) == CFileException::none;
}

void CPartFile::Abandon()
{
    if (!m_pFile) return;
    std::fclose(m_pFile);
    m_pFile = nullptr;
    // Only a part this object made is removed: one it could not open may be someone else's file.
    RemovePath(m_strPart.c_str());
}

CString GetCurrentFolder()
{
#ifdef _WIN32
    wchar_t* p = _wgetcwd(nullptr, 0);
    if (!p) return CString();
    CString folder(WideToUtf8(p));
    free(p);
    return folder;
#else
    char* p = getcwd(nullptr, 0);
    if (!p) return CString();
    CString folder(p);
    free(p);
    return folder;
#endif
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

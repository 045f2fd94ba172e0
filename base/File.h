// CStdioFile: the program's text file, and CFileException, the error it raises; CPartFile: the file
// written whole or not at all that the solvers and the tools write without raising.
//
// Text mode writes every "\n" as CR LF. ReadString drops the line end, which is LF with or without one CR
// before it, and also returns a last line that has no line end. A file that cannot be opened, created,
// read or written raises CFileException. In the windowed program the window layer's message dispatch
// catches it, ending the handler that was running, and reports it (platform/Window.h), so the program's
// code neither catches nor reports it; the solver programs catch it themselves. A line longer than
// MAX_LINE characters is returned cut to MAX_LINE + 1, so that no file can make a reader hold more than
// that; no format of the program has lines that long.
//
// With modeReplace a file that is created is never seen half written: the text goes to a part file beside
// it (its name and ".part"), which takes the file's place only once Close has written all of it. A write
// that fails, a part that cannot take the file's place, and a file object that ends without Close remove
// the part and leave the file as it was. The error still names the file itself.
//
// A write is done only when the last flush and the close have both succeeded: the C runtime of Windows
// that Wine provides returns success from fclose when its own final flush fails on a full disk, so Close
// flushes first and asks the stream for an error before it closes.
#ifndef BASE_FILE_H
#define BASE_FILE_H

#include "Types.h"
#include "String.h"

#include <cstdio>
#include <string>
#include <vector>

class CFileException {
public:
    enum Cause { none = 0, generic = 1, fileNotFound = 2, badPath = 3, accessDenied = 5, diskFull = 14 };

    CFileException(int cause, const CString& strFileName) : m_cause(cause), m_strFileName(strFileName) {}

    // The platform's text for this error, naming the file.
    CString GetErrorMessage() const;

    int m_cause;
    CString m_strFileName;
};

class CStdioFile {
public:
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeCreate = 0x1000,
        typeText = 0x4000,
        modeReplace = 0x10000,  // with modeCreate: whole or not at all, through a part file
    };
    enum { MAX_LINE = 65536 };

    // Opens at once; raises CFileException when the file cannot be opened or created.
    CStdioFile(const char* pszFileName, UINT nOpenFlags);
    ~CStdioFile();
    CStdioFile(const CStdioFile&) = delete;
    CStdioFile& operator=(const CStdioFile&) = delete;

    // Reads the next line into rString without its line end; FALSE at the end of the file.
    BOOL ReadString(CString& rString);
    // Writes the text, each "\n" as CR LF.
    void WriteString(const char* psz);
    // Closes the file; with modeReplace the part then takes the file's place.
    void Close();

    // The part file that modeReplace writes for a file of this name.
    static CString PartFileName(const char* pszFileName);

private:
    void Fail(int cause);
    void RemovePart();

    std::FILE* m_pFile = nullptr;
    bool m_bWrite = false;  // opened to be written, so Close must see the text reach the file
    CString m_strFileName;
    CString m_strPartName;  // with modeReplace: where the text goes until Close
};

// A file written whole or not at all, for the programs that report a failed write in their own words
// instead of raising CFileException: the solver programs, the command line, the study. The bytes go to
// the part file beside it (CStdioFile::PartFileName), which takes the file's place on Commit, the way a
// CStdioFile of modeReplace finishes. A write that fails, a last flush or close that fails, a part that
// cannot take the file's place, and an object that ends without Commit remove the part and leave the
// file as it was.
class CPartFile {
public:
    // Opens the part file at once; nBufferBytes, when given, is the stream's buffer, for long files
    // written line by line.
    explicit CPartFile(const std::string& strPath, size_t nBufferBytes = 0);
    ~CPartFile();
    CPartFile(const CPartFile&) = delete;
    CPartFile& operator=(const CPartFile&) = delete;

    // False when the part could not be made: nothing is written, and Commit fails.
    bool IsOpen() const { return m_pFile != nullptr; }
    // Appends the bytes; false when this or an earlier write failed, after which nothing more is written.
    bool Write(const std::string& strBytes);
    // The part takes the file's place: true only when every byte written is in the file under its name.
    bool Commit();
    // The part goes, the file stays as it was.
    void Abandon();

    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
    std::string m_strPart;
    std::vector<char> m_buffer;  // outlives the stream, which is closed before it goes
    std::FILE* m_pFile = nullptr;
    bool m_bFailed = false;
};

// Runs a write that raises CFileException when it fails, and says whether it succeeded instead: for a
// caller that refuses what needs the file rather than report the error.
template <typename Write>
BOOL TryWrite(Write write)
{
    try {
        write();
        return TRUE;
    } catch (const CFileException&) {
        return FALSE;
    }
}

// The process's current folder, the one that bare file names resolve against; empty if the system
// cannot tell it.
CString GetCurrentFolder();

#endif

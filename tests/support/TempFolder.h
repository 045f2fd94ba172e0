// A fresh folder under /tmp for one test, removed with what it holds when the object goes; a test that
// works in it (the program writes node.dat and goal.dat where it runs) enters it, and leaves it again at
// the end. Whole files read and written as bytes.
#ifndef TESTS_SUPPORT_TEMPFOLDER_H
#define TESTS_SUPPORT_TEMPFOLDER_H

#include <string>

class CTempFolder {
public:
    // A folder /tmp/korvane-<tag>-XXXXXX; Path() is empty when it could not be made.
    explicit CTempFolder(const char* pszTag = "test");
    ~CTempFolder();
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;

    const std::string& Path() const { return m_strPath; }
    std::string Path(const std::string& strName) const { return m_strPath + "/" + strName; }
    // Makes it the current folder until the object goes; false when that fails.
    bool Enter();
    void Write(const std::string& strName, const std::string& strBytes) const;
    std::string Read(const std::string& strName) const;

private:
    std::string m_strPath;
    std::string m_strLeftFrom;  // the current folder before Enter
};

// A whole file's bytes; empty when it cannot be read.
std::string ReadBytes(const std::string& strPath);
// Creates or replaces the file with exactly these bytes (no line-end translation).
void WriteBytes(const std::string& strPath, const std::string& strBytes);

#endif

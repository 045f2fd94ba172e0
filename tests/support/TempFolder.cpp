// The tests' temporary folders and whole-file helpers.
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

CTempFolder::CTempFolder(const char* pszTag)
{
    std::string strTemplate = (std::filesystem::temp_directory_path() / ("korvane-" + std::string(pszTag) + "-XXXXXX")).string();
    // mkdtemp writes the final name over the X's in this string's own buffer. On failure m_strPath
    // stays empty, which Enter and the destructor check.
    if (mkdtemp(strTemplate.data())) m_strPath = strTemplate;
}

CTempFolder::~CTempFolder()
{
    std::error_code error;
    // The folder is left before it is removed. The error_code overloads report failure without
    // throwing from the destructor.
    if (!m_strLeftFrom.empty()) std::filesystem::current_path(m_strLeftFrom, error);
    if (!m_strPath.empty()) std::filesystem::remove_all(m_strPath, error);
}

bool CTempFolder::Enter()
{
    std::error_code error;
    const std::string strHere = std::filesystem::current_path(error).string();
    if (m_strPath.empty() || error) return false;
    std::filesystem::current_path(m_strPath, error);
    if (error) return false;
    // Only the first Enter records the old folder; a second would record the temporary one, and
    // the destructor would return there.
    if (m_strLeftFrom.empty()) m_strLeftFrom = strHere;
    return true;
}

void CTempFolder::Write(const std::string& strName, const std::string& strBytes) const { WriteBytes(Path(strName), strBytes); }

std::string CTempFolder::Read(const std::string& strName) const { return ReadBytes(Path(strName)); }

std::string ReadBytes(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteBytes(const std::string& strPath, const std::string& strBytes)
{
    // The unnamed stream closes at the end of the statement, so a following ReadBytes sees the
    // bytes.
    std::ofstream(strPath, std::ios::binary | std::ios::trunc) << strBytes;
}

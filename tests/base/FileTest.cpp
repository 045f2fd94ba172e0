// The text file class: CR LF on writing, LF or CR LF on reading, a last line without a line end, lines
// cut past the limit, and the error raised for a file that cannot be opened or written; the part file
// that the solvers and the tools write whole or not at all.
#include "base/File.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <sys/stat.h>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class FileTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return m_folder.Path(name); }

    void Write(const std::string& name, const std::string& bytes) const { m_folder.Write(name, bytes); }

    std::vector<std::string> ReadLines(const std::string& name) const
    {
        std::vector<std::string> lines;
        CStdioFile file(Path(name.c_str()).c_str(), CStdioFile::modeRead | CStdioFile::typeText);
        CString line;
        while (file.ReadString(line)) lines.push_back(line.str());
        file.Close();
        return lines;
    }

    CTempFolder m_folder{"file"};
};

struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

TEST_F(FileTest, ReadsLinesWhateverTheirEnds)
{
    const ReadCase cases[] = {
        {"crlf", "a\r\nbc\r\n", {"a", "bc"}},
        {"lf", "a\nbc\n", {"a", "bc"}},
        {"mixed", "a\r\nbc\n", {"a", "bc"}},
        {"no end on the last line", "a\r\nbc", {"a", "bc"}},
        {"empty lines count", "a\r\n\r\n\n", {"a", "", ""}},
        {"a lone CR stays in the line", "a\rb\r\n", {"a\rb"}},
        {"only one CR before LF is dropped", "a\r\r\n", {"a\r"}},
        {"empty file", "", {}},
        {"NUL bytes stay", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
    };
    for (const ReadCase& c : cases) {
        Write("in.txt", c.bytes);
        EXPECT_EQ(c.lines, ReadLines("in.txt")) << c.name;
    }
}

TEST_F(FileTest, CutsLinesPastTheLimitAndGoesOnWithTheNext)
{
    std::string longLine(CStdioFile::MAX_LINE * 3, 'x');
    Write("in.txt", longLine + "\r\nnext\r\n" + std::string(CStdioFile::MAX_LINE, 'y') + "\r\n");
    std::vector<std::string> lines = ReadLines("in.txt");
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(static_cast<size_t>(CStdioFile::MAX_LINE) + 1, lines[0].size());
    EXPECT_EQ("next", lines[1]);
    EXPECT_EQ(std::string(CStdioFile::MAX_LINE, 'y'), lines[2]) << "a line of exactly the limit is whole";
}

TEST_F(FileTest, WritesEveryLineEndAsCrLf)
{
    {
        CStdioFile file(Path("out.txt").c_str(), CStdioFile::modeCreate | CStdioFile::modeWrite | CStdioFile::typeText);
        file.WriteString("  1  25\n");
        file.WriteString("a\nb\n");
        file.Close();
    }
    EXPECT_EQ("  1  25\r\na\r\nb\r\n", m_folder.Read("out.txt"));
}

TEST_F(FileTest, CreatingCutsAnExistingFile)
{
    Write("out.txt", "old old old\r\n");
    {
        CStdioFile file(Path("out.txt").c_str(), CStdioFile::modeCreate | CStdioFile::modeWrite | CStdioFile::typeText);
        file.WriteString("new\n");
        file.Close();
    }
    EXPECT_EQ(std::vector<std::string>{"new"}, ReadLines("out.txt"));
}

TEST_F(FileTest, AFileThatCannotBeOpenedRaisesTheFileErrorNamingIt)
{
    const std::string missing = Path("missing.dat");
    try {
        CStdioFile file(missing.c_str(), CStdioFile::modeRead);
        FAIL() << "no error raised";
    } catch (const CFileException& e) {
        EXPECT_EQ(CFileException::fileNotFound, e.m_cause);
        EXPECT_EQ(missing, e.m_strFileName.str());
        EXPECT_NE(-1, e.GetErrorMessage().Find(missing.c_str()));
    }
    const std::string inMissingFolder = Path("no/such/folder/node.dat");
    EXPECT_THROW(CStdioFile(inMissingFolder.c_str(), CStdioFile::modeCreate | CStdioFile::modeWrite), CFileException);
}

const UINT kReplace = CStdioFile::modeCreate | CStdioFile::modeWrite | CStdioFile::typeText | CStdioFile::modeReplace;

TEST_F(FileTest, AReplacedFileTakesTheOldOnesPlaceWholeOnClose)
{
    Write("node.dat", "old\r\n");
    {
        CStdioFile file(Path("node.dat").c_str(), kReplace);
        file.WriteString("new\n");
        // Until Close the old file is what a reader finds.
        EXPECT_EQ("old\r\n", m_folder.Read("node.dat"));
        file.Close();
    }
    EXPECT_EQ("new\r\n", m_folder.Read("node.dat"));
    EXPECT_NE(0, access(CStdioFile::PartFileName(Path("node.dat").c_str()).c_str(), F_OK)) << "the part is gone";
    // A file that did not exist is made the same way.
    {
        CStdioFile file(Path("goal.dat").c_str(), kReplace);
        file.WriteString("  1   2\n");
        file.Close();
    }
    EXPECT_EQ("  1   2\r\n", m_folder.Read("goal.dat"));
}

// Every way a replaced file can fail: the old file keeps its bytes, no part is left behind, and the error
// names the file itself with the cause a plain write would have given.
TEST_F(FileTest, AFailedReplaceKeepsTheOldFileWholeAndLeavesNoPart)
{
    const std::string old(5000, 'o');
    const std::string target = Path("node.dat");
    const std::string part = CStdioFile::PartFileName(target.c_str()).str();
    std::string line(26, 'x');
    line += "\n";

    struct Case {
        const char* name;
        int cause;
        void (*write)(const std::string& target, const std::string& line);
    };
    const Case cases[] = {
        {"a write past what the disk takes", CFileException::diskFull,
         [](const std::string& t, const std::string& l) {
             CFileSizeLimit limit(4096);
             CStdioFile file(t.c_str(), kReplace);
             for (int i = 0; i < 400; ++i) file.WriteString(l.c_str());
             file.Close();
         }},
        {"a close that cannot write the rest", CFileException::diskFull,
         [](const std::string& t, const std::string& l) {
             CStdioFile file(t.c_str(), kReplace);
             file.WriteString(l.c_str());
             CFileSizeLimit limit(0);
             file.Close();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("node.dat", old);
        try {
            c.write(target, line);
            ADD_FAILURE() << "no error raised";
        } catch (const CFileException& e) {
            EXPECT_EQ(c.cause, e.m_cause);
            EXPECT_EQ(target, e.m_strFileName.str());
        }
        EXPECT_EQ(old, m_folder.Read("node.dat"));
        EXPECT_NE(0, access(part.c_str(), F_OK)) << "a part is left";
    }

    // The file is a folder: the part is written but cannot take its place.
    std::remove(target.c_str());
    ASSERT_EQ(0, mkdir(target.c_str(), 0755));
    try {
        CStdioFile file(target.c_str(), kReplace);
        file.WriteString(line.c_str());
        file.Close();
        ADD_FAILURE() << "no error raised";
    } catch (const CFileException& e) {
        EXPECT_EQ(CFileException::accessDenied, e.m_cause);
        EXPECT_EQ(target, e.m_strFileName.str());
    }
    struct stat st{};
    EXPECT_EQ(0, stat(target.c_str(), &st));
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_NE(0, access(part.c_str(), F_OK)) << "a part is left";
    rmdir(target.c_str());
}

// A file created in place (without modeReplace) whose close cannot write the rest raises the error too.
TEST_F(FileTest, APlainFileWhoseCloseCannotWriteTheRestRaisesTheFileError)
{
    const std::string target = Path("out.txt");
    try {
        CStdioFile file(target.c_str(), CStdioFile::modeCreate | CStdioFile::modeWrite | CStdioFile::typeText);
        file.WriteString("a line\n");
        CFileSizeLimit limit(0);
        file.Close();
        ADD_FAILURE() << "no error raised";
    } catch (const CFileException& e) {
        EXPECT_EQ(CFileException::diskFull, e.m_cause);
        EXPECT_EQ(target, e.m_strFileName.str());
    }
}

TEST_F(FileTest, AReplacedFileThatEndsUnclosedLeavesTheOldOne)
{
    Write("node.dat", "old\r\n");
    {
        CStdioFile file(Path("node.dat").c_str(), kReplace);
        file.WriteString("half a fi");
    }
    EXPECT_EQ("old\r\n", m_folder.Read("node.dat"));
    EXPECT_NE(0, access(CStdioFile::PartFileName(Path("node.dat").c_str()).c_str(), F_OK));
}

TEST_F(FileTest, APartFileTakesTheFilesPlaceWholeOnCommit)
{
    Write("best.txt", "an older set\n");
    {
        CPartFile file(Path("best.txt"));
        ASSERT_TRUE(file.IsOpen());
        EXPECT_EQ(Path("best.txt"), file.Path());
        EXPECT_TRUE(file.Write("# best set\r\n"));
        EXPECT_TRUE(file.Write("1 2 3\r\ntotal 2\r\n"));
        // Until Commit the old file is what a reader finds.
        EXPECT_EQ("an older set\n", m_folder.Read("best.txt"));
        EXPECT_TRUE(file.Commit());
        EXPECT_FALSE(file.Commit()) << "a second commit has nothing to put in place";
    }
    EXPECT_EQ("# best set\r\n1 2 3\r\ntotal 2\r\n", m_folder.Read("best.txt"));
    EXPECT_NE(0, access(Path("best.txt.part").c_str(), F_OK)) << "the part is gone";

    // A file that did not exist, written line by line through a buffer of its own, many times its size.
    std::string lines;
    {
        CPartFile file(Path("trace.csv"), 4096);
        for (int i = 0; i < 5000; ++i) {
            const std::string line = std::to_string(i) + ",1,2,3\n";
            lines += line;
            ASSERT_TRUE(file.Write(line));
        }
        EXPECT_TRUE(file.Commit());
    }
    EXPECT_EQ(lines, m_folder.Read("trace.csv"));
    EXPECT_NE(0, access(Path("trace.csv.part").c_str(), F_OK));
}

// Every way a part file can fail to become the file: Commit says so, the old file keeps its bytes and no
// part is left behind.
TEST_F(FileTest, APartFileThatCannotBeWrittenKeepsTheOldFileWholeAndLeavesNoPart)
{
    const std::string old(5000, 'o');
    const std::string target = Path("best.txt");
    const std::string part = target + ".part";

    struct Case {
        const char* name;
        // Writes through a part file for the target; what its Commit said.
        bool (*write)(const std::string& target);
    };
    const Case cases[] = {
        {"a write past what the disk takes",
         [](const std::string& t) {
             CFileSizeLimit limit(4096);
             CPartFile file(t);
             bool bWritten = true;
             for (int i = 0; i < 400; ++i) bWritten = file.Write(std::string(26, 'x') + "\n") && bWritten;
             EXPECT_FALSE(bWritten) << "no write said it failed";
             return file.Commit();
         }},
        {"a last flush that cannot write the rest",
         [](const std::string& t) {
             CPartFile file(t);
             EXPECT_TRUE(file.Write("a short set\n"));
             CFileSizeLimit limit(0);
             return file.Commit();
         }},
        {"a write that failed, though the disk has room again by the commit",
         [](const std::string& t) {
             CPartFile file(t);
             {
                 CFileSizeLimit limit(4096);
                 EXPECT_FALSE(file.Write(std::string(10000, 'x')));
             }
             EXPECT_FALSE(file.Write("more\n")) << "nothing is written after a failed write";
             return file.Commit();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("best.txt", old);
        EXPECT_FALSE(c.write(target));
        EXPECT_EQ(old, m_folder.Read("best.txt"));
        EXPECT_NE(0, access(part.c_str(), F_OK)) << "a part is left";
    }

    // The file is a folder: the part is written but cannot take its place.
    std::remove(target.c_str());
    ASSERT_EQ(0, mkdir(target.c_str(), 0755));
    {
        CPartFile file(target);
        EXPECT_TRUE(file.Write("a set\n"));
        EXPECT_FALSE(file.Commit());
    }
    struct stat st{};
    EXPECT_EQ(0, stat(target.c_str(), &st));
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_NE(0, access(part.c_str(), F_OK)) << "a part is left";
    rmdir(target.c_str());
}

TEST_F(FileTest, APartFileThatIsNotCommittedLeavesTheOldOne)
{
    Write("best.txt", "an older set\n");
    {
        CPartFile file(Path("best.txt"));
        file.Write("half a se");
    }
    EXPECT_EQ("an older set\n", m_folder.Read("best.txt"));
    EXPECT_NE(0, access(Path("best.txt.part").c_str(), F_OK));
    {
        CPartFile file(Path("best.txt"));
        file.Write("half a se");
        file.Abandon();
        EXPECT_NE(0, access(Path("best.txt.part").c_str(), F_OK)) << "abandoned, the part goes at once";
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_EQ("an older set\n", m_folder.Read("best.txt"));
}

// A part that cannot be made (a folder of its name stands there) writes nothing and commits nothing, and
// the folder, which is not the part file's own, is left alone.
TEST_F(FileTest, APartFileThatCannotBeMadeWritesNothingAndLeavesWhatIsThere)
{
    Write("best.txt", "an older set\n");
    ASSERT_EQ(0, mkdir(Path("best.txt.part").c_str(), 0755));
    {
        CPartFile file(Path("best.txt"));
        EXPECT_FALSE(file.IsOpen());
        EXPECT_FALSE(file.Write("a set\n"));
        EXPECT_FALSE(file.Commit());
    }
    EXPECT_EQ("an older set\n", m_folder.Read("best.txt"));
    struct stat st{};
    EXPECT_TRUE(stat(Path("best.txt.part").c_str(), &st) == 0 && S_ISDIR(st.st_mode));
    rmdir(Path("best.txt.part").c_str());
    EXPECT_FALSE(CPartFile(Path("no/such/folder/best.txt")).IsOpen());
}

TEST_F(FileTest, TheCurrentFolderIsTheOneBareNamesResolveAgainst)
{
    ASSERT_TRUE(m_folder.Enter());
    char* real = realpath(m_folder.Path().c_str(), nullptr);
    ASSERT_NE(nullptr, real);
    EXPECT_EQ(std::string(real), GetCurrentFolder().str());
    std::free(real);
}

} // namespace

// Tests of the start/goal file: the reader's messages and their precedence, the 30-car limit, the marks
// and goal.dat it leaves, the format test of one line, and the writer.
#include "ModelTestSupport.h"

#include "model/GoalFile.h"
#include "model/Problem.h"
#include "base/File.h"

#include <chrono>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

const char* const BAD_FORMAT = "ファイルの書式が違います\n再度設定を行ってください";
const char* const BAD_NODE = "このファイルのデータはノードの最大値を超えています\n再度設定を行ってください";
const char* const NO_CAR = "このファイルには1台も定義されていません";
const char* const TOO_MANY = "このファイルの車の設定が30台を超えています\n初めの30台分までをデータとして使用します";

// A 5 × 5 grid with an empty car table, as the start/goal command leaves them, and the messages shown.
class GoalFileTest : public CTempDirTest {
protected:
    GoalFileTest() : m_nodes(FullGrid(5, 5))
    {
        m_problem.m_nColumns = 5;
        m_problem.m_nRows = 5;
    }

    BOOL Load(const std::string& text, int nNodeCount = 25)
    {
        WriteText("cars.txt", text);
        return model::LoadGoalFile("cars.txt", m_nodes.data(), m_problem.m_cars, nNodeCount,
                                   [this](const char* text) { m_messages.push_back(text); });
    }

    void ExpectNothingChanged()
    {
        EXPECT_EQ(m_problem.GetCarCount(), 0);
        for (const CarTrip& car : m_problem.m_cars) EXPECT_EQ(car.goal, 0);
        for (const CNode& node : m_nodes) ASSERT_EQ(node.GetMark(), 0) << "node " << node.GetNumber();
        EXPECT_EQ(ReadText("goal.dat"), "old");
    }

    std::vector<CNode> m_nodes;
    CProblem m_problem;
    std::vector<std::string> m_messages;
};

std::string CarLines(int nCars)
{
    std::string text;
    char line[16];
    for (int i = 0; i < nCars; ++i) {
        std::snprintf(line, sizeof line, "%3d %3d\n", i % 25 + 1, 25 - i % 25);
        text += line;
    }
    return text;
}

TEST_F(GoalFileTest, RefusesAFaultyFileWithTheFirstFaultsMessage)
{
    struct Case {
        const char* name;
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        { "empty file", "", NO_CAR },
        { "empty line", "  1   2\n\n  3   4\n", BAD_FORMAT },
        { "tab as character 3", "  1\t  2\n", BAD_FORMAT },
        { "comma as character 3", "  1,  2\n", BAD_FORMAT },
        { "line of 8 characters", "  1   2 \n", BAD_FORMAT },
        { "line of 6 characters", "  1  2\n", BAD_FORMAT },
        { "start above the node count", " 26   2\n", BAD_NODE },
        { "goal above the node count", "  1  26\n", BAD_NODE },
        { "start of 0", "  0   2\n", BAD_NODE },
        { "goal of spaces", "  1    \n", BAD_NODE },
        { "negative goal", "  1  -5\n", BAD_NODE },
        { "format tested before the values", "999,999\n", BAD_FORMAT },
        { "bad value before a bad line", " 30   1\n  1,  2\n", BAD_NODE },
        { "bad line before a bad value", "  1,  2\n 30   1\n", BAD_FORMAT },
        { "bad line behind the thirtieth car", CarLines(31) + "  1,  2\n", BAD_FORMAT },
        { "blank line at the end", "  1   2\n\n", BAD_FORMAT },
    };
    for (const Case& c : cases) {
        WriteText("goal.dat", "old");
        m_messages.clear();
        EXPECT_FALSE(Load(c.text)) << c.name;
        EXPECT_EQ(m_messages, std::vector<std::string>{ c.message }) << c.name;
        ExpectNothingChanged();
    }
}

TEST_F(GoalFileTest, StopsReadingAtTheFirstFaultyLine)
{
    // A file behind a pipe ends only when its writer says so. The reader has what it needs to refuse the
    // file after the first line; one that keeps reading to the end would hold all of a huge file.
    ASSERT_EQ(mkfifo("cars.txt", 0600), 0);
    WriteText("goal.dat", "old");
    std::promise<void> answered;
    std::future<void> answer = answered.get_future();
    bool bAnsweredFirst = false;
    // Opened for reading too, so that the opening does not wait for the reader.
    int fd = open("cars.txt", O_RDWR);
    ASSERT_GE(fd, 0);
    std::thread writer([&] {
        const char line[] = "  1,  2\n";
        if (write(fd, line, sizeof line - 1) == static_cast<ssize_t>(sizeof line - 1)) {
            // The end of the file comes after the answer, or after long enough not to leave a reader
            // that waits for it hanging.
            bAnsweredFirst = answer.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
        }
        close(fd);
    });
    BOOL bLoaded = TRUE;
    try {
        bLoaded = model::LoadGoalFile("cars.txt", m_nodes.data(), m_problem.m_cars, 25,
                                      [this](const char* text) { m_messages.push_back(text); });
    } catch (const CFileException&) {
        ADD_FAILURE() << "the pipe could not be read";
    }
    answered.set_value();
    writer.join();
    EXPECT_FALSE(bLoaded);
    EXPECT_TRUE(bAnsweredFirst) << "the reader waited for the end of the file";
    EXPECT_EQ(m_messages, std::vector<std::string>{ BAD_FORMAT });
    ExpectNothingChanged();
}

TEST_F(GoalFileTest, RefusesEveryNodeWhenNoGridIsLoaded)
{
    WriteText("goal.dat", "old");
    EXPECT_FALSE(Load("  1   1\n", 0));
    EXPECT_EQ(m_messages, std::vector<std::string>{ BAD_NODE });
    ExpectNothingChanged();
}

TEST_F(GoalFileTest, LoadsTheCarsMarksTheirNodesAndWritesGoalDat)
{
    EXPECT_TRUE(Load("  1  25\n  7   7\n  1   3\n 25   2"));
    EXPECT_TRUE(m_messages.empty());
    ASSERT_EQ(m_problem.GetCarCount(), 4);
    EXPECT_EQ(m_problem.m_cars[1].start, 7);
    EXPECT_EQ(m_problem.m_cars[3].goal, 2);
    EXPECT_EQ(m_nodes[0].GetMark(), 1) << "start of two cars";
    EXPECT_EQ(m_nodes[6].GetMark(), 3) << "start and goal of one car";
    EXPECT_EQ(m_nodes[24].GetMark(), 3) << "goal of one car, start of another";
    EXPECT_EQ(m_nodes[1].GetMark(), 2);
    EXPECT_EQ(m_nodes[2].GetMark(), 2);
    EXPECT_EQ(m_nodes[3].GetMark(), 0);
    EXPECT_EQ(ReadText("goal.dat"), "  1  25\r\n  7   7\r\n  1   3\r\n 25   2\r\n");
    EXPECT_EQ(m_nodes[0].GetRight(), 2) << "roads stay";
}

TEST_F(GoalFileTest, WritesGoalDatInItsOwnForm)
{
    EXPECT_TRUE(Load("001 +25\r\n  5 007\r\n"));
    EXPECT_EQ(ReadText("goal.dat"), "  1  25\r\n  5   7\r\n");
}

TEST_F(GoalFileTest, TakesThirtyCarsAndWarnsOnceAboutMore)
{
    struct Case {
        int nLines;
        int nCars;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        { 1, 1, {} },
        { 30, 30, {} },
        { 31, 30, { TOO_MANY } },
        { 45, 30, { TOO_MANY } },
    };
    for (const Case& c : cases) {
        m_problem.ClearCars();
        m_messages.clear();
        EXPECT_TRUE(Load(CarLines(c.nLines))) << c.nLines << " lines";
        EXPECT_EQ(m_problem.GetCarCount(), c.nCars) << c.nLines << " lines";
        EXPECT_EQ(m_messages, c.messages) << c.nLines << " lines";
        std::string expected = CarLines(c.nCars);
        for (size_t at = 0; (at = expected.find('\n', at)) != std::string::npos; at += 2) expected.insert(at, "\r");
        EXPECT_EQ(ReadText("goal.dat"), expected) << c.nLines << " lines";
    }
}

TEST_F(GoalFileTest, AValueEqualToTheNodeCountIsANode)
{
    EXPECT_TRUE(Load(" 25  25\n"));
    EXPECT_EQ(m_nodes[24].GetMark(), 3);
    EXPECT_TRUE(Load("900 900\n", 900));
}

TEST_F(GoalFileTest, FilesThatCannotBeOpenedRaiseTheFileException)
{
    EXPECT_THROW(model::LoadGoalFile("no-such-file.txt", m_nodes.data(), m_problem.m_cars, 25,
                                     [this](const char* text) { m_messages.push_back(text); }),
                 CFileException);
    EXPECT_TRUE(m_messages.empty());

    std::filesystem::create_directory("goal.dat");
    EXPECT_THROW(Load("  1   2\n"), CFileException);
    EXPECT_THROW(model::SaveGoalFile(m_problem.m_cars), CFileException);
}

TEST(GoalLineTest, TestsTheFormatOnly)
{
    struct Case {
        const char* line;
        BOOL bValid;
        int start, goal;
    };
    const Case cases[] = {
        { "  1  25", TRUE, 1, 25 }, { "999 999", TRUE, 999, 999 }, { "  0  -1", TRUE, 0, -1 },
        { "       ", TRUE, 0, 0 },  { "  1,  2", FALSE, 0, 0 },    { "  1  2", FALSE, 0, 0 },
        { "  1   2 ", FALSE, 0, 0 }, { "", FALSE, 0, 0 },
    };
    for (const Case& c : cases) {
        int start = -100, goal = -100;
        EXPECT_EQ(model::ParseGoalLine(c.line, start, goal), c.bValid) << "\"" << c.line << "\"";
        if (c.bValid) {
            EXPECT_EQ(start, c.start) << "\"" << c.line << "\"";
            EXPECT_EQ(goal, c.goal) << "\"" << c.line << "\"";
        }
    }
}

TEST_F(GoalFileTest, WriterStopsAtTheFirstEmptySlot)
{
    m_problem.m_cars[0] = { 3, 12 };
    m_problem.m_cars[1] = { 100, 7 };
    m_problem.m_cars[3] = { 5, 5 };
    model::SaveGoalFile(m_problem.m_cars);
    EXPECT_EQ(ReadText("goal.dat"), "  3  12\r\n100   7\r\n");

    for (CarTrip& car : m_problem.m_cars) car = { 4, 9 };
    model::SaveGoalFile(m_problem.m_cars);
    std::string expected;
    for (int i = 0; i < MAX_CARS; ++i) expected += "  4   9\r\n";
    EXPECT_EQ(ReadText("goal.dat"), expected);

    m_problem.ClearCars();
    model::SaveGoalFile(m_problem.m_cars);
    EXPECT_EQ(ReadText("goal.dat"), "");
}

} // namespace

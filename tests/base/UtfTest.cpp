// UTF-8 to UTF-16 and back: every length of sequence, surrogate pairs, and faulty input in either form.
#include "base/Utf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Sound {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

const Sound kSound[] = {
    {"empty", "", u""},
    {"ASCII", "node.dat", u"node.dat"},
    {"two bytes", "\xC3\xA9t\xC3\xA9", {0x00E9, u't', 0x00E9}},
    {"three bytes", "\xE4\xBA\xBA\xE5\xB7\xA5\xE7\x94\x9F\xE5\x91\xBD", {0x4EBA, 0x5DE5, 0x751F, 0x547D}},
    {"half-width katakana", "\xEF\xBE\x83\xEF\xBE\x9E\xEF\xBE\x93", {0xFF83, 0xFF9E, 0xFF93}},
    {"four bytes become a surrogate pair", "a\xF0\x9F\x98\x80z", {u'a', 0xD83D, 0xDE00, u'z'}},
    {"the edges of each length",
     std::string("\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF"),
     {0x007F, 0x0080, 0x07FF, 0x0800, 0xFFFF, 0xD800, 0xDC00, 0xDBFF, 0xDFFF}},
    {"a NUL inside is a character", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
};

TEST(UtfTest, SoundTextConvertsBothWays)
{
    for (const Sound& c : kSound) {
        EXPECT_EQ(c.utf16, Utf8ToUtf16(c.utf8.data(), c.utf8.size())) << c.name;
        EXPECT_EQ(c.utf8, Utf16ToUtf8(c.utf16.data(), c.utf16.size())) << c.name;
    }
}

struct FaultyUtf8 {
    const char* name;
    std::string bytes;
    std::u16string utf16;
};

TEST(UtfTest, EachFaultyUtf8SequenceBecomesOneReplacementCharacter)
{
    const char16_t R = 0xFFFD;
    const FaultyUtf8 cases[] = {
        {"a lone continuation byte", "a\x80z", {u'a', R, u'z'}},
        {"bytes that never start a character", "\xC0\xC1\xF5\xFE\xFF", {R, R, R, R, R}},
        {"an overlong slash", "\xC0\xAF", {R, R}},
        {"an overlong three-byte form", "\xE0\x80\xAF", {R, R, R}},
        {"a surrogate written as UTF-8", "\xED\xA0\x80", {R, R, R}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"cut by the end", "a\xE4\xBA", {u'a', R}},
        {"cut by the end of a four-byte form", "\xF0\x9F\x98", {R}},
        {"cut by a character that starts afresh", "\xE4\xBA" "A\xE4\xBA\xBA", {R, u'A', 0x4EBA}},
        {"cut by another lead byte", "\xE4\xC3\xA9", {R, 0x00E9}},
    };
    for (const FaultyUtf8& c : cases) EXPECT_EQ(c.utf16, Utf8ToUtf16(c.bytes.data(), c.bytes.size())) << c.name;
}

struct FaultyUtf16 {
    const char* name;
    std::u16string units;
    std::string utf8;
};

TEST(UtfTest, EachLoneSurrogateBecomesOneReplacementCharacter)
{
    const std::string R = "\xEF\xBF\xBD";
    const FaultyUtf16 cases[] = {
        {"a high surrogate at the end", {u'a', 0xD83D}, "a" + R},
        {"a high surrogate before a plain character", {0xD83D, u'z'}, R + "z"},
        {"a low surrogate alone", {u'a', 0xDE00, u'z'}, "a" + R + "z"},
        {"a pair in the wrong order", {0xDE00, 0xD83D}, R + R},
        {"two high surrogates, then a low one", {0xD83D, 0xD83D, 0xDE00}, R + "\xF0\x9F\x98\x80"},
    };
    for (const FaultyUtf16& c : cases) EXPECT_EQ(c.utf8, Utf16ToUtf8(c.units.data(), c.units.size())) << c.name;
}

TEST(UtfTest, OnlyTheGivenLengthIsConverted)
{
    EXPECT_EQ(u"no", Utf8ToUtf16("node.dat", 2));
    EXPECT_EQ("no", Utf16ToUtf8(u"node.dat", 2));
    EXPECT_EQ(u"", Utf8ToUtf16(nullptr, 0));
    EXPECT_EQ("", Utf16ToUtf8(nullptr, 0));
}

} // namespace

/*
 * Checks ReadIniString and WriteIniString against files in the test folder. One parameterized
 * table feeds file text, a section and a key to ReadIniString with the default "DEF". The other
 * tests write through WriteIniString and then compare the exact file text or read the value back.
 * TestFolder supplies File, WriteText, ReadText and folder_.
 */
#include "common/registry/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/registry/registry_test_folder.h"

namespace paloma {
namespace {

// Longer than kIniMaxValueLength, so that the cutting of both stored values and defaults shows.
const std::string kLong300(300, 'x');

struct ReadCase {
    const char* name;
    std::string content;
    std::string section;
    std::string key;
    std::string expected;  // with the default "DEF"
};

class IniReadTest : public TestFolder, public testing::WithParamInterface<ReadCase> {};

TEST_P(IniReadTest, ReadsAsTheClassicReaderDoes) {
    const auto file = File("lang.ini");
    WriteText(file, GetParam().content);
    EXPECT_EQ(ReadIniString(file, GetParam().section, GetParam().key, "DEF"), GetParam().expected);
}

// Each row's name field becomes its test name. Rows with less obvious rules: an empty [Lang]
// followed by [Other] finds nothing, a key before any header belongs to no section, a second
// [Lang] is never read, and of two equal keys the first wins. In the last row, 253 'x' plus two
// two-byte letters makes 255 characters, so the second letter is dropped whole.
INSTANTIATE_TEST_SUITE_P(
    Rows, IniReadTest,
    testing::Values(
        ReadCase{"Plain", "[Lang]\nback=Zurueck\n", "Lang", "back", "Zurueck"},
        ReadCase{"NamesIgnoreCase", "[LANG]\nBack=Zurueck\n", "lang", "BACK", "Zurueck"},
        ReadCase{"BlanksTrimmed", "  [ Lang ]  \n  back  =  Zur ueck \t\n", "Lang", "back",
                 "Zur ueck"},
        ReadCase{"QuotesRemoved", "[Lang]\nback=\"  Back \"\nx='y'\n", "Lang", "back", "  Back "},
        ReadCase{"PresentButEmpty", "[Lang]\nback=\n", "Lang", "back", ""},
        ReadCase{"MissingKey", "[Lang]\nforward=Vor\n", "Lang", "back", "DEF"},
        ReadCase{"MissingSection", "[Other]\nback=B\n", "Lang", "back", "DEF"},
        ReadCase{"KeyInAnotherSection", "[Lang]\n[Other]\nback=B\n", "Lang", "back", "DEF"},
        ReadCase{"KeyBeforeAnySection", "back=B\n[Lang]\n", "Lang", "back", "DEF"},
        ReadCase{"FirstSectionOfANameCounts", "[Lang]\na=1\n[Lang]\nback=B\n", "Lang", "back",
                 "DEF"},
        ReadCase{"FirstKeyOfANameCounts", "[Lang]\nback=1\nback=2\n", "Lang", "back", "1"},
        ReadCase{"CommentIgnored", "[Lang]\n;back=C\nback=B\n", "Lang", "back", "B"},
        ReadCase{"EqualsInValue", "[Lang]\nback=a=b\n", "Lang", "back", "a=b"},
        ReadCase{"CrLfAndByteOrderMark", "\xEF\xBB\xBF[Lang]\r\nback=B\r\n", "Lang", "back", "B"},
        ReadCase{"NoFinalLineEnd", "[Lang]\nback=B", "Lang", "back", "B"},
        ReadCase{"CutTo254Characters", "[Lang]\nback=" + kLong300 + "\n", "Lang", "back",
                 std::string(254, 'x')},
        ReadCase{"CutNeverSplitsACharacter",
                 "[Lang]\nback=" + std::string(253, 'x') + "\xC3\xA4\xC3\xB6\n", "Lang", "back",
                 std::string(253, 'x') + "\xC3\xA4"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

class IniFileTest : public TestFolder {};

TEST_F(IniFileTest, MissingFileGivesTheDefaultCutTo254) {
    EXPECT_EQ(ReadIniString(File("none.ini"), "Lang", "back", "Back"), "Back");
    EXPECT_EQ(ReadIniString(File("none.ini"), "Lang", "back", kLong300), std::string(254, 'x'));
    // folder_ is a directory, which Load refuses, so the default is returned.
    EXPECT_EQ(ReadIniString(folder_, "Lang", "back", "Back"), "Back");
}

TEST_F(IniFileTest, WriteCreatesTheFileSectionAndKey) {
    const auto file = File("new.ini");
    ASSERT_TRUE(WriteIniString(file, "Lang", "back", "Zurueck"));
    ASSERT_TRUE(WriteIniString(file, "Lang", "home", "Start"));
    ASSERT_TRUE(WriteIniString(file, "Other", "x", "1"));
    // The second section gets a blank line before it, and LF line ends are used because the file
    // is new.
    EXPECT_EQ(ReadText(file), "[Lang]\nback=Zurueck\nhome=Start\n\n[Other]\nx=1\n");
}

TEST_F(IniFileTest, WriteKeepsEverythingElseIntact) {
    const auto file = File("lang.ini");
    // Mixed-case names, blanks around '=' and a trailing ';' text test that only the changed lines
    // change.
    WriteText(file, "; captions\r\n[Lang]\r\nBack = Old ; kept\r\nhome=H\r\n\r\n[Tail]\r\nz=9\r\n");
    ASSERT_TRUE(WriteIniString(file, "lang", "back", "New"));
    ASSERT_TRUE(WriteIniString(file, "Lang", "stop", "Halt"));
    // "Back" keeps its spelling but loses the blanks and the "; kept" text, which were part of the
    // old value. "stop" goes in before the blank line, and CRLF line ends are kept.
    EXPECT_EQ(ReadText(file),
              "; captions\r\n[Lang]\r\nBack=New\r\nhome=H\r\nstop=Halt\r\n\r\n[Tail]\r\nz=9\r\n");
}

// Each value overwrites the one before. The list holds values that QuoteForWriting must protect,
// with blanks at the ends or surrounding quotes of either kind, and values it must leave alone,
// such as a lone double quote.
TEST_F(IniFileTest, WrittenValuesReadBackUnchanged) {
    const auto file = File("round.ini");
    for (std::string value : {"", "plain", "  padded  ", "\"quoted\"", "'single'", "a=b;c",
                              "\xC3\xA4 UTF-8", "\"", "x\""}) {
        ASSERT_TRUE(WriteIniString(file, "S", "k", value)) << value;
        EXPECT_EQ(ReadIniString(file, "S", "k", "DEF"), value);
    }
}

TEST_F(IniFileTest, RefusesLineBreaksAndBadNamesWithoutTouchingTheFile) {
    const auto file = File("lang.ini");
    WriteText(file, "[Lang]\nback=B\n");
    // Each call is refused before any writing, so the file text stays as it was.
    EXPECT_FALSE(WriteIniString(file, "Lang", "back", "x\n[Evil]\ny=1"));
    EXPECT_FALSE(WriteIniString(file, "Lang", "back\r", "x"));
    EXPECT_FALSE(WriteIniString(file, "Lang", "a=b", "x"));
    EXPECT_FALSE(WriteIniString(file, "Lang", "", "x"));
    EXPECT_FALSE(WriteIniString(file, "La]ng", "k", "x"));
    EXPECT_EQ(ReadText(file), "[Lang]\nback=B\n");
}

TEST_F(IniFileTest, UnwritableTargetsFail) {
    // The parent folder of this file does not exist.
    EXPECT_FALSE(WriteIniString(File("missing/lang.ini"), "Lang", "back", "B"));
    // An existing directory is refused, because it exists but does not load as a file.
    EXPECT_FALSE(WriteIniString(folder_, "Lang", "back", "B"));
}

}  // namespace
}  // namespace paloma

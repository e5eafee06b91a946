/*
 * Tests XmlDocument's loading rules and text helpers. A parameterized table checks which leading
 * and trailing content still leaves a document loaded. Single tests check child lookup, text
 * joining and entity decoding, a save-and-reload round trip through a real file, and that a failed
 * load reports its error and cannot be saved.
 */
#include "common/xml/xml_document.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace paloma {
namespace {

namespace fs = std::filesystem;

// name becomes the test name suffix, so it must be unique and made only of letters, digits and
// underscores.
struct FirstNodeCase {
    const char* name;
    std::string text;
    XmlLoadStatus status;
};

class XmlFirstNodeTest : public testing::TestWithParam<FirstNodeCase> {};

// Root must be non-empty exactly when the status is Ok, because Root checks ok() and Parse resets
// the tree on failure.
TEST_P(XmlFirstNodeTest, OnlyTheNamedRootElementMayComeFirst) {
    XmlDocument document = XmlDocument::LoadText(GetParam().text, "Config");
    EXPECT_EQ(document.status(), GetParam().status) << document.error();
    EXPECT_EQ(static_cast<bool>(document.Root()), GetParam().status == XmlLoadStatus::Ok);
}

// Leading whitespace, a byte order mark and a trailing comment are accepted. A declaration,
// comment, instruction or doctype before the root, or a root with another name or letter case, is
// WrongFirstNode. Empty, broken and two-root texts are Malformed.
INSTANTIATE_TEST_SUITE_P(
    Rows, XmlFirstNodeTest,
    testing::Values(
        FirstNodeCase{"RootFirst", "<Config><KID>A</KID></Config>", XmlLoadStatus::Ok},
        FirstNodeCase{"LeadingWhitespace", " \r\n\t<Config/>\r\n", XmlLoadStatus::Ok},
        FirstNodeCase{"ByteOrderMark", "\xEF\xBB\xBF<Config/>", XmlLoadStatus::Ok},
        FirstNodeCase{"CommentAfterRoot", "<Config/>\n<!-- saved -->", XmlLoadStatus::Ok},
        FirstNodeCase{"Declaration", "<?xml version=\"1.0\"?>\n<Config/>",
                      XmlLoadStatus::WrongFirstNode},
        FirstNodeCase{"Comment", "<!-- settings -->\n<Config/>", XmlLoadStatus::WrongFirstNode},
        FirstNodeCase{"ProcessingInstruction", "<?style x?><Config/>",
                      XmlLoadStatus::WrongFirstNode},
        FirstNodeCase{"DocumentType", "<!DOCTYPE Config><Config/>", XmlLoadStatus::WrongFirstNode},
        FirstNodeCase{"OtherRoot", "<ScreenSaver/>", XmlLoadStatus::WrongFirstNode},
        FirstNodeCase{"RootNameCase", "<config/>", XmlLoadStatus::WrongFirstNode},
        FirstNodeCase{"Empty", "", XmlLoadStatus::Malformed},
        FirstNodeCase{"Unclosed", "<Config><KID>A</Config>", XmlLoadStatus::Malformed},
        FirstNodeCase{"HalfWritten", "<Config><KID>A</KID><SN", XmlLoadStatus::Malformed},
        FirstNodeCase{"TwoRoots", "<Config/><Config/>", XmlLoadStatus::Malformed}),
    [](const testing::TestParamInfo<FirstNodeCase>& info) { return std::string(info.param.name); });

// The two spellings of ScBV show that lookup is case-sensitive. The KID inside Outer is skipped
// because only direct children are searched, and of the two direct KID elements the first wins.
TEST(XmlDocumentTest, ChildLookupIsByExactNameAndTakesTheFirst) {
    XmlDocument document = XmlDocument::LoadText(
        "<Config><ScBV>True</ScBV><SCBV>False</SCBV><Outer><KID>inner</KID></Outer>"
        "<KID>first</KID><KID>second</KID></Config>",
        "Config");
    ASSERT_TRUE(document.ok());
    pugi::xml_node root = document.Root();
    EXPECT_EQ(XmlDocument::ChildText(root, "ScBV"), "True");
    EXPECT_EQ(XmlDocument::ChildText(root, "SCBV"), "False");
    EXPECT_EQ(XmlDocument::ChildText(root, "scbv"), std::nullopt);
    EXPECT_EQ(XmlDocument::ChildText(root, "KID"), "first");
    EXPECT_EQ(XmlDocument::ChildText(root, "Missing"), std::nullopt);
}

// Entities are decoded and CDATA joins the text around it. An empty element and one holding only
// spaces both read as empty strings, because whitespace-only text is not kept.
TEST(XmlDocumentTest, TextJoinsTextAndCdataAndDecodesEntities) {
    XmlDocument document = XmlDocument::LoadText(
        "<Config><DHP>http://a/?x=1&amp;y=&lt;2&gt;</DHP><T>a<![CDATA[<b>]]><i>c</i></T>"
        "<E></E><W>  </W></Config>",
        "Config");
    ASSERT_TRUE(document.ok());
    EXPECT_EQ(XmlDocument::ChildText(document.Root(), "DHP"), "http://a/?x=1&y=<2>");
    EXPECT_EQ(XmlDocument::ChildText(document.Root(), "T"), "a<b>c");
    EXPECT_EQ(XmlDocument::ChildText(document.Root(), "E"), "");
    EXPECT_EQ(XmlDocument::ChildText(document.Root(), "W"), "");
}

TEST(XmlDocumentTest, SavedFileHasNoDeclarationAndLoadsBack) {
    // The process id in the name keeps parallel runs of the test from sharing a file.
    const fs::path file = fs::temp_directory_path() / ("paloma-xml-" + std::to_string(::getpid()));
    XmlDocument document =
        XmlDocument::LoadText("<Config><KID>KIOSK</KID><DISC/></Config>", "Config");
    // Characters that need escaping must come back unchanged after save and reload.
    ASSERT_TRUE(XmlDocument::SetChildText(document.Root(), "KID", "Hall <3> & \"B\""));
    ASSERT_TRUE(XmlDocument::SetChildText(document.Root(), "DISC", "Terms"));
    EXPECT_FALSE(XmlDocument::SetChildText(document.Root(), "Missing", "x"));
    ASSERT_TRUE(document.SaveFile(file));

    std::ifstream in(file);
    std::string firstLine;
    std::getline(in, firstLine);
    // A root tag on the first line shows that no declaration was written; otherwise the LoadFile
    // below would report WrongFirstNode.
    EXPECT_EQ(firstLine, "<Config>");

    XmlDocument reloaded = XmlDocument::LoadFile(file, "Config");
    ASSERT_TRUE(reloaded.ok()) << reloaded.error();
    EXPECT_EQ(XmlDocument::ChildText(reloaded.Root(), "KID"), "Hall <3> & \"B\"");
    EXPECT_EQ(XmlDocument::ChildText(reloaded.Root(), "DISC"), "Terms");
    fs::remove(file);
}

// A Missing document must not create the target file when saved, and malformed text reports a
// nonzero error offset with its message.
TEST(XmlDocumentTest, MissingFileAndFailedLoadCannotBeSaved) {
    XmlDocument missing = XmlDocument::LoadFile("/nonexistent/config.xml", "Config");
    EXPECT_EQ(missing.status(), XmlLoadStatus::Missing);
    EXPECT_FALSE(missing.SaveFile(fs::temp_directory_path() / "paloma-xml-never"));
    EXPECT_FALSE(fs::exists(fs::temp_directory_path() / "paloma-xml-never"));

    XmlDocument malformed = XmlDocument::LoadText("<Config><A></Config>", "Config");
    EXPECT_EQ(malformed.status(), XmlLoadStatus::Malformed);
    EXPECT_FALSE(malformed.error().empty());
    EXPECT_GT(malformed.errorOffset(), 0);
}

}  // namespace
}  // namespace paloma

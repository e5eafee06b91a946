/*
 * Sets out the expected behaviour of RFS: allow-list matching in RFSTest, banned file types in
 * ParseFileType, and writing and loading the two list files. WithUrls and WithTypes build an
 * instance with one list set, and the URL list is also switched on or off. The RfsLists tests
 * write files with WriteRFSList or WriteFileFilter, load them with CreateRFSFilter or
 * CreateFileTypeFilter, and check the lists and IsOn afterwards.
 */
#include "common/rfs/rfs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/rfs/rfs_test_files.h"

namespace paloma {
namespace {

using Entries = std::vector<std::string>;

// Sets the list before switching the state, and defaults to On so that most tests see the list in
// force.
RFS WithUrls(Entries entries, FilterState state = FilterState::On) {
    RFS rfs;
    rfs.SetRFSList(std::move(entries));
    rfs.RFSon(state);
    return rfs;
}

RFS WithTypes(Entries entries) {
    RFS rfs;
    rfs.SetBadFiles(std::move(entries));
    return rfs;
}

TEST(RFS, PrefixStarEntryAllowsTheSiteInAnyCapitals) {
    // Capitals in the entry or in the address do not matter. A match must start at the beginning,
    // so an address that only contains the site later is refused, and the address must reach the
    // slash before the star.
    const RFS rfs = WithUrls({"http://www.Example.com/*"});
    const struct {
        const char* address;
        bool allowed;
    } rows[] = {
        {"http://www.example.com/", true},
        {"HTTP://WWW.EXAMPLE.COM/NEWS/INDEX.HTML", true},
        {"http://www.eXample.com/a?b=c", true},
        {"http://www.example.com", false},
        {"http://www.example.org/", false},
        {"http://evil.com/http://www.example.com/", false},
        {"", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(rfs.RFSTest(row.address), row.allowed) << row.address;
}

TEST(RFS, EntriesFollowTheWildcardRules) {
    const RFS rfs = WithUrls({"http://exact.com/page", "http://*.wild.net/*",
                              "http://shop.com/item?id=#", "http://broken.com/[abc*"});
    EXPECT_TRUE(rfs.RFSTest("http://exact.com/page"));
    // An entry with no star must match the whole address, so a trailing slash breaks the match.
    EXPECT_FALSE(rfs.RFSTest("http://exact.com/page/"));
    EXPECT_TRUE(rfs.RFSTest("http://a.b.wild.net/x"));
    EXPECT_TRUE(rfs.RFSTest("http://shop.com/item?id=7"));
    // Both "?" and "#" in the entry stand for one character here, as the X and the 7 show; a
    // second digit fails.
    EXPECT_TRUE(rfs.RFSTest("http://shop.com/itemXid=7"));
    EXPECT_FALSE(rfs.RFSTest("http://shop.com/item?id=77"));
    // An entry with an unclosed bracket allows nothing, and the rest keep working.
    EXPECT_FALSE(rfs.RFSTest("http://broken.com/[abc"));
    EXPECT_FALSE(rfs.RFSTest("http://broken.com/a"));
}

TEST(RFS, EverythingPassesUntilAListIsInForce) {
    // A default instance, an empty list and a switched-off list each let any address through.
    EXPECT_TRUE(RFS().RFSTest("http://any.where/"));
    EXPECT_TRUE(WithUrls({}).RFSTest("http://any.where/"));
    EXPECT_TRUE(WithUrls({"http://a.com/*"}, FilterState::Off).RFSTest("http://any.where/"));
    EXPECT_FALSE(WithUrls({"http://a.com/*"}).RFSTest("http://any.where/"));
    // A list of one empty entry is not empty, and the empty entry allows nothing.
    EXPECT_FALSE(WithUrls({""}).RFSTest("http://any.where/"));
    EXPECT_FALSE(WithUrls({""}).RFSTest(""));
}

TEST(RFS, ResourceAddressesPassOnlyAsWrittenAndOnlyInTheKiosk) {
    const RFS kiosk = WithUrls({"http://a.com/*"});
    EXPECT_TRUE(kiosk.RFSTest("http://res://internal/blocked.htm"));
    EXPECT_FALSE(kiosk.RFSTest("HTTP://RES://internal/blocked.htm"));
    EXPECT_FALSE(kiosk.RFSTest("http://res:/x"));

    // With ResourceAddresses::Listed these addresses get no such pass and must match the list like
    // any other.
    RFS library(ResourceAddresses::Listed);
    library.SetRFSList({"http://a.com/*"});
    library.RFSon(FilterState::On);
    EXPECT_FALSE(library.RFSTest("http://res://internal/blocked.htm"));
    EXPECT_TRUE(library.RFSTest("http://a.com/x"));
}

TEST(RFS, BannedTypesLookAtTheEndOfTheWholeAddress) {
    // The address must end in a listed type, in any capitals. Anything after the type, such as a
    // query or a fragment, lets it pass, and "exe" without its dot is no match.
    const RFS rfs = WithTypes({".exe", ".Zip"});
    const struct {
        const char* address;
        bool allowed;
    } rows[] = {
        {"http://a.com/setup.exe", false},
        {"HTTP://A.COM/SETUP.EXE", false},
        {"http://a.com/setup.exe?download=1", true},
        {"http://a.com/setup.exe#top", true},
        {"http://a.com/files.zip", false},
        {"http://a.com/exe", true},
        {"http://a.com/page.html", true},
        {"test.pdf", true},
    };
    for (const auto& row : rows) {
        // SkipRFS::Yes leaves the allow-list out, so only the type rule decides.
        EXPECT_EQ(rfs.ParseFileType(row.address, SkipRFS::Yes), row.allowed) << row.address;
    }
    EXPECT_TRUE(RFS().ParseFileType("http://a.com/setup.exe"));
}

TEST(RFS, FileTypeTestConsultsTheAllowListUnlessSkipped) {
    RFS rfs = WithUrls({"http://a.com/*"});
    EXPECT_TRUE(rfs.ParseFileType("http://b.com/x.html"));  // no types: not consulted
    rfs.SetBadFiles({".exe"});
    // Once a type list exists, an address outside the allow-list fails even though its type is not
    // banned.
    EXPECT_FALSE(rfs.ParseFileType("http://b.com/x.html"));
    EXPECT_TRUE(rfs.ParseFileType("http://b.com/x.html", SkipRFS::Yes));
    EXPECT_TRUE(rfs.ParseFileType("http://a.com/x.html"));
    rfs.RFSon(FilterState::Off);
    EXPECT_TRUE(rfs.ParseFileType("http://b.com/x.html"));
}

class RfsLists : public RfsTestFolder {};

TEST_F(RfsLists, SaveAndLoadKeepOrderPlusOneEmptyEntry) {
    RFS rfs;
    const Entries urls = {"http://www.mysite.com/*", "http://a.com/", "h", "http://b.org/?x=#"};
    // BuildListText ends each entry with CR, so the loaded list gains one empty entry after the
    // last CR, which is added to the expected list below.
    ASSERT_TRUE(rfs.WriteRFSList(RFS::BuildListText(urls), Path("URLs.rfs")).ok());
    EXPECT_TRUE(rfs.RFSList().empty());  // writing does not touch the lists in memory
    ASSERT_TRUE(rfs.CreateRFSFilter(Path("URLs.rfs")).ok());
    Entries expected = urls;
    expected.push_back("");
    EXPECT_EQ(rfs.RFSList(), expected);
    EXPECT_TRUE(rfs.IsOn());
    EXPECT_TRUE(rfs.RFSTest("http://www.mysite.com/a"));
    EXPECT_FALSE(rfs.RFSTest("http://www.other.com/"));
}

TEST_F(RfsLists, OneCharacterTypesAreDroppedOnLoad) {
    RFS rfs;
    // "." and "x" are one character long and the empty entry is shorter still, so none of the
    // three survives the load.
    ASSERT_TRUE(rfs.WriteFileFilter(".exe\r.\rx\r\r.pdf\r", Path("Files.rfs")).ok());
    ASSERT_TRUE(rfs.CreateFileTypeFilter(Path("Files.rfs")).ok());
    EXPECT_EQ(rfs.BadFiles(), (Entries{".exe", ".pdf"}));
    EXPECT_FALSE(rfs.IsOn());
    // The loaded ".pdf" bans even an address without a scheme.
    EXPECT_FALSE(rfs.ParseFileType("test.pdf", SkipRFS::Yes));
}

TEST_F(RfsLists, EmptyListFileLetsEverythingPass) {
    RFS rfs;
    // An empty text packs to CR LF alone and loads as an empty list. The switched-on filter still
    // passes every address because the list is empty.
    ASSERT_TRUE(rfs.WriteRFSList("", Path("URLs.rfs")).ok());
    ASSERT_TRUE(rfs.CreateRFSFilter(Path("URLs.rfs")).ok());
    EXPECT_TRUE(rfs.RFSList().empty());
    EXPECT_TRUE(rfs.IsOn());
    EXPECT_TRUE(rfs.RFSTest("http://any.where/"));
}

// A missing, empty, cut or undecodable file never replaces the list in force.
TEST_F(RfsLists, BadFilesKeepThePreviousListsAndState) {
    RFS rfs;
    ASSERT_TRUE(rfs.WriteRFSList("http://a.com/*\r", Path("URLs.rfs")).ok());
    ASSERT_TRUE(rfs.WriteFileFilter(".exe\r", Path("Files.rfs")).ok());
    ASSERT_TRUE(rfs.CreateRFSFilter(Path("URLs.rfs")).ok());
    ASSERT_TRUE(rfs.CreateFileTypeFilter(Path("Files.rfs")).ok());
    // Dropping the last three bytes loses the line end and one packed byte.
    const std::string good = ReadBytes(Path("URLs.rfs"));
    WriteBytes(Path("empty.rfs"), "");
    WriteBytes(Path("cut.rfs"), good.substr(0, good.size() - 3));
    WriteBytes(Path("garbage.rfs"), std::string("\x00\x00\x00\r\n", 5));

    const struct {
        std::filesystem::path path;
        RfsStatus::Code code;
    } rows[] = {
        {"", RfsStatus::Code::NotFound},
        {Path("missing.rfs"), RfsStatus::Code::NotFound},
        {Path("empty.rfs"), RfsStatus::Code::Malformed},
        {Path("cut.rfs"), RfsStatus::Code::Malformed},
        {Path("garbage.rfs"), RfsStatus::Code::Malformed},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(rfs.CreateRFSFilter(row.path).code, row.code) << row.path;
        EXPECT_EQ(rfs.CreateFileTypeFilter(row.path).code, row.code) << row.path;
        // The previous list, including the empty entry from its load, survives every failed load
        // of either kind.
        EXPECT_EQ(rfs.RFSList(), (Entries{"http://a.com/*", ""})) << row.path;
        EXPECT_EQ(rfs.BadFiles(), (Entries{".exe"})) << row.path;
        EXPECT_TRUE(rfs.RFSTest("http://a.com/x")) << row.path;
        EXPECT_FALSE(rfs.RFSTest("http://b.com/x")) << row.path;
    }

    // A missing file also leaves the allow-list switched off when it was off.
    RFS fresh;
    EXPECT_EQ(fresh.CreateRFSFilter(Path("missing.rfs")).code, RfsStatus::Code::NotFound);
    EXPECT_FALSE(fresh.IsOn());
}

TEST_F(RfsLists, ListsOverTheLimitAreRefusedAndNothingIsWritten) {
    RFS rfs;
    Entries many;
    // A thousand entries of about 22 characters each give far more than 16383 characters, as the
    // assertion confirms.
    for (int i = 0; i < 1000; ++i)
        many.push_back("http://www.site" + std::to_string(i) + ".com/*");
    const std::string text = RFS::BuildListText(many);
    ASSERT_GT(text.size(), RFS::kMaxListTextLength);
    const RfsStatus status = rfs.WriteRFSList(text, Path("URLs.rfs"));
    EXPECT_EQ(status.code, RfsStatus::Code::TooLong);
    EXPECT_EQ(status.message,
              "RFS list too long: " + std::to_string(text.size()) + " characters (at most 16383)");
    EXPECT_FALSE(std::filesystem::exists(Path("URLs.rfs")));
}

TEST(RFS, BuildListTextSkipsEmptyEntries) {
    // Empty entries are dropped rather than written as a bare CR, and an empty list gives an empty
    // text.
    EXPECT_EQ(RFS::BuildListText({"a", "", "b"}), "a\rb\r");
    EXPECT_EQ(RFS::BuildListText({}), "");
}

}  // namespace
}  // namespace paloma

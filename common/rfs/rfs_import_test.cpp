/*
 * Checks line splitting, the per-kind entry rules and the merging of entries into a list, each
 * against literal expected vectors.
 */
#include "common/rfs/rfs_import.h"

#include <gtest/gtest.h>

namespace paloma {
namespace {

using Entries = std::vector<std::string>;

TEST(RfsImport, LinesEndAtAnyLineEnd) {
    EXPECT_EQ(RfsImport::SplitLines("a\r\nb\nc\rd"), (Entries{"a", "b", "c", "d"}));
    EXPECT_EQ(RfsImport::SplitLines("a\r\n\r\nb\r\n"), (Entries{"a", "", "b"}));
    // The first LF ends "a" and the second ends an empty line, so one empty line comes back, but
    // none after the final line end.
    EXPECT_EQ(RfsImport::SplitLines("a\n\n"), (Entries{"a", ""}));
    EXPECT_EQ(RfsImport::SplitLines(""), Entries{});
}

TEST(RfsImport, EntriesFollowTheImportRules) {
    const struct {
        const char* line;
        RfsListKind kind;
        const char* entry;
    } rows[] = {
        {"http://a.com/", RfsListKind::Urls, "http://a.com/*"},
        {"http://a.com/*", RfsListKind::Urls, "http://a.com/*"},
        {"a.com", RfsListKind::Urls, "a.com*"},
        {"", RfsListKind::Urls, "*"},
        {"exe", RfsListKind::Types, ".exe"},
        {".exe", RfsListKind::Types, ".exe"},
        {"", RfsListKind::Types, "."},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(RfsImport::EntryFromLine(row.line, row.kind), row.entry) << row.line;
    }
}

TEST(RfsImport, AddsNewEntriesInFileOrderOrReplaces) {
    const Entries target = {"http://a.com/*", "http://b.com/*"};
    const Entries lines = {"http://c.com/", "http://a.com/", "http://c.com/*", "http://d.com/"};
    EXPECT_EQ(RfsImport::Apply(target, lines, RfsListKind::Urls, ImportMode::Add),
              (Entries{"http://a.com/*", "http://b.com/*", "http://c.com/*", "http://d.com/*"}));
    // Replace clears the target first, so the result is in file order: c, a, d.
    EXPECT_EQ(RfsImport::Apply(target, lines, RfsListKind::Urls, ImportMode::Replace),
              (Entries{"http://c.com/*", "http://a.com/*", "http://d.com/*"}));
    // Matching is case-sensitive, so ".EXE" is added beside ".exe".
    EXPECT_EQ(
        RfsImport::Apply({".exe"}, {"EXE", "exe", "zip"}, RfsListKind::Types, ImportMode::Add),
        (Entries{".exe", ".EXE", ".zip"}));
}

}  // namespace
}  // namespace paloma

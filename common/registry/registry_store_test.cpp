/*
 * Tests the parsing of root names and kind codes, value conversion, and RegistryStore on real
 * files in a per-test folder. The store tests check that values persist across opens, that names
 * and key paths ignore case, and that listing, removal and sub-key lookup work. They check that
 * bad, foreign and truncated files give errors, that a refused write rolls back with its reason,
 * and that two processes writing at once lose nothing.
 */
#include "common/registry/registry_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "common/registry/registry_test_folder.h"

namespace paloma {
namespace {

// The key path shared by most store tests.
constexpr std::string_view kPaloma = "Software\\Vantor\\Paloma";

TEST(RegistryValueTest, RootNamesAndKindCodes) {
    // Only the short names are accepted, in any case; the full name, the empty string and a
    // trailing backslash are rejected.
    const std::pair<const char*, std::optional<RegistryRoot>> roots[] = {
        {"HKCU", RegistryRoot::CurrentUser},
        {"hklm", RegistryRoot::LocalMachine},
        {"Hku", RegistryRoot::Users},
        {"HKDD", RegistryRoot::DynamicData},
        {"hkcc", RegistryRoot::CurrentConfig},
        {"HKCR", RegistryRoot::ClassesRoot},
        {"HKEY_LOCAL_MACHINE", std::nullopt},
        {"", std::nullopt},
        {"HKLM\\", std::nullopt}};
    for (const auto& [name, root] : roots)
        EXPECT_EQ(ParseRegistryRoot(name), root) << name;
    EXPECT_EQ(RegistryRootName(RegistryRoot::Users), "HKU");

    // Kind codes match in any letter case, but only as a single letter.
    EXPECT_EQ(ParseValueKind("S"), ValueKind::Text);
    EXPECT_EQ(ParseValueKind("b"), ValueKind::Boolean);
    EXPECT_EQ(ParseValueKind("D"), ValueKind::Number);
    EXPECT_EQ(ParseValueKind("SZ"), std::nullopt);
    EXPECT_EQ(ParseValueKind(""), std::nullopt);
}

TEST(RegistryValueTest, ConvertsOnlyWithoutLoss) {
    using V = RegistryValue;
    struct Row {
        V from;
        ValueKind to;
        std::optional<V> expected;
    };
    // Text converts only when it fully fits the target: whole 32-bit integers, or "TRUE", "0" and
    // "-1" for booleans. True becomes -1 as text and as a number.
    const Row rows[] = {
        {V::Text("594"), ValueKind::Number, V::Number(594)},
        {V::Text("-2147483648"), ValueKind::Number, V::Number(INT32_MIN)},
        {V::Text("2147483648"), ValueKind::Number, std::nullopt},
        {V::Text("12abc"), ValueKind::Number, std::nullopt},
        {V::Text(""), ValueKind::Number, std::nullopt},
        {V::Text("TRUE"), ValueKind::Boolean, V::Boolean(true)},
        {V::Text("0"), ValueKind::Boolean, V::Boolean(false)},
        {V::Text("-1"), ValueKind::Boolean, V::Boolean(true)},
        {V::Text("yes"), ValueKind::Boolean, std::nullopt},
        {V::Number(7), ValueKind::Boolean, V::Boolean(true)},
        {V::Number(-5), ValueKind::Text, V::Text("-5")},
        {V::Boolean(true), ValueKind::Text, V::Text("-1")},
        {V::Boolean(true), ValueKind::Number, V::Number(-1)},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.from.ConvertTo(row.to), row.expected) << row.from.ToText();
    }
}

class RegistryStoreTest : public TestFolder {
protected:
    // Returns nullptr when the open fails, so each test's ASSERT_TRUE(store) stops it early.
    std::unique_ptr<RegistryStore> OpenStore() {
        auto opened = RegistryStore::Open(File("registry.db"));
        EXPECT_TRUE(opened.ok()) << opened.error();
        return opened ? std::move(opened.value()) : nullptr;
    }
};

TEST_F(RegistryStoreTest, StoresEveryKindAndKeepsItAcrossOpens) {
    {
        // The store is closed at the end of this block, so the second open must read the values
        // back from the file.
        auto store = OpenStore();
        ASSERT_TRUE(store);
        ASSERT_TRUE(
            store->Set(RegistryRoot::LocalMachine, kPaloma, "CRlvl", RegistryValue::Text("594")));
        ASSERT_TRUE(
            store->Set(RegistryRoot::LocalMachine, kPaloma, "Flag", RegistryValue::Boolean(true)));
        ASSERT_TRUE(store->Set(RegistryRoot::CurrentUser, kPaloma, "Count",
                               RegistryValue::Number(INT32_MIN)));
        // The empty key path and the empty name (the key's default value) are stored like any
        // other value.
        ASSERT_TRUE(store->Set(RegistryRoot::ClassesRoot, "", "", RegistryValue::Text("")));
    }
    auto store = OpenStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Get(RegistryRoot::LocalMachine, kPaloma, "CRlvl").value(),
              RegistryValue::Text("594"));
    EXPECT_EQ(store->Get(RegistryRoot::LocalMachine, kPaloma, "Flag").value(),
              RegistryValue::Boolean(true));
    // A stored true reads back with the number -1.
    EXPECT_EQ(store->Get(RegistryRoot::LocalMachine, kPaloma, "Flag").value()->number, -1);
    EXPECT_EQ(store->Get(RegistryRoot::CurrentUser, kPaloma, "Count").value(),
              RegistryValue::Number(INT32_MIN));
    EXPECT_EQ(store->Get(RegistryRoot::ClassesRoot, "", "").value(), RegistryValue::Text(""));
    // The same key and name under another root is another value.
    EXPECT_EQ(store->Get(RegistryRoot::Users, kPaloma, "CRlvl").value(), std::nullopt);
}

TEST_F(RegistryStoreTest, KeysAndNamesIgnoreCaseAndStrayBackslashes) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->Set(RegistryRoot::LocalMachine, kPaloma, "Path", RegistryValue::Text("a")));
    // Differs only in letter case and stray backslashes, so it replaces the same value instead of
    // adding one.
    ASSERT_TRUE(store->Set(RegistryRoot::LocalMachine, "\\SOFTWARE\\vantor\\\\PALOMA\\", "PATH",
                           RegistryValue::Text("b")));
    auto listed = store->List(RegistryRoot::LocalMachine, "software\\VANTOR\\paloma");
    ASSERT_TRUE(listed);
    // One value, under the spelling of its first write.
    ASSERT_EQ(listed.value().size(), 1u);
    EXPECT_EQ(listed.value()[0], (NamedValue{"Path", RegistryValue::Text("b")}));
    // Wildcard characters of SQL are plain characters in names.
    EXPECT_EQ(store->Get(RegistryRoot::LocalMachine, kPaloma, "P%").value(), std::nullopt);
    EXPECT_EQ(store->Get(RegistryRoot::LocalMachine, kPaloma, "'; DROP TABLE x; --").value(),
              std::nullopt);
}

TEST_F(RegistryStoreTest, ListRemoveAndSubkeys) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    const RegistryRoot hklm = RegistryRoot::LocalMachine;
    ASSERT_TRUE(store->Set(hklm, kPaloma, "b", RegistryValue::Number(2)));
    ASSERT_TRUE(store->Set(hklm, kPaloma, "A", RegistryValue::Text("1")));
    ASSERT_TRUE(
        store->Set(hklm, "Software\\Vantor\\Paloma2", "UseWindowsScr", RegistryValue::Text("0")));
    // Creates the parent key "...\Sub" as well, which KeyExists checks below.
    ASSERT_TRUE(
        store->Set(hklm, "Software\\Vantor\\Paloma\\Sub\\Deep", "x", RegistryValue::Text("")));

    auto listed = store->List(hklm, kPaloma);
    ASSERT_TRUE(listed);
    // Sorted without regard to case, so "A" comes before "b".
    EXPECT_EQ(listed.value(), (std::vector<NamedValue>{{"A", RegistryValue::Text("1")},
                                                       {"b", RegistryValue::Number(2)}}));
    // Only direct children are listed, under their stored spelling; "Sub" belongs to the next
    // level down.
    EXPECT_EQ(store->ListSubkeys(hklm, "software\\vantor").value(),
              (std::vector<std::string>{"Paloma", "Paloma2"}));
    // The empty key lists the top-level keys of the root.
    EXPECT_EQ(store->ListSubkeys(hklm, "").value(), (std::vector<std::string>{"Software"}));
    EXPECT_TRUE(store->KeyExists(hklm, "Software\\Vantor\\Paloma\\Sub").value());
    // A prefix of an existing key's name is not itself a key.
    EXPECT_FALSE(store->KeyExists(hklm, "Software\\Vantor\\Pal").value());

    // True only when a value was actually removed; a missing value or key gives false.
    EXPECT_TRUE(store->Remove(hklm, kPaloma, "a").value());
    EXPECT_FALSE(store->Remove(hklm, kPaloma, "a").value());
    EXPECT_FALSE(store->Remove(hklm, "No\\Such\\Key", "a").value());
    EXPECT_EQ(store->List(hklm, kPaloma).value().size(), 1u);
}

TEST_F(RegistryStoreTest, BadFilesAreErrorsNamingTheFile) {
    // A file of 8192 'g' bytes is not a database; the test checks the error names it and the file
    // stays as it was.
    WriteText(File("garbage.db"), std::string(8192, 'g'));
    auto garbage = RegistryStore::Open(File("garbage.db"));
    ASSERT_FALSE(garbage.ok());
    EXPECT_NE(garbage.error().find("garbage.db"), std::string::npos) << garbage.error();
    EXPECT_EQ(ReadText(File("garbage.db")), std::string(8192, 'g'));

    // MustExist must neither succeed nor create the missing file.
    auto missing = RegistryStore::Open(File("missing.db"), OpenMode::MustExist);
    EXPECT_FALSE(missing.ok());
    EXPECT_FALSE(std::filesystem::exists(File("missing.db")));

    // A folder, and a path whose folder does not exist, both fail to open.
    EXPECT_FALSE(RegistryStore::Open(folder_).ok());
    EXPECT_FALSE(RegistryStore::Open(File("no/such/folder/registry.db")).ok());
}

TEST_F(RegistryStoreTest, AnotherProgramsDatabaseIsLeftAlone) {
    // The first setup has tables but no application id, which CreateSchema refuses; the second has
    // another id, which PrepareFile refuses.
    const char* setups[] = {"CREATE TABLE other (x); INSERT INTO other VALUES (42);",
                            "PRAGMA application_id = 7;"};
    for (const char* setup : setups) {
        const auto file = File("foreign.db");
        std::filesystem::remove(file);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, setup, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        const std::string before = ReadText(file);

        auto opened = RegistryStore::Open(file);
        ASSERT_FALSE(opened.ok()) << setup;
        // Both cases give the same message, and the file keeps its bytes.
        EXPECT_EQ(opened.error(), file.string() + ": not a registry file");
        EXPECT_EQ(ReadText(file), before);
    }
}

TEST_F(RegistryStoreTest, FailedWriteIsRolledBackAndSaysWhy) {
    auto store = OpenStore();
    ASSERT_TRUE(store);
    sqlite3* db = nullptr;
    // A second connection adds a trigger that aborts every value insert, which this store's next
    // Set then runs into.
    ASSERT_EQ(sqlite3_open(File("registry.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER refuse BEFORE INSERT ON registry_values "
                           "BEGIN SELECT RAISE(ABORT, 'disk says no'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    // Set inserts the keys "New" and "New\Key" before the value insert fails.
    auto written =
        store->Set(RegistryRoot::LocalMachine, "New\\Key", "v", RegistryValue::Text("x"));
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error(), File("registry.db").string() + ": disk says no");
    // The key created before the refused value went back with it.
    EXPECT_FALSE(store->KeyExists(RegistryRoot::LocalMachine, "New").value());
}

TEST_F(RegistryStoreTest, TruncatedFileGivesErrorsNotCrashes) {
    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        // 20 values of 3000 bytes spread over 7 keys, so the file holds more than the 6000 bytes
        // kept below.
        for (int i = 0; i < 20; ++i) {
            ASSERT_TRUE(store->Set(RegistryRoot::LocalMachine, "K" + std::to_string(i % 7),
                                   "v" + std::to_string(i),
                                   RegistryValue::Text(std::string(3000, 'v'))));
        }
    }
    std::filesystem::resize_file(File("registry.db"), 6000);
    auto opened = RegistryStore::Open(File("registry.db"));
    // The cut may already make the open fail. If the open succeeds, listing a key must report an
    // error rather than crash.
    if (!opened.ok()) return;
    auto listed = opened.value()->List(RegistryRoot::LocalMachine, "K3");
    EXPECT_FALSE(listed.ok());
}

// Two processes write at the same time, each with its own connection: every write of
// both must be there afterwards.
TEST_F(RegistryStoreTest, ConcurrentWritersFromTwoProcessesLoseNothing) {
    constexpr int kWritesPerProcess = 60;
    const std::filesystem::path file = File("registry.db");
    pid_t children[2] = {};
    for (int child = 0; child < 2; ++child) {
        // Each child opens its own connection after the fork, and the parent opens none before it,
        // so no SQLite handle crosses the fork.
        children[child] = ::fork();
        ASSERT_GE(children[child], 0);
        if (children[child] != 0) continue;
        int failures = 0;
        auto opened = RegistryStore::Open(file);
        if (!opened.ok()) {
            // _exit ends the child without running the test framework's exit handling; 100 marks a
            // failed open, 1 marks failed writes.
            std::fprintf(stderr, "child open: %s\n", opened.error().c_str());
            ::_exit(100);
        }
        RegistryStore& store = *opened.value();
        for (int i = 0; i < kWritesPerProcess; ++i) {
            const std::string name = "w" + std::to_string(child) + "-" + std::to_string(i);
            if (!store.Set(RegistryRoot::LocalMachine, kPaloma, name, RegistryValue::Number(i))) {
                ++failures;
            }
            // Both children keep overwriting the same "Last" value, which forces writes to
            // conflict.
            if (!store.Set(RegistryRoot::LocalMachine, kPaloma, "Last",
                           RegistryValue::Text(name))) {
                ++failures;
            }
        }
        ::_exit(failures == 0 ? 0 : 1);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    auto store = OpenStore();
    ASSERT_TRUE(store);
    auto listed = store->List(RegistryRoot::LocalMachine, kPaloma);
    ASSERT_TRUE(listed);
    // 60 distinct names from each child plus the shared "Last".
    EXPECT_EQ(listed.value().size(), 2u * kWritesPerProcess + 1);
    for (int child = 0; child < 2; ++child) {
        for (int i = 0; i < kWritesPerProcess; ++i) {
            const std::string name = "w" + std::to_string(child) + "-" + std::to_string(i);
            EXPECT_EQ(store->Get(RegistryRoot::LocalMachine, kPaloma, name).value(),
                      RegistryValue::Number(i))
                << name;
        }
    }
    const std::string last = store->Get(RegistryRoot::LocalMachine, kPaloma, "Last")
                                 .value()
                                 .value_or(RegistryValue{})
                                 .text;
    // Either child may write last, but each child writes "Last" for its final index, 59, at the
    // end.
    EXPECT_TRUE(last == "w0-59" || last == "w1-59") << last;
}

}  // namespace
}  // namespace paloma

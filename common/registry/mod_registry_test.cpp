/*
 * Tests ModRegistry against a store it borrows, and against an INI file written for each test. It
 * checks that every value kind round-trips through each registry root and through an INI file. It
 * checks that a target that is neither a root name nor an existing file gives defaults and changes
 * nothing. It also covers deletes, kind conversions, the application-key helpers, an unusable
 * registry file, and the opening of the registry's own file at first use.
 */
#include "common/registry/mod_registry.h"

#include <gtest/gtest.h>

#include "common/registry/registry_test_folder.h"

namespace paloma {
namespace {

using V = RegistryValue;

// Each test gets a fresh folder with a newly opened registry.db and an INI file, so no test sees
// another test's values.
class ModRegistryTest : public TestFolder {
protected:
    void SetUp() override {
        TestFolder::SetUp();
        auto opened = RegistryStore::Open(File("registry.db"));
        ASSERT_TRUE(opened.ok()) << opened.error();
        store_ = std::move(opened.value());
        // The ModRegistry only borrows store_, so the tests can inspect the store directly and see
        // what ModRegistry wrote.
        registry_ = std::make_unique<ModRegistry>(*store_);
        ini_ = File("settings.ini").string();
        // Later tests compare the whole file text, so this exact content matters: one comment
        // line, one section and one key.
        WriteText(ini_, "; operator file\n[Lang]\nback=Zurueck\n");
    }

    std::unique_ptr<RegistryStore> store_;
    // Declared after store_ so that it is destroyed first, while the store it borrows still
    // exists.
    std::unique_ptr<ModRegistry> registry_;
    std::string ini_;
};

TEST_F(ModRegistryTest, EveryKindRoundTripsThroughEveryTarget) {
    // The lower-case "hkcu" checks that root names match in any letter case, and ini_ checks that
    // the INI path is a target.
    const std::string targets[] = {"HKLM", "hkcu", "HKU", "HKDD", "HKCC", "HKCR", ini_};
    // The values cover the empty text, quote, equals and semicolon characters, non-ASCII bytes,
    // both booleans and both ends of the 32-bit range.
    const V values[] = {
        V::Text("594"),      V::Text(""),       V::Text("with \"quotes\" = and ; \xC3\xA4"),
        V::Boolean(true),    V::Boolean(false), V::Number(INT32_MIN),
        V::Number(INT32_MAX)};
    for (const std::string& target : targets) {
        for (const V& value : values) {
            SCOPED_TRACE(target + " " + std::string(ValueKindCode(value.kind)) + " " +
                         value.ToText());
            ASSERT_EQ(registry_->WriteSetting(target, "Software\\Vantor\\Paloma", "Name",
                                              value.kind, value),
                      SettingStatus::Ok);
            // The read uses "name" where the write used "Name", so names must match
            // case-insensitively for registry and INI targets alike.
            EXPECT_EQ(registry_->ReadSetting(target, "Software\\Vantor\\Paloma", "name", value.kind,
                                             V::Text("DEF")),
                      value);
        }
    }
}

TEST_F(ModRegistryTest, RegistryTextHasNoLengthLimitAndReadsBackUnchanged) {
    const std::string text(5000, 'r');
    ASSERT_EQ(registry_->WriteSetting("HKLM", "K", "T", ValueKind::Text, V::Text(text)),
              SettingStatus::Ok);
    EXPECT_EQ(registry_->ReadText("HKLM", "K", "T", ""), text);
}

TEST_F(ModRegistryTest, NeitherTargetReadsDefaultsAndWritesNothing) {
    const std::string nowhere = File("no-such.ini").string();
    // Each entry misses a different way: a file that does not exist, a full root name that is not
    // accepted, the empty string, and a folder, which exists but is not a file.
    for (const std::string& target :
         {nowhere, std::string("HKEY_LOCAL_MACHINE"), std::string(""), folder_.string()}) {
        EXPECT_EQ(registry_->ReadText(target, "Lang", "back", "Back"), "Back");
        EXPECT_EQ(registry_->ReadNumber(target, "Lang", "n", 7), 7);
        EXPECT_EQ(registry_->WriteSetting(target, "Lang", "back", ValueKind::Text, V::Text("x")),
                  SettingStatus::NoTarget);
        EXPECT_EQ(registry_->DeleteSetting(target, "Lang", "back"), SettingStatus::NoTarget);
    }
    // A write to a missing INI path must not create the file.
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    for (const char* root : {"HKLM", "HKCU"}) {
        // Checks that nothing was written under a "Lang" key in either root.
        EXPECT_TRUE(store_->List(*ParseRegistryRoot(root), "Lang").value().empty());
    }
}

TEST_F(ModRegistryTest, IniTargetReadsWithDefaultsAndTheBuffer) {
    // Section and key names match the INI file case-insensitively.
    EXPECT_EQ(registry_->ReadText(ini_, "LANG", "BACK", "Back"), "Zurueck");
    EXPECT_EQ(registry_->ReadText(ini_, "Lang", "forward", "Forward"), "Forward");
    EXPECT_EQ(registry_->ReadText(ini_, "Other", "back", "Back"), "Back");
    ASSERT_EQ(registry_->WriteSetting(ini_, "Lang", "home", ValueKind::Text,
                                      V::Text(std::string(300, 'h'))),
              SettingStatus::Ok);
    // The 300-character value is written in full, but the read gives back only its first 254
    // characters.
    EXPECT_EQ(registry_->ReadText(ini_, "Lang", "home", ""), std::string(254, 'h'));
    // The first 37 characters are the original 36-character text plus "h", so the new key line
    // comes after the original lines, which stay unchanged.
    EXPECT_EQ(ReadText(ini_).substr(0, 37), "; operator file\n[Lang]\nback=Zurueck\nh");
}

TEST_F(ModRegistryTest, DeleteRemovesRegistryValuesAndEmptiesIniKeys) {
    ASSERT_EQ(registry_->WriteSetting("HKLM", "K", "v", ValueKind::Text, V::Text("1")),
              SettingStatus::Ok);
    // The delete finds the value even though root, key and name are spelled in other cases.
    EXPECT_EQ(registry_->DeleteSetting("hklm", "k", "V"), SettingStatus::Ok);
    EXPECT_EQ(registry_->ReadText("HKLM", "K", "v", "gone"), "gone");
    // Deleting a value that is already gone is still Ok.
    EXPECT_EQ(registry_->DeleteSetting("HKLM", "K", "v"), SettingStatus::Ok);

    EXPECT_EQ(registry_->DeleteSetting(ini_, "Lang", "back"), SettingStatus::Ok);
    // The key stays, empty: a read gives the empty text, not the default.
    EXPECT_EQ(registry_->ReadText(ini_, "Lang", "back", "Back"), "");
    // Only the key's value is emptied: the comment line, section and key line all stay in the
    // file.
    EXPECT_EQ(ReadText(ini_), "; operator file\n[Lang]\nback=\n");
}

TEST_F(ModRegistryTest, ValuesOfAnotherKindConvertOrGiveTheDefault) {
    ASSERT_EQ(registry_->WriteSetting("HKLM", "K", "n", ValueKind::Text, V::Text("594")),
              SettingStatus::Ok);
    ASSERT_EQ(registry_->WriteSetting("HKLM", "K", "t", ValueKind::Text, V::Text("ten")),
              SettingStatus::Ok);
    EXPECT_EQ(registry_->ReadNumber("HKLM", "K", "n", 0), 594);
    // "ten" does not convert to a number or to a boolean, so each read gives its default.
    EXPECT_EQ(registry_->ReadNumber("HKLM", "K", "t", 10), 10);
    EXPECT_EQ(registry_->ReadBoolean("HKLM", "K", "t", true), true);

    // A number setting written from text is stored as a number.
    ASSERT_EQ(registry_->WriteSetting("HKLM", "K", "d", ValueKind::Number, V::Text("42")),
              SettingStatus::Ok);
    EXPECT_EQ(store_->Get(RegistryRoot::LocalMachine, "K", "d").value(), V::Number(42));
    // The failed conversion must leave the earlier stored number in place.
    EXPECT_EQ(registry_->WriteSetting("HKLM", "K", "d", ValueKind::Number, V::Text("x")),
              SettingStatus::BadValue);
    EXPECT_EQ(store_->Get(RegistryRoot::LocalMachine, "K", "d").value(), V::Number(42));
}

TEST_F(ModRegistryTest, AppValuesLiveUnderTheMakersKeys) {
    // The two writes go to different roots: text under HKLM, the number under HKCU.
    ASSERT_EQ(registry_->WriteAppValue("Vantor", "Paloma", "CRlvl", "594"), SettingStatus::Ok);
    ASSERT_EQ(registry_->WriteUserNumber("Vantor", "Paloma2", "Runs", 3), SettingStatus::Ok);
    EXPECT_EQ(registry_->ReadAppValue("Vantor", "Paloma", "CRlvl", "0"), "594");
    EXPECT_EQ(registry_->ReadAppValue("Vantor", "Paloma", "Debug", "1"), "1");
    EXPECT_EQ(store_->Get(RegistryRoot::LocalMachine, "Software\\Vantor\\Paloma", "CRlvl").value(),
              V::Text("594"));
    EXPECT_EQ(store_->Get(RegistryRoot::CurrentUser, "Software\\Vantor\\Paloma2", "Runs").value(),
              V::Number(3));
}

TEST_F(ModRegistryTest, UnusableRegistryFileGivesDefaultsAndFailedWrites) {
    // A file of 4096 'z' bytes is not a database; the second path lies in a folder that does not
    // exist.
    WriteText(File("broken.db"), std::string(4096, 'z'));
    for (const auto& file : {File("broken.db"), File("missing/registry.db")}) {
        ModRegistry registry(file);
        EXPECT_EQ(registry.ReadAppValue("Vantor", "Paloma", "KA", ""), "");
        EXPECT_EQ(registry.WriteAppValue("Vantor", "Paloma", "KA", "x"), SettingStatus::Failed);
        // INI targets still work without a registry.
        EXPECT_EQ(registry.ReadText(ini_, "Lang", "back", ""), "Zurueck");
    }
    // A failed open or write must leave the broken file byte for byte as it was.
    EXPECT_EQ(ReadText(File("broken.db")), std::string(4096, 'z'));
}

TEST_F(ModRegistryTest, OpensItsOwnFileAtFirstUse) {
    const auto file = File("own.db");
    {
        ModRegistry registry(file);
        // Constructing the registry alone must not create the file; the first write does.
        EXPECT_FALSE(std::filesystem::exists(file));
        ASSERT_EQ(registry.WriteAppValue("Vantor", "Paloma", "Path", "/var/log/paloma"),
                  SettingStatus::Ok);
    }
    // A second object on the same path sees the value, which shows it was stored in the file.
    ModRegistry again(file);
    EXPECT_EQ(again.ReadAppValue("Vantor", "Paloma", "Path", ""), "/var/log/paloma");
}

}  // namespace
}  // namespace paloma

#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/registry/registry_value.h"
#include "common/registry/store_result.h"

struct sqlite3;

namespace paloma {

// A named value as listed under a key.
struct NamedValue {
    std::string name;
    RegistryValue value;

    bool operator==(const NamedValue&) const = default;
};

enum class OpenMode {
    CreateIfMissing,  // a missing file becomes a new, empty registry
    MustExist,        // a missing file is an error (read-only tools)
};

// The registry: one SQLite file holding (root, key path, value name, kind, value).
//
// Key paths are backslash-separated ("Software\Vantor\Paloma"); leading, trailing and
// doubled backslashes are ignored. Key paths and value names compare without regard to
// ASCII letter case, and keep the spelling of their first write. The empty name is the
// key's default value.
//
// Several processes may read and write the same file at once: the file runs in WAL
// mode with a busy timeout, and every write is one immediate transaction, so no write
// is lost. One RegistryStore object belongs to one thread.
class RegistryStore {
public:
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    // Opens the file. A file that cannot be opened, is not a registry database or is
    // damaged gives a StoreError naming the file.
    static StoreResult<std::unique_ptr<RegistryStore>> Open(
        const std::filesystem::path& file, OpenMode mode = OpenMode::CreateIfMissing);

    const std::filesystem::path& path() const { return path_; }

    // The value, or std::nullopt when it does not exist.
    StoreResult<std::optional<RegistryValue>> Get(RegistryRoot root, std::string_view key,
                                                  std::string_view name);

    // Creates or replaces the value; creates the key and its parents as needed.
    StoreResult<StoreDone> Set(RegistryRoot root, std::string_view key, std::string_view name,
                               const RegistryValue& value);

    // Removes the value; true when it existed. A missing value is no error.
    StoreResult<bool> Remove(RegistryRoot root, std::string_view key, std::string_view name);

    // The values of one key, sorted by name (case-insensitively).
    StoreResult<std::vector<NamedValue>> List(RegistryRoot root, std::string_view key);

    // Creates the key and its parents (no error when it exists).
    StoreResult<StoreDone> CreateKey(RegistryRoot root, std::string_view key);
    StoreResult<bool> KeyExists(RegistryRoot root, std::string_view key);
    // The names of the direct sub-keys of a key, sorted case-insensitively.
    StoreResult<std::vector<std::string>> ListSubkeys(RegistryRoot root, std::string_view key);

    // "Software\\Vantor\\\\Paloma\\" becomes "Software\Vantor\Paloma".
    static std::string NormalizeKeyPath(std::string_view key);

private:
    RegistryStore(std::filesystem::path path, sqlite3* db);

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
};

}  // namespace paloma

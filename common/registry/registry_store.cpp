/*
 * Implements RegistryStore on one SQLite database, with one table for keys and one for values.
 * Open checks the path, opens the connection, and sets its busy timeout and result-code mode.
 * PrepareFile then rejects foreign or newer files, creates the schema in an empty file, and
 * switches to WAL. Every write (Set, CreateKey) runs through InWriteTransaction, so the key rows
 * made by InsertKeyWithParents and the value row commit or roll back together. Reads use the RAII
 * Statement wrapper. ValueOfRow turns each row back into a RegistryValue, and ErrorOf turns a
 * failing SQLite call into a StoreError that names the file.
 */
#include "common/registry/registry_store.h"

#include <sqlite3.h>

#include <cstdint>

namespace paloma {
namespace {

// Marks the file as ours ("PREG"), so that another program's database is never taken
// for a registry and changed.
constexpr std::int32_t kApplicationId = 0x50524547;
// This decimal must be kApplicationId itself, since PrepareFile and CreateSchema compare the
// stored id with kApplicationId.
constexpr const char* kSetApplicationId = "PRAGMA application_id=1347568967";  // 0x50524547
constexpr int kSchemaVersion = 1;
constexpr const char* kSetSchemaVersion = "PRAGMA user_version=1";
// How long a connection waits for another process's lock before SQLite reports busy; 10 seconds.
constexpr int kBusyTimeoutMilliseconds = 10000;

// NOCASE on path and name makes lookups, primary-key conflicts and the upsert match without regard
// to letter case. The value column has no type, so it holds text for 'S' and an integer for 'B'
// and 'D'.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS registry_keys (
    root TEXT NOT NULL,
    path TEXT NOT NULL COLLATE NOCASE,
    PRIMARY KEY (root, path)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS registry_values (
    root TEXT NOT NULL,
    key_path TEXT NOT NULL COLLATE NOCASE,
    name TEXT NOT NULL COLLATE NOCASE,
    kind TEXT NOT NULL CHECK (kind IN ('S', 'B', 'D')),
    value,
    PRIMARY KEY (root, key_path, name)
) WITHOUT ROWID;
)sql";

// One prepared statement; values are only ever bound, never spliced into SQL.
class Statement {
public:
    // A failed prepare leaves statement_ null, and every later call checks prepared() instead of
    // using it.
    Statement(sqlite3* db, const char* sql) {
        prepareStatus_ = sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool prepared() const { return prepareStatus_ == SQLITE_OK && statement_ != nullptr; }

    Statement& Bind(int index, std::string_view text) {
        if (prepared()) {
            // SQLITE_TRANSIENT makes SQLite copy the text, so callers may bind temporaries such as
            // the result of NormalizeKeyPath.
            sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()),
                              SQLITE_TRANSIENT);
        }
        return *this;
    }
    Statement& Bind(int index, std::int64_t number) {
        if (prepared()) sqlite3_bind_int64(statement_, index, number);
        return *this;
    }

    // Reset and clear the bindings so the same statement can be bound and stepped again, as the
    // loop in InsertKeyWithParents does.
    void Reset() {
        if (!prepared()) return;
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int Step() {
        // An unprepared statement reports its prepare error. If prepare succeeded but gave no
        // statement, as for SQL with no statement in it, it reports SQLITE_MISUSE instead.
        if (!prepared()) return prepareStatus_ == SQLITE_OK ? SQLITE_MISUSE : prepareStatus_;
        return sqlite3_step(statement_);
    }

    std::string Text(int column) const {
        // The text is fetched before its byte count, so the count is that of the text form; a NULL
        // column gives the empty string.
        const unsigned char* text = sqlite3_column_text(statement_, column);
        const int size = sqlite3_column_bytes(statement_, column);
        if (!text) return {};
        return std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(size));
    }
    std::int64_t Number(int column) const { return sqlite3_column_int64(statement_, column); }
    int Type(int column) const { return sqlite3_column_type(statement_, column); }

private:
    sqlite3_stmt* statement_ = nullptr;
    int prepareStatus_ = SQLITE_OK;
};

StoreError ErrorOf(sqlite3* db, const std::filesystem::path& path) {
    const int code = sqlite3_errcode(db);
    std::string reason = sqlite3_errmsg(db);
    // Busy and locked errors get a plain reason, since the busy timeout has already run out by
    // then. This comparison works only because extended result codes are turned off in Open.
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        reason = "the registry file stays locked by another program";
    }
    return StoreError{path.string() + ": " + reason};
}

bool Execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Reads a stored row back into a value. A row whose kind or content does not fit (an
// edited or damaged file) gives std::nullopt.
std::optional<RegistryValue> ValueOfRow(const Statement& row, int kindColumn, int valueColumn) {
    std::optional<ValueKind> kind = ParseValueKind(row.Text(kindColumn));
    if (!kind) return std::nullopt;
    if (*kind == ValueKind::Text) return RegistryValue::Text(row.Text(valueColumn));
    // Booleans and numbers must be stored as integers; any other storage class counts as damage.
    if (row.Type(valueColumn) != SQLITE_INTEGER) return std::nullopt;
    const std::int64_t number = row.Number(valueColumn);
    // Values outside the 32-bit range cannot come from Set, so they also count as damage.
    if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
    if (*kind == ValueKind::Boolean) return RegistryValue::Boolean(number != 0);
    return RegistryValue::Number(static_cast<std::int32_t>(number));
}

// Runs `work` inside one immediate write transaction. On failure the transaction is
// rolled back and the error is the one that stopped the work, taken before the rollback
// resets it.
template <typename Work>
std::optional<StoreError> InWriteTransaction(sqlite3* db, const std::filesystem::path& path,
                                             Work work) {
    // IMMEDIATE takes the write lock at the start, waiting up to the busy timeout, so no other
    // process can write between this transaction's reads and writes.
    if (!Execute(db, "BEGIN IMMEDIATE")) return ErrorOf(db, path);
    if (work() && Execute(db, "COMMIT")) return std::nullopt;
    StoreError failure = ErrorOf(db, path);
    Execute(db, "ROLLBACK");
    return failure;
}

bool InsertKeyWithParents(sqlite3* db, std::string_view root, std::string_view path) {
    Statement insert(db, "INSERT OR IGNORE INTO registry_keys (root, path) VALUES (?1, ?2)");
    // For "A\B\C", end is 1, then 3, then npos, which inserts "A", "A\B" and "A\B\C". An empty
    // path inserts nothing and returns true. OR IGNORE keeps existing keys and their first
    // spelling.
    for (std::size_t end = path.find('\\'); !path.empty(); end = path.find('\\', end + 1)) {
        insert.Reset();
        if (insert.Bind(1, root).Bind(2, path.substr(0, end)).Step() != SQLITE_DONE) return false;
        if (end == std::string_view::npos) break;
    }
    return true;
}

// Runs a query that gives one number. The statement is finished before returning, so
// no read lock is left behind: a connection that holds one while it asks for the write
// lock would deadlock with another writer, which SQLite reports as busy at once.
std::optional<std::int64_t> QueryNumber(sqlite3* db, const char* sql) {
    Statement query(db, sql);
    if (query.Step() != SQLITE_ROW) return std::nullopt;
    return query.Number(0);
}

// Makes a new file a registry. Only an empty database becomes ours.
std::optional<StoreError> CreateSchema(sqlite3* db, const std::filesystem::path& path) {
    // Set inside the transaction and checked after it, because the error from InWriteTransaction
    // would carry no useful reason for this case.
    bool foreign = false;
    std::optional<StoreError> failure = InWriteTransaction(db, path, [&] {
        std::optional<std::int64_t> tables = QueryNumber(db, "SELECT count(*) FROM sqlite_master");
        std::optional<std::int64_t> id = QueryNumber(db, "PRAGMA application_id");
        if (!tables || !id) return false;
        // Another process may have prepared it in the meantime.
        if (*id == kApplicationId) return true;
        // Tables without our id belong to another program, so nothing is written.
        if (*tables != 0) {
            foreign = true;
            return false;
        }
        // The schema, the id and the version are set in the same transaction, so another process
        // never sees the id without the tables.
        return Execute(db, kSchema) && Execute(db, kSetApplicationId) &&
               Execute(db, kSetSchemaVersion);
    });
    // The clear message replaces the generic error from the rolled-back transaction.
    if (foreign) return StoreError{path.string() + ": not a registry file"};
    return failure;
}

// Prepares a new or existing file: WAL mode, the ownership mark and the tables.
std::optional<StoreError> PrepareFile(sqlite3* db, const std::filesystem::path& path) {
    // This query fails on a file that is not a database, which gives that file's error. An id of 0
    // means the mark was never set.
    std::optional<std::int64_t> applicationId = QueryNumber(db, "PRAGMA application_id");
    if (!applicationId) return ErrorOf(db, path);
    if (*applicationId != 0 && *applicationId != kApplicationId) {
        return StoreError{path.string() + ": not a registry file"};
    }
    std::optional<std::int64_t> version = QueryNumber(db, "PRAGMA user_version");
    if (!version) return ErrorOf(db, path);
    // A version above ours means the layout may have changed, so the file is refused; an equal or
    // lower version is used as it is.
    if (*version > kSchemaVersion) {
        return StoreError{path.string() + ": made by a newer version of the registry"};
    }
    // Only an unmarked file is checked for tables and given the schema; a marked one is used as it
    // is.
    if (*applicationId == 0) {
        if (std::optional<StoreError> failure = CreateSchema(db, path)) return failure;
    }
    // WAL lets readers go on while one process writes. The mode is stored in the file;
    // on a read-only file the switch fails and reads still work.
    Execute(db, "PRAGMA journal_mode=WAL");
    return std::nullopt;
}

}  // namespace

RegistryStore::RegistryStore(std::filesystem::path path, sqlite3* db)
    : path_(std::move(path)), db_(db) {}

RegistryStore::~RegistryStore() {
    sqlite3_close(db_);
}

StoreResult<std::unique_ptr<RegistryStore>> RegistryStore::Open(const std::filesystem::path& file,
                                                                OpenMode mode) {
    std::error_code error;
    // The error_code overloads never throw; when the check itself fails, exists is false.
    const bool exists = std::filesystem::exists(file, error);
    if (mode == OpenMode::MustExist && !exists) {
        return StoreError{file.string() + ": no such registry file"};
    }
    // Rejects folders and other non-regular paths before SQLite sees them.
    if (exists && !std::filesystem::is_regular_file(file, error)) {
        return StoreError{file.string() + ": not a file"};
    }
    // FULLMUTEX serializes calls on this connection inside SQLite. Without CREATE, a missing file
    // makes the open fail.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX;
    if (mode == OpenMode::CreateIfMissing) flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite may return no handle at all when it cannot allocate one; closing a null handle
        // does nothing.
        StoreError failure = db ? ErrorOf(db, file) : StoreError{file.string() + ": out of memory"};
        sqlite3_close(db);
        return failure;
    }
    // Keeps sqlite3_errcode at primary codes, so that the busy and locked check in ErrorOf
    // matches.
    sqlite3_extended_result_codes(db, 0);
    sqlite3_busy_timeout(db, kBusyTimeoutMilliseconds);
    // The connection is closed on each failure path, because no RegistryStore takes ownership of
    // it then.
    if (std::optional<StoreError> failure = PrepareFile(db, file)) {
        sqlite3_close(db);
        return *failure;
    }
    return std::unique_ptr<RegistryStore>(new RegistryStore(file, db));
}

std::string RegistryStore::NormalizeKeyPath(std::string_view key) {
    std::string path;
    for (char c : key) {
        // A backslash is skipped at the start and after another backslash, and a trailing one is
        // dropped below. For example, "\A\\B\" keeps only "A\B".
        if (c == '\\' && (path.empty() || path.back() == '\\')) continue;
        path += c;
    }
    if (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

StoreResult<std::optional<RegistryValue>> RegistryStore::Get(RegistryRoot root,
                                                             std::string_view key,
                                                             std::string_view name) {
    Statement query(db_,
                    "SELECT kind, value FROM registry_values "
                    "WHERE root = ?1 AND key_path = ?2 AND name = ?3");
    query.Bind(1, RegistryRootName(root)).Bind(2, NormalizeKeyPath(key)).Bind(3, name);
    const int status = query.Step();
    // No row means the value does not exist, which is not an error.
    if (status == SQLITE_DONE) return std::optional<RegistryValue>();
    if (status != SQLITE_ROW) return ErrorOf(db_, path_);
    std::optional<RegistryValue> value = ValueOfRow(query, 0, 1);
    // A row that does exist but cannot be read is an error naming the value, not a missing value.
    if (!value) return StoreError{path_.string() + ": damaged value " + std::string(name)};
    return value;
}

StoreResult<StoreDone> RegistryStore::Set(RegistryRoot root, std::string_view key,
                                          std::string_view name, const RegistryValue& value) {
    // The path is normalized once so that the key rows and the value row use the same spelling.
    const std::string path = NormalizeKeyPath(key);
    const std::string_view rootName = RegistryRootName(root);
    std::optional<StoreError> failure = InWriteTransaction(db_, path_, [&] {
        // The parent keys are inserted first, inside the same transaction, so a failing value
        // insert takes them back too.
        if (!InsertKeyWithParents(db_, rootName, path)) return false;
        // On conflict only kind and value change, so the stored spelling of the key path and name
        // from the first write stays.
        Statement upsert(db_,
                         "INSERT INTO registry_values (root, key_path, name, kind, value) "
                         "VALUES (?1, ?2, ?3, ?4, ?5) "
                         "ON CONFLICT (root, key_path, name) "
                         "DO UPDATE SET kind = excluded.kind, value = excluded.value");
        upsert.Bind(1, rootName).Bind(2, path).Bind(3, name).Bind(4, ValueKindCode(value.kind));
        if (value.kind == ValueKind::Text) {
            upsert.Bind(5, value.text);
        } else if (value.kind == ValueKind::Boolean) {
            // A boolean is stored as -1 for true and 0 for false; ValueOfRow reads any non-zero
            // number as true.
            upsert.Bind(5, std::int64_t{value.number != 0 ? -1 : 0});
        } else {
            upsert.Bind(5, std::int64_t{value.number});
        }
        return upsert.Step() == SQLITE_DONE;
    });
    if (failure) return *failure;
    return StoreDone{};
}

StoreResult<bool> RegistryStore::Remove(RegistryRoot root, std::string_view key,
                                        std::string_view name) {
    Statement remove(db_,
                     "DELETE FROM registry_values WHERE root = ?1 AND key_path = ?2 AND name = ?3");
    remove.Bind(1, RegistryRootName(root)).Bind(2, NormalizeKeyPath(key)).Bind(3, name);
    if (remove.Step() != SQLITE_DONE) return ErrorOf(db_, path_);
    // sqlite3_changes counts the rows this delete removed, so 0 means nothing matched, which is
    // not an error.
    return sqlite3_changes(db_) > 0;
}

StoreResult<std::vector<NamedValue>> RegistryStore::List(RegistryRoot root, std::string_view key) {
    Statement query(db_,
                    "SELECT name, kind, value FROM registry_values "
                    "WHERE root = ?1 AND key_path = ?2 ORDER BY name COLLATE NOCASE");
    query.Bind(1, RegistryRootName(root)).Bind(2, NormalizeKeyPath(key));
    std::vector<NamedValue> values;
    int status = SQLITE_ROW;
    while ((status = query.Step()) == SQLITE_ROW) {
        std::optional<RegistryValue> value = ValueOfRow(query, 1, 2);
        // The first damaged row ends the listing with an error that names it, so no partial list
        // is returned.
        if (!value) return StoreError{path_.string() + ": damaged value " + query.Text(0)};
        values.push_back({query.Text(0), std::move(*value)});
    }
    if (status != SQLITE_DONE) return ErrorOf(db_, path_);
    return values;
}

StoreResult<StoreDone> RegistryStore::CreateKey(RegistryRoot root, std::string_view key) {
    const std::string path = NormalizeKeyPath(key);
    std::optional<StoreError> failure = InWriteTransaction(
        db_, path_, [&] { return InsertKeyWithParents(db_, RegistryRootName(root), path); });
    if (failure) return *failure;
    return StoreDone{};
}

StoreResult<bool> RegistryStore::KeyExists(RegistryRoot root, std::string_view key) {
    const std::string path = NormalizeKeyPath(key);
    // The empty path is the root itself, which always exists.
    if (path.empty()) return true;
    Statement query(db_, "SELECT 1 FROM registry_keys WHERE root = ?1 AND path = ?2");
    const int status = query.Bind(1, RegistryRootName(root)).Bind(2, path).Step();
    if (status == SQLITE_ROW) return true;
    if (status == SQLITE_DONE) return false;
    return ErrorOf(db_, path_);
}

StoreResult<std::vector<std::string>> RegistryStore::ListSubkeys(RegistryRoot root,
                                                                 std::string_view key) {
    const std::string path = NormalizeKeyPath(key);
    // For the key "Software" the prefix is "Software\". "Software\X" gives the child "X";
    // "Software\X\Y" is skipped because a backslash remains. An empty key gives the empty prefix,
    // which selects the top-level keys. Parents are always inserted by Set, so intermediate keys
    // appear here.
    const std::string prefix = path.empty() ? std::string() : path + "\\";
    // The prefix is compared as a value (substr), never as a LIKE pattern.
    Statement query(db_,
                    "SELECT substr(path, length(?2) + 1) AS child FROM registry_keys "
                    "WHERE root = ?1 AND length(path) > length(?2) "
                    "AND substr(path, 1, length(?2)) = ?2 COLLATE NOCASE "
                    "AND instr(substr(path, length(?2) + 1), '\\') = 0 "
                    "ORDER BY child COLLATE NOCASE");
    query.Bind(1, RegistryRootName(root)).Bind(2, prefix);
    std::vector<std::string> children;
    int status = SQLITE_ROW;
    while ((status = query.Step()) == SQLITE_ROW)
        children.push_back(query.Text(0));
    if (status != SQLITE_DONE) return ErrorOf(db_, path_);
    return children;
}

}  // namespace paloma

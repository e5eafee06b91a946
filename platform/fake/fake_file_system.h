#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ports/file_system.h"

namespace paloma {

enum class FileOperationKind { WriteAtomic, Append, CreateDirectory, Remove };

struct FileOperation {
    FileOperationKind kind = FileOperationKind::WriteAtomic;
    std::string path;
    bool succeeded = false;

    friend bool operator==(const FileOperation&, const FileOperation&) = default;
};

// Files and folders in memory, behaving like a disk: a file can only be
// written into an existing folder, createDirectory makes one level, and "/"
// always exists. Set-up goes through addDirectory/addFile, which create every
// missing folder and are not recorded. Failures are injected per folder or
// file: everything at or below the given path is affected.
class FakeFileSystem : public FileSystem {
public:
    FakeFileSystem();

    bool exists(const std::string& path) const override;
    bool isDirectory(const std::string& path) const override;
    std::optional<std::string> readFile(const std::string& path) const override;
    bool writeFileAtomic(const std::string& path, const std::string& bytes) override;
    bool appendToFile(const std::string& path, const std::string& bytes) override;
    // An existing folder counts as created.
    bool createDirectory(const std::string& path) override;
    bool removeFile(const std::string& path) override;
    // Names (not paths) of the folder's files and folders, sorted.
    std::vector<std::string> listDirectory(const std::string& path) const override;

    void addDirectory(const std::string& path);
    void addFile(const std::string& path, const std::string& bytes);

    // Replacing and appending to files fails, as on a full disk.
    void failWritesUnder(const std::string& path);
    void failDirectoryCreationUnder(const std::string& path);
    void failReadsUnder(const std::string& path);
    // A read-only folder: writes, folder creation and removal fail.
    void makeReadOnly(const std::string& path);
    void clearFailures();

    // Every write, append, folder creation and removal the code asked for.
    const std::vector<FileOperation>& operations() const { return operations_; }
    void clearOperations() { operations_.clear(); }
    // Paths of all files, sorted.
    std::vector<std::string> allFiles() const;

    // "a//b/" -> "a/b"; "" and "/" stay as they are.
    static std::string normalise(const std::string& path);

private:
    static std::string parentOf(const std::string& path);
    static bool isAtOrUnder(const std::string& path, const std::vector<std::string>& roots);
    bool parentIsDirectory(const std::string& path) const;
    bool record(FileOperationKind kind, const std::string& path, bool succeeded);

    std::map<std::string, std::string> files_;
    std::set<std::string> directories_;
    std::vector<std::string> failingWrites_;
    std::vector<std::string> failingCreations_;
    std::vector<std::string> failingReads_;
    std::vector<std::string> failingRemovals_;
    std::vector<FileOperation> operations_;
};

}  // namespace paloma

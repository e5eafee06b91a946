#pragma once

#include "platform/ports/file_system.h"

namespace paloma {

// Files and folders on the real disk. Replacing writes go through a temporary
// file in the same folder that is flushed and renamed into place; appends open
// the file for each call, so another program may rotate or read it between.
class PosixFileSystem : public FileSystem {
public:
    bool exists(const std::string& path) const override;
    bool isDirectory(const std::string& path) const override;
    std::optional<std::string> readFile(const std::string& path) const override;
    bool writeFileAtomic(const std::string& path, const std::string& bytes) override;
    bool appendToFile(const std::string& path, const std::string& bytes) override;
    // An existing folder counts as created.
    bool createDirectory(const std::string& path) override;
    bool removeFile(const std::string& path) override;
    // Names (not paths) of the folder's entries without "." and "..", sorted.
    std::vector<std::string> listDirectory(const std::string& path) const override;
};

}  // namespace paloma

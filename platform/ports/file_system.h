#pragma once

#include <optional>
#include <string>
#include <vector>

namespace paloma {

// Files and folders as the kiosk uses them. Writes that replace a file are
// atomic (temporary file, then rename), so a crash never leaves half a file.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual bool exists(const std::string& path) const = 0;
    virtual bool isDirectory(const std::string& path) const = 0;
    virtual std::optional<std::string> readFile(const std::string& path) const = 0;
    virtual bool writeFileAtomic(const std::string& path, const std::string& bytes) = 0;
    // Opens for appending (creating the file, not its folder), writes, closes.
    virtual bool appendToFile(const std::string& path, const std::string& bytes) = 0;
    // Creates one folder level; false when it cannot (the parent must exist).
    virtual bool createDirectory(const std::string& path) = 0;
    // Removing a file that does not exist is no error.
    virtual bool removeFile(const std::string& path) = 0;
    virtual std::vector<std::string> listDirectory(const std::string& path) const = 0;
};

}  // namespace paloma

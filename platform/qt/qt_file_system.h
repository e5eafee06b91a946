#pragma once

#include "platform/ports/file_system.h"

namespace paloma {

// Files and folders through Qt's file classes; replacing writes go through a
// temporary file renamed into place.
class QtFileSystem : public FileSystem {
public:
    bool exists(const std::string& path) const override;
    bool isDirectory(const std::string& path) const override;
    std::optional<std::string> readFile(const std::string& path) const override;
    bool writeFileAtomic(const std::string& path, const std::string& bytes) override;
    bool appendToFile(const std::string& path, const std::string& bytes) override;
    bool createDirectory(const std::string& path) override;
    bool removeFile(const std::string& path) override;
    std::vector<std::string> listDirectory(const std::string& path) const override;
};

}  // namespace paloma

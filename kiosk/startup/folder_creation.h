#pragma once

#include <string>

#include "platform/ports/file_system.h"

namespace paloma {

// Makes sure a folder exists, creating it level by level. The top-level folder
// under "/" (a mount point) must already exist; every deeper level is created
// when missing. A relative path is taken relative to `baseFolder`. False when
// the top level is missing, a level is a file, or a level cannot be created.
bool CreateFolderPath(FileSystem& files, const std::string& path, const std::string& baseFolder);

}  // namespace paloma

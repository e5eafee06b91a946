/*
 * Walks a path one level at a time through the FileSystem port, requiring the first level under
 * "/" to be a directory already and creating each missing deeper level in order. A relative path
 * is joined to the base folder first, and repeated or trailing slashes drop out because empty
 * parts are skipped. For example, "logs/today" with base "/opt/paloma" checks "/opt", then creates
 * "/opt/paloma", "/opt/paloma/logs" and "/opt/paloma/logs/today" as needed.
 */
#include "kiosk/startup/folder_creation.h"

#include <vector>

namespace paloma {

namespace {

std::vector<std::string> splitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c != '/') {
            part += c;
            continue;
        }
        if (!part.empty()) parts.push_back(std::move(part));
        part.clear();
    }
    if (!part.empty()) parts.push_back(std::move(part));
    return parts;
}

}  // namespace

bool CreateFolderPath(FileSystem& files, const std::string& path, const std::string& baseFolder) {
    if (path.empty()) return false;
    const std::string absolute = path.front() == '/' ? path : baseFolder + "/" + path;
    const std::vector<std::string> parts = splitPath(absolute);
    // A path of only slashes, such as "/" or "//", splits to nothing and counts as already
    // present.
    if (parts.empty()) return true;  // the root itself

    std::string current = "/" + parts.front();
    if (!files.isDirectory(current)) return false;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        current += "/" + parts[i];
        if (files.isDirectory(current)) continue;
        if (files.exists(current) || !files.createDirectory(current)) return false;
    }
    return true;
}

}  // namespace paloma

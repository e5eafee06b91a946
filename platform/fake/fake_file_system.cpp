/*
 * Keeps a file tree in memory: a map of file contents and a set of directory paths, both keyed by
 * normalised path strings. Each write, append, directory creation and removal normalises its path,
 * checks the parent, the kind of any existing entry and the failure rules, then logs the attempt
 * with its outcome. Failure rules are path prefixes matched on whole components. The setup methods
 * add entries without logging and create missing parents.
 */
#include "platform/fake/fake_file_system.h"

namespace paloma {

FakeFileSystem::FakeFileSystem() {
    // The root must exist so that paths directly under it, whose parent is "/", can be written and
    // created.
    directories_.insert("/");
    // Relative paths live in the current folder, which always exists.
    directories_.insert("");
}

std::string FakeFileSystem::normalise(const std::string& path) {
    std::string result;
    for (char c : path) {
        // Collapses repeated slashes, e.g. "/a//b/" becomes "/a/b/" before the trailing slash is
        // dropped.
        if (c == '/' && !result.empty() && result.back() == '/') continue;
        result.push_back(c);
    }
    // A lone "/" is kept as the root; "." and ".." are left as they are.
    if (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

// A bare relative name has the empty string as parent, and a name directly under the root has "/".
std::string FakeFileSystem::parentOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return "";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool FakeFileSystem::isAtOrUnder(const std::string& path, const std::vector<std::string>& roots) {
    for (const std::string& root : roots) {
        // A root of "/" covers every path.
        if (path == root || root == "/") return true;
        // Requires a slash right after the prefix, so "/data" covers "/data/x" but not
        // "/database".
        if (path.size() > root.size() && path.compare(0, root.size(), root) == 0 &&
            path[root.size()] == '/') {
            return true;
        }
    }
    return false;
}

bool FakeFileSystem::parentIsDirectory(const std::string& path) const {
    return directories_.contains(parentOf(path));
}

bool FakeFileSystem::record(FileOperationKind kind, const std::string& path, bool succeeded) {
    operations_.push_back({kind, path, succeeded});
    return succeeded;
}

bool FakeFileSystem::exists(const std::string& path) const {
    const std::string key = normalise(path);
    // The empty path, the current folder, counts as not existing, although it is held as a
    // directory.
    if (key.empty()) return false;
    return files_.contains(key) || directories_.contains(key);
}

bool FakeFileSystem::isDirectory(const std::string& path) const {
    const std::string key = normalise(path);
    return !key.empty() && directories_.contains(key);
}

std::optional<std::string> FakeFileSystem::readFile(const std::string& path) const {
    const std::string key = normalise(path);
    // A failing read is indistinguishable from a missing file.
    if (isAtOrUnder(key, failingReads_)) return std::nullopt;
    auto found = files_.find(key);
    if (found == files_.end()) return std::nullopt;
    return found->second;
}

bool FakeFileSystem::writeFileAtomic(const std::string& path, const std::string& bytes) {
    const std::string key = normalise(path);
    // Refused for an empty path, a missing parent, a directory of the same name or a path under a
    // failure rule; on success the contents are replaced wholly.
    const bool possible = !key.empty() && parentIsDirectory(key) && !directories_.contains(key) &&
                          !isAtOrUnder(key, failingWrites_);
    if (possible) files_[key] = bytes;
    return record(FileOperationKind::WriteAtomic, key, possible);
}

bool FakeFileSystem::appendToFile(const std::string& path, const std::string& bytes) {
    const std::string key = normalise(path);
    const bool possible = !key.empty() && parentIsDirectory(key) && !directories_.contains(key) &&
                          !isAtOrUnder(key, failingWrites_);
    // Appending to a missing key starts from an empty string, so an append creates the file.
    if (possible) files_[key] += bytes;
    return record(FileOperationKind::Append, key, possible);
}

bool FakeFileSystem::createDirectory(const std::string& path) {
    const std::string key = normalise(path);
    // An existing directory is a success without the failure rules being checked.
    if (directories_.contains(key) && !key.empty()) {
        return record(FileOperationKind::CreateDirectory, key, true);
    }
    const bool possible = !key.empty() && parentIsDirectory(key) && !files_.contains(key) &&
                          !isAtOrUnder(key, failingCreations_);
    if (possible) directories_.insert(key);
    return record(FileOperationKind::CreateDirectory, key, possible);
}

bool FakeFileSystem::removeFile(const std::string& path) {
    const std::string key = normalise(path);
    // Removing a directory fails, while a missing file counts as removed even under a read-only
    // rule.
    if (directories_.contains(key)) return record(FileOperationKind::Remove, key, false);
    if (!files_.contains(key)) return record(FileOperationKind::Remove, key, true);
    if (isAtOrUnder(key, failingRemovals_)) return record(FileOperationKind::Remove, key, false);
    files_.erase(key);
    return record(FileOperationKind::Remove, key, true);
}

std::vector<std::string> FakeFileSystem::listDirectory(const std::string& path) const {
    const std::string key = normalise(path);
    std::vector<std::string> names;
    if (key.empty() || !directories_.contains(key)) return names;
    std::set<std::string> sorted;
    auto collect = [&](const std::string& entry) {
        // Only direct children are listed: under "/a", the file "/a/b/c" is skipped, but its
        // folder "/a/b" appears as "b"; the set sorts names and drops duplicates.
        if (entry != key && parentOf(entry) == key)
            sorted.insert(entry.substr(entry.rfind('/') + 1));
    };
    for (const auto& [file, bytes] : files_)
        collect(file);
    for (const std::string& folder : directories_)
        collect(folder);
    names.assign(sorted.begin(), sorted.end());
    return names;
}

void FakeFileSystem::addDirectory(const std::string& path) {
    std::string key = normalise(path);
    // Walks upward inserting each missing ancestor and stops at the first existing one or at the
    // empty relative root.
    while (!key.empty() && !directories_.contains(key)) {
        directories_.insert(key);
        key = parentOf(key);
    }
}

void FakeFileSystem::addFile(const std::string& path, const std::string& bytes) {
    const std::string key = normalise(path);
    addDirectory(parentOf(key));
    files_[key] = bytes;
}

void FakeFileSystem::failWritesUnder(const std::string& path) {
    failingWrites_.push_back(normalise(path));
}

void FakeFileSystem::failDirectoryCreationUnder(const std::string& path) {
    failingCreations_.push_back(normalise(path));
}

void FakeFileSystem::failReadsUnder(const std::string& path) {
    failingReads_.push_back(normalise(path));
}

// Read-only blocks writes, directory creation and removal at and under the path, but not reads.
void FakeFileSystem::makeReadOnly(const std::string& path) {
    failWritesUnder(path);
    failDirectoryCreationUnder(path);
    failingRemovals_.push_back(normalise(path));
}

void FakeFileSystem::clearFailures() {
    failingWrites_.clear();
    failingCreations_.clear();
    failingReads_.clear();
    failingRemovals_.clear();
}

// Comes back in the map's key order, so the paths are sorted.
std::vector<std::string> FakeFileSystem::allFiles() const {
    std::vector<std::string> paths;
    for (const auto& [path, bytes] : files_)
        paths.push_back(path);
    return paths;
}

}  // namespace paloma

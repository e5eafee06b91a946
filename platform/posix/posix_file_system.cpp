/*
 * Implements the file system port on POSIX calls: stat for existence and folder checks, open, read
 * and write for whole-file reads and appends, mkdir, unlink and opendir for folders, and
 * WriteFileAtomically for replacing writes. Failures come back as false, an empty optional or an
 * empty list, never as exceptions, and interrupted reads and writes are retried.
 */
#include "platform/posix/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "common/utils/atomic_file.h"

namespace paloma {
namespace {

// Loops because write may store fewer bytes than asked; each pass drops the bytes written, an
// EINTR interruption is retried and any other error gives false.
bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

bool PosixFileSystem::exists(const std::string& path) const {
    struct stat info {};
    // An empty path counts as missing without calling stat.
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

bool PosixFileSystem::isDirectory(const std::string& path) const {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::optional<std::string> PosixFileSystem::readFile(const std::string& path) const {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // A folder can be opened read-only, so fstat is used to reject it here rather than leaving it
    // to read.
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    std::string contents;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        // An interrupted read is retried; zero bytes means end of file, and any other error
        // discards everything read so far.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return contents;
}

bool PosixFileSystem::writeFileAtomic(const std::string& path, const std::string& bytes) {
    // A folder at the path is refused before WriteFileAtomically is called, so it is never
    // touched.
    if (isDirectory(path)) return false;
    return WriteFileAtomically(path, bytes);
}

bool PosixFileSystem::appendToFile(const std::string& path, const std::string& bytes) {
    // O_APPEND places each write at the current end even if another program wrote meanwhile; mode
    // 0666 is narrowed by the umask, and a missing folder makes open fail.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool written = writeAll(fd, bytes);
    // close runs even when writing failed, and both the writes and the close must succeed for
    // true.
    return ::close(fd) == 0 && written;
}

bool PosixFileSystem::createDirectory(const std::string& path) {
    if (path.empty()) return false;
    if (::mkdir(path.c_str(), 0777) == 0) return true;
    // EEXIST counts as success only when the existing entry is a folder, so a file of that name
    // gives false.
    return errno == EEXIST && isDirectory(path);
}

bool PosixFileSystem::removeFile(const std::string& path) {
    if (isDirectory(path)) return false;
    // unlink does not remove folders, so they are refused first; ENOENT means the file is already
    // gone and counts as removed.
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

std::vector<std::string> PosixFileSystem::listDirectory(const std::string& path) const {
    std::vector<std::string> names;
    DIR* folder = ::opendir(path.c_str());
    if (folder == nullptr) return names;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        names.emplace_back(name);
    }
    ::closedir(folder);
    // readdir returns entries in no fixed order, so names are sorted byte-wise to make listings
    // repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace paloma

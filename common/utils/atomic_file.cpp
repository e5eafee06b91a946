/*
 * Replaces a file by creating a uniquely named temporary file beside it, writing and flushing its
 * bytes, renaming it over the target, and then flushing the folder. The three helpers serve only
 * WriteFileAtomically, which calls them in that order.
 */
#include "common/utils/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

namespace paloma {
namespace {

// Loops because write may store fewer bytes than asked or be interrupted by a signal. EINTR
// retries; any other error gives false.
bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t written = ::write(fd, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::filesystem::path TemporaryName(const std::filesystem::path& path) {
    // The pid and a counter shared by all threads make each name unique within the process, e.g.
    // .config.xml.tmp-4242-0 on the first call. O_EXCL in the caller still refuses a name that
    // exists.
    static std::atomic<unsigned> counter{0};
    std::string name = "." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                       std::to_string(counter.fetch_add(1));
    return path.parent_path() / name;
}

void SyncFolder(const std::filesystem::path& folder) {
    // An empty parent path means the current folder. Flushing the folder makes the rename itself
    // durable.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
    // A path such as "dir/" has no file name to replace.
    if (path.filename().empty()) return false;
    const std::filesystem::path temp = TemporaryName(path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return false;

    // A replaced file keeps its permissions; a new one gets 0666 less the umask.
    struct stat existing {};
    // The permissions are copied before the rename, so the new file never appears under the target
    // name with other permissions.
    if (::stat(path.c_str(), &existing) == 0) ::fchmod(fd, existing.st_mode & 07777);

    bool written = WriteAll(fd, contents) && ::fsync(fd) == 0;
    // close runs even after a failed write, so the descriptor is released on every path.
    written = (::close(fd) == 0) && written;
    if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

}  // namespace paloma

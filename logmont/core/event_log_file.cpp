/*
 * Reads boot.log from disk in one go and turns it into its non-empty lines, reporting whether the
 * file was missing, unreadable or read.
 */
#include "logmont/core/event_log_file.h"

#include <sys/stat.h>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <utility>

namespace paloma {

EventLogFile::EventLogFile(std::string path) : path_(std::move(path)) {}

std::string EventLogFile::pathInFolder(std::string_view folder) {
    std::string path(folder);
    // The slash is added only when missing, so "/var/log/paloma" and "/var/log/paloma/" both give
    // "/var/log/paloma/boot.log".
    if (path.empty() || path.back() != '/') path += '/';
    return path + "boot.log";
}

std::string EventLogFile::folderOf(const std::string& file) {
    size_t slash = file.rfind('/');
    // A bare file name lies in the current folder, and a file at the root gives "/" rather than an
    // empty string.
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return file.substr(0, slash);
}

std::vector<std::string> EventLogFile::splitLines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        // Each CR or LF ends a piece, so a CR LF pair leaves an empty piece between them, which is
        // dropped here.
        if (end > start) lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

EventLogSource::Lines EventLogFile::read() {
    struct stat info {};
    if (::stat(path_.c_str(), &info) != 0) {
        // A missing file or a missing parent folder counts as missing; any other stat failure
        // counts as unreadable.
        bool absent = errno == ENOENT || errno == ENOTDIR;
        return {absent ? Status::Missing : Status::Unreadable, {}};
    }
    if (S_ISDIR(info.st_mode)) return {Status::Unreadable, {}};
    // Binary mode keeps the CR bytes, so splitLines alone decides where lines end.
    std::ifstream in(path_, std::ios::binary);
    if (!in) return {Status::Unreadable, {}};
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return {Status::Unreadable, {}};
    return {Status::Ok, splitLines(text)};
}

}  // namespace paloma

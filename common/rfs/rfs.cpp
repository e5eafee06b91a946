/*
 * Keeps the allow-list and the banned file-type list, each as raw entries plus a case-insensitive
 * WildcardSet that its setter rebuilds, so the index follows the stored entries. Loading reads an
 * .rfs file through RfsFile, splits the text at CR and hands the parts to a setter. Saving passes
 * the text straight to RfsFile::Store. RFSTest checks resource addresses, then the on-state, then
 * the index; ParseFileType may run RFSTest before the type index.
 */
#include "common/rfs/rfs.h"

#include "common/rfs/rfs_file.h"

namespace paloma {
namespace {

constexpr std::string_view kResourcePrefix = "http://res://";
// Keeps the two length limits equal at compile time.
static_assert(RFS::kMaxListTextLength == RfsFile::kMaxListTextLength);

// Splits at every CR and keeps every part, so a final CR leaves one empty part at the
// end; an empty text has no parts at all.
std::vector<std::string> SplitAtCr(std::string_view text) {
    std::vector<std::string> parts;
    // Without this, an empty file would give one empty entry, making a list that allows nothing.
    if (text.empty()) return parts;
    std::size_t start = 0;
    for (std::size_t cr = text.find('\r'); cr != std::string_view::npos;
         cr = text.find('\r', start)) {
        parts.emplace_back(text.substr(start, cr - start));
        start = cr + 1;
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

}  // namespace

RFS::RFS(ResourceAddresses resources) : resources_(resources) {}

bool RFS::ParseFileType(std::string_view fileLoc, SkipRFS skipRFS) const {
    if (badFiles_.empty()) return true;
    // The empty-type-list check comes first, so an empty type list returns true even for an
    // address the allow-list refuses.
    if (on_ && skipRFS == SkipRFS::No && !RFSTest(fileLoc)) return false;
    return !badFileIndex_.MatchesAny(fileLoc);
}

bool RFS::RFSTest(std::string_view thisDomain) const {
    if (resources_ == ResourceAddresses::AlwaysAllowed && thisDomain.starts_with(kResourcePrefix)) {
        return true;
    }
    // A list holding only empty entries is not empty here, so it refuses every address.
    if (rfsList_.empty() || !on_) return true;
    return rfsIndex_.MatchesAny(thisDomain);
}

RfsStatus RFS::CreateRFSFilter(const std::filesystem::path& path) {
    RfsFile::Text loaded = RfsFile::Load(path);
    if (!loaded.status.ok()) return loaded.status;
    SetRFSList(SplitAtCr(loaded.text));
    // Set only after a successful load, so a failed load leaves both the list and the on-state
    // unchanged.
    on_ = true;
    return RfsStatus::Success();
}

RfsStatus RFS::CreateFileTypeFilter(const std::filesystem::path& path) {
    RfsFile::Text loaded = RfsFile::Load(path);
    if (!loaded.status.ok()) return loaded.status;
    std::vector<std::string> types;
    for (std::string& part : SplitAtCr(loaded.text)) {
        // Keeps only parts of two or more characters, so the empty part after a final CR is
        // dropped.
        if (part.size() > 1) types.push_back(std::move(part));
    }
    SetBadFiles(std::move(types));
    return RfsStatus::Success();
}

RfsStatus RFS::WriteRFSList(std::string_view rfsList, const std::filesystem::path& path) const {
    return RfsFile::Store(rfsList, path);
}

RfsStatus RFS::WriteFileFilter(std::string_view fileList, const std::filesystem::path& path) const {
    return RfsFile::Store(fileList, path);
}

void RFS::SetBadFiles(std::vector<std::string> entries) {
    badFiles_ = std::move(entries);
    // A type bans every address that ends with it.
    std::vector<std::string> patterns;
    patterns.reserve(badFiles_.size());
    for (const std::string& type : badFiles_) {
        patterns.push_back(std::string(1, '*') + type);
    }
    badFileIndex_ = WildcardSet(patterns, Case::Insensitive);
}

void RFS::SetRFSList(std::vector<std::string> entries) {
    rfsList_ = std::move(entries);
    // An empty entry matches no address, not even an empty one.
    std::vector<std::string> patterns;
    patterns.reserve(rfsList_.size());
    for (const std::string& entry : rfsList_) {
        if (!entry.empty()) patterns.push_back(entry);
    }
    rfsIndex_ = WildcardSet(patterns, Case::Insensitive);
}

std::string RFS::BuildListText(const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& entry : entries) {
        // Skipping empty entries avoids writing a bare CR, which would read back as an empty
        // entry.
        if (entry.empty()) continue;
        text += entry;
        text += '\r';
    }
    return text;
}

}  // namespace paloma

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/rfs/rfs_status.h"
#include "common/wildcard/wildcard_set.h"

namespace paloma {

// Whether ParseFileType consults the allow-list first (when it is in force).
enum class SkipRFS { No, Yes };

// The on-state of the allow-list.
enum class FilterState { Off, On };

// Whether the browser's own resource addresses ("http://res://...") bypass the
// allow-list. The kiosk's instance lets them through; the library build for the wizard
// tests them like any address.
enum class ResourceAddresses { AlwaysAllowed, Listed };

// The two RFS lists: the URL allow-list and the banned file-type list, their loading
// and saving, and the two questions the navigation gate asks for every navigation.
// Entries are wildcard patterns (common/wildcard/wildcard.h) matched against the whole
// address, ignoring capitals. Answers come from an index over the entries, so a
// decision costs about the same for ten entries as for a hundred thousand.
class RFS {
public:
    // The longest list text an .rfs file can hold (entries with their CRs).
    static constexpr std::size_t kMaxListTextLength = 16383;

    explicit RFS(ResourceAddresses resources = ResourceAddresses::AlwaysAllowed);

    // The file-type test: false when the address ends with a banned type. With
    // SkipRFS::No and the allow-list in force, an address the allow-list refuses is
    // refused too. An empty type list lets everything through.
    bool ParseFileType(std::string_view fileLoc, SkipRFS skipRFS = SkipRFS::No) const;

    // The allow-list test (the class's own name cannot name a method in C++): true for
    // resource addresses, while the list is empty or not in force, and for addresses
    // that some entry matches.
    bool RFSTest(std::string_view thisDomain) const;

    void RFSon(FilterState state) { on_ = state == FilterState::On; }
    bool IsOn() const { return on_; }

    // Loads the allow-list from an .rfs file and puts it in force. A missing file (or
    // an empty path) changes nothing and reports Code::NotFound. A file that cannot be
    // read or decoded also changes nothing, so a damaged file never replaces a working
    // list.
    RfsStatus CreateRFSFilter(const std::filesystem::path& path);

    // Loads the file-type list the same way; parts of one character are dropped and
    // the allow-list's on-state is left alone.
    RfsStatus CreateFileTypeFilter(const std::filesystem::path& path);

    // Save a list text (entries each followed by CR) to an .rfs file, atomically. A
    // text over kMaxListTextLength, or one holding a byte the format cannot keep, is
    // refused and nothing is written. The lists in memory are not changed.
    RfsStatus WriteRFSList(std::string_view rfsList, const std::filesystem::path& path) const;
    RfsStatus WriteFileFilter(std::string_view fileList, const std::filesystem::path& path) const;

    const std::vector<std::string>& BadFiles() const { return badFiles_; }
    void SetBadFiles(std::vector<std::string> entries);
    const std::vector<std::string>& RFSList() const { return rfsList_; }
    void SetRFSList(std::vector<std::string> entries);

    // The list text of the non-empty entries, each followed by CR.
    static std::string BuildListText(const std::vector<std::string>& entries);

private:
    ResourceAddresses resources_;
    bool on_ = false;
    std::vector<std::string> badFiles_;
    std::vector<std::string> rfsList_;
    WildcardSet badFileIndex_;
    WildcardSet rfsIndex_;
};

}  // namespace paloma

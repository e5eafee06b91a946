#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "common/rfs/rfs_status.h"

namespace paloma {

// The stored form of an RFS list text. The file has no header: it is the list text
// scrambled with EncClV01c, packed to one byte per character, and a final CR LF, so a
// list text of n characters makes a file of n + 2 bytes. The packed bytes may
// themselves be CR or LF; only the last two bytes of the file are the line end.
class RfsFile {
public:
    // The format counts in signed 16-bit numbers and doubles the text while scrambling.
    static constexpr std::size_t kMaxListTextLength = 16383;

    struct Text {
        RfsStatus status;
        std::string text;  // the file's bytes from Pack, the list text from Unpack/Load
    };

    static Text Pack(std::string_view listText);
    static Text Unpack(std::string_view fileBytes);

    // Load reports a missing file (an empty path included) as RfsStatus::Code::NotFound.
    static Text Load(const std::filesystem::path& path);
    // Writes atomically: a failed save leaves the previous file as it was.
    static RfsStatus Store(std::string_view listText, const std::filesystem::path& path);
};

}  // namespace paloma

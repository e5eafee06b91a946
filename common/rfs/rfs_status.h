#pragma once

#include <string>

namespace paloma {

// The outcome of loading or saving an RFS list. Every failure carries a message that
// names the file and the reason, ready for an administrator to read.
struct RfsStatus {
    enum class Code {
        Ok,
        NotFound,     // no file at the path (or an empty path): nothing changed
        TooLong,      // the list text is over the format's limit
        Unstorable,   // the list text holds a character the format cannot keep
        Malformed,    // the file is not a complete RFS list
        ReadFailed,   // the file exists but could not be read
        WriteFailed,  // the file could not be written; the old file is untouched
    };

    Code code = Code::Ok;
    std::string message;

    bool ok() const { return code == Code::Ok; }
    static RfsStatus Success() { return {}; }
};

}  // namespace paloma

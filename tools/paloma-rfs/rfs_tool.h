#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "common/rfs/rfs_import.h"

namespace paloma {

// The operator's command-line tool for .rfs list files: show, write, import and test.
// Exit codes: 0 success (for "test": allowed), 1 refused (only "test"), 2 any error.
class RfsTool {
public:
    static constexpr int kOk = 0;
    static constexpr int kRefused = 1;
    static constexpr int kError = 2;

    RfsTool(std::istream& in, std::ostream& out, std::ostream& err);

    // `args` are the command-line arguments after the program name.
    int Run(const std::vector<std::string>& args);

    static const char* Usage();

private:
    int Show(const std::string& file);
    int Write(RfsListKind kind, const std::string& file);
    int Import(RfsListKind kind, const std::string& textFile, const std::string& file,
               ImportMode mode);
    int Test(RfsListKind kind, const std::string& file, const std::string& address);
    int Save(RfsListKind kind, const std::vector<std::string>& entries, const std::string& file);
    int Fail(const std::string& message);

    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace paloma

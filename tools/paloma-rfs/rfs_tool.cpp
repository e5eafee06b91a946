/*
 * Implements paloma-rfs, which shows, writes, imports into and tests .rfs list files through the
 * RFS class. Run parses the arguments once and answers --help before anything else. It then
 * rejects unknown options and a missing --urls or --types, checks the operand counts, and
 * dispatches to Show, Write, Import or Test. Write and Import both end in Save, which warns about
 * invalid patterns, builds the list text and writes it with the writer for the chosen list.
 * Failures print one prefixed line through Fail and return kError.
 */
#include "tools/paloma-rfs/rfs_tool.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "common/rfs/rfs.h"
#include "common/wildcard/wildcard.h"

namespace paloma {
namespace {

// command is the first word that is not an option; unknownOption holds the last rejected option
// and stays empty when there is none.
struct Arguments {
    std::string command;
    std::optional<RfsListKind> kind;
    ImportMode mode = ImportMode::Add;
    std::vector<std::string> operands;
    std::string unknownOption;
};

// Options may stand anywhere, and a later --urls or --types overrides an earlier one. There is no
// "--" terminator, so any operand starting with "--" counts as unknown; "--help" passes through as
// a word and Run handles it.
Arguments Parse(const std::vector<std::string>& args) {
    Arguments parsed;
    for (const std::string& arg : args) {
        if (arg == "--urls") {
            parsed.kind = RfsListKind::Urls;
        } else if (arg == "--types") {
            parsed.kind = RfsListKind::Types;
        } else if (arg == "--replace") {
            parsed.mode = ImportMode::Replace;
        } else if (arg.starts_with("--") && arg != "--help") {
            parsed.unknownOption = arg;
        } else if (parsed.command.empty()) {
            parsed.command = arg;
        } else {
            parsed.operands.push_back(arg);
        }
    }
    return parsed;
}

// Loads a list file the way the kiosk does for the given list.
RfsStatus Load(RFS& rfs, RfsListKind kind, const std::string& file) {
    return kind == RfsListKind::Urls ? rfs.CreateRFSFilter(file) : rfs.CreateFileTypeFilter(file);
}

// For a types list the entries come from BadFiles.
const std::vector<std::string>& Entries(const RFS& rfs, RfsListKind kind) {
    return kind == RfsListKind::Urls ? rfs.RFSList() : rfs.BadFiles();
}

std::vector<std::string> NonEmpty(const std::vector<std::string>& entries) {
    std::vector<std::string> kept;
    for (const std::string& entry : entries) {
        if (!entry.empty()) kept.push_back(entry);
    }
    return kept;
}

}  // namespace

RfsTool::RfsTool(std::istream& in, std::ostream& out, std::ostream& err)
    : in_(in), out_(out), err_(err) {}

const char* RfsTool::Usage() {
    return "Usage: paloma-rfs COMMAND ...\n"
           "Reads, writes and tests the kiosk's .rfs list files.\n"
           "\n"
           "  show FILE                           print the entries, one a line\n"
           "  write --urls|--types FILE           write the entries read from standard\n"
           "                                      input, one a line (empty lines skipped)\n"
           "  import --urls|--types TXT FILE [--replace]\n"
           "                                      add the lines of the text file TXT to\n"
           "                                      FILE (\"*\" is appended to a web site,\n"
           "                                      \".\" put in front of a file type);\n"
           "                                      --replace drops FILE's entries first\n"
           "  test --urls|--types FILE ADDRESS    tell whether the list allows ADDRESS\n"
           "  --help                              show this text\n"
           "\n"
           "Entries are wildcard patterns matched against the whole address, ignoring\n"
           "capitals: * any run of characters, ? any one character, # one digit,\n"
           "[set], [a-z] and [!set] one character of (or not of) the set.\n"
           "A list file holds at most 16383 characters (entries plus one each).\n"
           "\n"
           "Exit status: 0 done (test: allowed), 1 refused (test only), 2 error.\n";
}

// Exit status is kOk, kRefused (test only) or kError.
int RfsTool::Run(const std::vector<std::string>& args) {
    const Arguments parsed = Parse(args);
    // --help anywhere wins, even alongside an unknown option or a bad command, and prints the
    // usage to standard output.
    for (const std::string& arg : args) {
        if (arg != "--help") continue;
        out_ << Usage();
        return kOk;
    }
    if (!parsed.unknownOption.empty()) return Fail("unknown option " + parsed.unknownOption);
    const auto& operands = parsed.operands;
    // show needs no kind and ignores one if given.
    if (parsed.command == "show" && operands.size() == 1) return Show(operands[0]);
    const bool needsKind =
        parsed.command == "write" || parsed.command == "import" || parsed.command == "test";
    // Example: "write FILE" without a kind fails here with its own message instead of the usage
    // text.
    if (needsKind && !parsed.kind) return Fail(parsed.command + " needs --urls or --types");
    if (parsed.command == "write" && operands.size() == 1) return Write(*parsed.kind, operands[0]);
    if (parsed.command == "import" && operands.size() == 2) {
        return Import(*parsed.kind, operands[0], operands[1], parsed.mode);
    }
    if (parsed.command == "test" && operands.size() == 2) {
        return Test(*parsed.kind, operands[0], operands[1]);
    }
    // No command, an unknown command or a wrong operand count all print the usage to the error
    // stream; for example, "show" with no file.
    err_ << Usage();
    return kError;
}

// Always reads through the URL loader, and leaves out empty entries.
int RfsTool::Show(const std::string& file) {
    RFS rfs;
    const RfsStatus status = rfs.CreateRFSFilter(file);
    if (!status.ok()) return Fail(status.message);
    for (const std::string& entry : NonEmpty(rfs.RFSList()))
        out_ << entry << '\n';
    return kOk;
}

int RfsTool::Write(RfsListKind kind, const std::string& file) {
    const std::string input{std::istreambuf_iterator<char>(in_), std::istreambuf_iterator<char>()};
    return Save(kind, NonEmpty(RfsImport::SplitLines(input)), file);
}

int RfsTool::Import(RfsListKind kind, const std::string& textFile, const std::string& file,
                    ImportMode mode) {
    // The ".txt" check ignores letter case, so "more.TXT" passes; names shorter than four
    // characters are refused.
    if (textFile.size() < 4 || ToLowerAscii(textFile.substr(textFile.size() - 4)) != ".txt") {
        return Fail("You must specify a text file to import.");
    }
    // Binary mode hands the bytes to SplitLines unchanged, line endings included.
    std::ifstream text(textFile, std::ios::binary);
    if (!text) return Fail("cannot read " + textFile);
    std::ostringstream content;
    content << text.rdbuf();
    const std::vector<std::string> lines = RfsImport::SplitLines(content.str());

    std::vector<std::string> existing;
    // Only Add mode reads the existing list. A missing file is tolerated, so importing can create
    // a new one; any other load error, such as a damaged file, stops before Save and leaves the
    // file as it was.
    if (mode == ImportMode::Add) {
        RFS rfs;
        const RfsStatus status = Load(rfs, kind, file);
        if (!status.ok() && status.code != RfsStatus::Code::NotFound) return Fail(status.message);
        existing = NonEmpty(Entries(rfs, kind));
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Only URL lists warn. Line numbers count from 1.
        if (!lines[i].empty() || kind != RfsListKind::Urls) continue;
        err_ << "paloma-rfs: warning: line " << i + 1
             << " is empty and becomes the entry \"*\", which allows every address\n";
    }
    // Apply merges the lines with the existing entries; the tests show it drops duplicates.
    return Save(kind, RfsImport::Apply(existing, lines, kind, mode), file);
}

int RfsTool::Test(RfsListKind kind, const std::string& file, const std::string& address) {
    RFS rfs;
    const RfsStatus status = Load(rfs, kind, file);
    if (!status.ok()) return Fail(status.message);
    // A types list is checked with ParseFileType and SkipRFS::Yes; the verdict is printed and also
    // returned as the exit code.
    const bool allowed =
        kind == RfsListKind::Urls ? rfs.RFSTest(address) : rfs.ParseFileType(address, SkipRFS::Yes);
    out_ << (allowed ? "allowed" : "refused") << '\n';
    return allowed ? kOk : kRefused;
}

int RfsTool::Save(RfsListKind kind, const std::vector<std::string>& entries,
                  const std::string& file) {
    // Invalid patterns only raise a warning; they are still written.
    for (const std::string& entry : entries) {
        if (IsValidWildcard(entry)) continue;
        err_ << "paloma-rfs: warning: \"" << entry
             << "\" is no valid pattern (unclosed \"[\" or reversed range) and matches nothing\n";
    }
    // The writer may refuse the text, for example when it is too long; then nothing is written and
    // no "wrote" line appears.
    const std::string listText = RFS::BuildListText(entries);
    RFS rfs;
    const RfsStatus status = kind == RfsListKind::Urls ? rfs.WriteRFSList(listText, file)
                                                       : rfs.WriteFileFilter(listText, file);
    if (!status.ok()) return Fail(status.message);
    // "entry" for exactly one, "entries" otherwise, including zero.
    out_ << "wrote " << entries.size() << (entries.size() == 1 ? " entry" : " entries") << " to "
         << file << '\n';
    return kOk;
}

// Every error leaves through here, as one prefixed line and kError.
int RfsTool::Fail(const std::string& message) {
    err_ << "paloma-rfs: " << message << '\n';
    return kError;
}

}  // namespace paloma

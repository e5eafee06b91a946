/*
 * Implements the paloma-reg command line over a RegistryStore file. Run parses the options, then
 * checks the command word, the argument count, the root and, for set, the kind and value, all
 * before any file is touched. A usage error therefore never creates or changes a registry file. It
 * then picks the file from --registry, the environment default or the installed default, opens it,
 * and runs exactly one of get, set, delete or list. Results go to the out stream, messages to the
 * err stream, and the RegExit value becomes the exit status.
 */
#include "tools/paloma-reg/reg_command.h"

#include <memory>

#include "common/registry/registry_store.h"

namespace paloma {
namespace {

// Prefix of every message on the error stream.
constexpr const char* kProgram = "paloma-reg";

// registry stays empty unless --registry was given; when the option appears more than once, the
// last one wins.
struct Invocation {
    std::optional<std::string> registry;
    bool help = false;
    std::vector<std::string> words;
};

// Options may stand anywhere; "--" makes every following word positional, so that a
// value may start with "--".
std::optional<Invocation> ParseArguments(const std::vector<std::string>& args, std::ostream& err) {
    // Returns nullopt after printing a message when an option is malformed. Words starting with a
    // single dash, other than "-h", count as positional.
    Invocation invocation;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded) {
            invocation.words.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            invocation.help = true;
        } else if (arg == "--registry") {
            // "--registry" as the last word has no file name to take.
            if (i + 1 >= args.size()) {
                err << kProgram << ": --registry needs a file name\n";
                return std::nullopt;
            }
            // Takes the next word as the file name even when it starts with "--".
            invocation.registry = args[++i];
        } else if (arg.starts_with("--registry=")) {
            invocation.registry = arg.substr(std::string_view("--registry=").size());
        } else if (arg.starts_with("--")) {
            // Parsing stops at the first unknown option, so a later --help does not rescue the
            // call.
            err << kProgram << ": unknown option " << arg << "\n";
            return std::nullopt;
        } else {
            invocation.words.push_back(arg);
        }
    }
    return invocation;
}

// Usage errors add a hint line pointing at --help; StoreFailure prints only the message. Both
// return exit 2.
RegExit UsageError(std::ostream& err, const std::string& message) {
    err << kProgram << ": " << message << "\nTry '" << kProgram << " --help'.\n";
    return RegExit::Error;
}

RegExit StoreFailure(std::ostream& err, const std::string& message) {
    err << kProgram << ": " << message << "\n";
    return RegExit::Error;
}

// Tabs and line breaks inside a listed value would break the one-line-per-value format.
std::string EscapeForList(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '\t') {
            escaped += "\\t";
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\r') {
            escaped += "\\r";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Converts the command-line text to the requested kind; nullopt means the text does not fit, as
// "12x" for D or "maybe" for B.
std::optional<RegistryValue> ParseValue(ValueKind kind, const std::string& text) {
    return RegistryValue::Text(text).ConvertTo(kind);
}

}  // namespace

const char* RegCommand::Usage() {
    return "Usage: paloma-reg [--registry FILE] COMMAND ARGUMENTS\n"
           "\n"
           "Reads and writes values of the kiosk registry.\n"
           "\n"
           "Commands:\n"
           "  get ROOT KEY NAME              print the value\n"
           "  set ROOT KEY NAME KIND VALUE   create or replace the value\n"
           "  delete ROOT KEY NAME           remove the value\n"
           "  list ROOT KEY                  print NAME<TAB>KIND<TAB>VALUE, one value a line\n"
           "                                 (tabs and line breaks in values as \\t, \\n, \\r)\n"
           "\n"
           "ROOT  HKCU, HKLM, HKU, HKDD, HKCC or HKCR (any letter case)\n"
           "KEY   key path with backslashes, e.g. 'Software\\Vantor\\Paloma'\n"
           "KIND  S text, B boolean (0 or -1; true, false and 1 are accepted),\n"
           "      D 32-bit number\n"
           "\n"
           "Options:\n"
           "  --registry FILE  the registry file; without it PALOMA_REGISTRY, else the\n"
           "                   file named in pmboot.ini, else registry.db in the program folder\n"
           "  --               every following word is an argument\n"
           "  -h, --help       show this text\n"
           "\n"
           "Exit codes: 0 done, 1 no such value, 2 usage or registry file error.\n"
           "\n"
           "Example: paloma-reg set HKLM 'Software\\Vantor\\Paloma' CRlvl S 594\n";
}

// Help is answered only if parsing succeeded. After that the order is: command shape, root, value,
// file choice, open, then the command itself.
RegExit RegCommand::Run(const std::vector<std::string>& args, const Defaults& defaults,
                        std::ostream& out, std::ostream& err) {
    std::optional<Invocation> invocation = ParseArguments(args, err);
    if (!invocation) return RegExit::Error;
    if (invocation->help) {
        out << Usage();
        return RegExit::Done;
    }
    const std::vector<std::string>& words = invocation->words;
    if (words.empty()) return UsageError(err, "no command given");

    struct CommandShape {
        const char* name;
        std::size_t arguments;
    };
    // Counts exclude the command word; for example, set takes ROOT KEY NAME KIND VALUE, which is
    // 5.
    constexpr CommandShape kCommands[] = {{"get", 3}, {"set", 5}, {"delete", 3}, {"list", 2}};
    const std::string& command = words[0];
    const CommandShape* shape = nullptr;
    for (const CommandShape& candidate : kCommands) {
        if (command == candidate.name) shape = &candidate;
    }
    if (!shape) return UsageError(err, "unknown command '" + command + "'");
    // Example: "get HKLM Key" gives 3 words, 2 arguments instead of 3, and the message "get takes
    // 3 arguments, not 2".
    if (words.size() - 1 != shape->arguments) {
        return UsageError(err, command + " takes " + std::to_string(shape->arguments) +
                                   " arguments, not " + std::to_string(words.size() - 1));
    }

    // words[1] and words[2] always exist here because every command takes at least 2 arguments.
    std::optional<RegistryRoot> root = ParseRegistryRoot(words[1]);
    if (!root) return UsageError(err, "unknown root '" + words[1] + "'");
    const std::string& key = words[2];

    // Filled only for set; the value is parsed now so a bad value fails before the file is opened.
    std::optional<RegistryValue> newValue;
    if (command == "set") {
        std::optional<ValueKind> kind = ParseValueKind(words[4]);
        if (!kind) return UsageError(err, "unknown kind '" + words[4] + "' (S, B or D)");
        newValue = ParseValue(*kind, words[5]);
        if (!newValue) {
            return UsageError(err, "'" + words[5] + "' is not a value of kind " + words[4]);
        }
    }

    // Priority order: the --registry option, then the environment, then the installed default.
    const std::filesystem::path file =
        invocation->registry           ? std::filesystem::path(*invocation->registry)
        : defaults.environmentRegistry ? std::filesystem::path(*defaults.environmentRegistry)
                                       : defaults.installedRegistry;
    const bool writes = command == "set";
    std::error_code error;
    // get, delete and list on a missing file answer "no such value" with exit 1 instead of
    // creating the file. The error_code overload does not throw, and a failed check also counts as
    // a missing file.
    if (!writes && !std::filesystem::exists(file, error)) {
        err << kProgram << ": no such value (registry file " << file.string()
            << " does not exist)\n";
        return RegExit::NoSuchValue;
    }
    // Only set may create the file.
    auto opened =
        RegistryStore::Open(file, writes ? OpenMode::CreateIfMissing : OpenMode::MustExist);
    if (!opened) return StoreFailure(err, opened.error());
    // The reference points into opened, which stays alive until Run returns.
    RegistryStore& store = *opened.value();

    if (command == "set") {
        auto written = store.Set(*root, key, words[3], *newValue);
        if (!written) return StoreFailure(err, written.error());
        return RegExit::Done;
    }
    if (command == "get") {
        // An outer failure is a file error (exit 2); an empty inner value means the name is absent
        // (exit 1).
        auto value = store.Get(*root, key, words[3]);
        if (!value) return StoreFailure(err, value.error());
        if (!value.value()) {
            err << kProgram << ": no such value\n";
            return RegExit::NoSuchValue;
        }
        out << value.value()->ToText() << "\n";
        return RegExit::Done;
    }
    if (command == "delete") {
        // An inner false means there was nothing to remove.
        auto removed = store.Remove(*root, key, words[3]);
        if (!removed) return StoreFailure(err, removed.error());
        if (!removed.value()) {
            err << kProgram << ": no such value\n";
            return RegExit::NoSuchValue;
        }
        return RegExit::Done;
    }
    // Only list gets here, because the command table admits nothing else. Checking the key first
    // separates a missing key (exit 1) from a key that holds no values (exit 0, no output).
    auto exists = store.KeyExists(*root, key);
    if (!exists) return StoreFailure(err, exists.error());
    if (!exists.value()) {
        err << kProgram << ": no such key\n";
        return RegExit::NoSuchValue;
    }
    auto listed = store.List(*root, key);
    if (!listed) return StoreFailure(err, listed.error());
    // One line per value: name, kind code and text, separated by tabs, with both name and text
    // escaped.
    for (const NamedValue& entry : listed.value()) {
        out << EscapeForList(entry.name) << "\t" << ValueKindCode(entry.value.kind) << "\t"
            << EscapeForList(entry.value.ToText()) << "\n";
    }
    return RegExit::Done;
}

}  // namespace paloma

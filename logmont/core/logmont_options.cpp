/*
 * Parses the viewer's command line into LogmontOptions in one pass, accepting both "--opt value"
 * and "--opt=value". After the pass it applies the rules that depend on the mode: help is accepted
 * whatever else was given, the text mode refuses unknown arguments and the window mode refuses
 * `--filter` and `--oldest-first`. Each error returns no options and a message that names the
 * problem.
 */
#include "logmont/core/logmont_options.h"

#include <charconv>
#include <string_view>

namespace paloma {
namespace {

LogmontOptions::Parsed fail(std::string message) {
    return {std::nullopt, std::move(message)};
}

// Accepts only a whole decimal number from 0 to 6. "2x" fails because text is left over, "-1"
// parses but fails the range check, and an empty string or a number too large for int fails in
// from_chars.
std::optional<int> parseFilter(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 0 || value > 6) return std::nullopt;
    return value;
}

}  // namespace

const char* LogmontOptions::helpText() {
    return "Usage: logmont [--log FILE]\n"
           "       logmont --text [--filter N] [--oldest-first] [--log FILE]\n"
           "\n"
           "Shows the kiosk's event log, boot.log in the folder the kiosk registered.\n"
           "\n"
           "  --text          print the rows on standard output instead of opening the\n"
           "                  window, one a line: icon number, message, date (dd/mm/yyyy),\n"
           "                  time and comment, separated by tabs; needs no display\n"
           "  --filter N      only one category: 0 All Events, 1 Start Up, 2 Shutdown,\n"
           "                  3 Information Messages, 4 Automatic Error Recovery,\n"
           "                  5 User Changes, 6 Security Issues\n"
           "  --oldest-first  oldest event first (newest first by default)\n"
           "  --log FILE      read FILE instead of the registered boot.log\n"
           "  --help          show this help\n"
           "\n"
           "Exit codes: 0 done (also for an empty or missing registered log),\n"
           "            2 usage error, or the file named with --log cannot be read.\n";
}

LogmontOptions::Parsed LogmontOptions::parse(const std::vector<std::string>& args) {
    LogmontOptions options;
    // Recorded so the check after the loop can refuse these options in the window mode, in
    // whatever order the arguments came.
    bool textOnlyOption = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> inlineValue;
        // Only arguments starting with "--" are split, at their first '=': "--log=a=b" gives the
        // value "a=b", while "-platform=x" stays whole.
        if (size_t equals = arg.find('='); arg.starts_with("--") && equals != arg.npos) {
            inlineValue = arg.substr(equals + 1);
            arg = arg.substr(0, equals);
        }
        // Returns the inline value if there is one. Otherwise it takes the next argument and
        // advances `i`, so that argument is never read as an option. At the end of the list it
        // returns nullopt.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return std::string(*inlineValue);
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };

        // Help wins in either order: the `--text` branch below never replaces Help.
        if (arg == "--help" || arg == "-h") {
            options.mode = Mode::Help;
        } else if (arg == "--text") {
            if (options.mode != Mode::Help) options.mode = Mode::Text;
        } else if (arg == "--oldest-first") {
            options.order = SortOrder::OldestFirst;
            textOnlyOption = true;
        } else if (arg == "--filter") {
            std::optional<std::string> text = value();
            // A bad value fails at once, even if `--help` comes later on the line.
            if (!text) return fail("--filter needs a category number from 0 to 6");
            std::optional<int> filter = parseFilter(*text);
            if (!filter) return fail("--filter takes a number from 0 to 6, not \"" + *text + "\"");
            options.filter = *filter;
            textOnlyOption = true;
        } else if (arg == "--log") {
            std::optional<std::string> file = value();
            // An empty name, as in "--log=", counts as missing.
            if (!file || file->empty()) return fail("--log needs a file name");
            options.logFile = *file;
        } else {
            // The argument is kept whole, including any "=value" part, so the toolkit sees it as
            // given.
            options.unknown.push_back(args[i]);
        }
    }
    // Help returns before the other checks, so "--bogus --help" is accepted.
    if (options.mode == Mode::Help) return {options, {}};
    if (options.mode == Mode::Text && !options.unknown.empty()) {
        return fail("unknown argument \"" + options.unknown.front() + "\"");
    }
    // The window mode accepts unknown arguments, since they belong to the toolkit.
    if (options.mode == Mode::Window && textOnlyOption) {
        return fail("--filter and --oldest-first belong to --text");
    }
    return {options, {}};
}

}  // namespace paloma

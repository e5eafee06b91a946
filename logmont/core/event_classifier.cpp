/*
 * Classifies boot.log lines one at a time. classify splits the time stamp from the message at the
 * first tab, picks the icon from the message's first two characters, and adds a comment from fixed
 * tables or from matched phrases. The classifier keeps the previous line's icon, so lines must be
 * fed in file order for it to judge whether a start followed a clean stop. Each result carries the
 * message as logged, which category filters search, and the shown message with every category
 * prefix removed.
 */
#include "logmont/core/event_classifier.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>

namespace paloma {
namespace {

// Appended to the mode comment of a start that did not follow a stop, giving e.g. "Kiosk Mode.
// FAILED TO CLOSE PREVIOUS SESSION CORRECTLY".
constexpr std::string_view kFailedToClose = ". FAILED TO CLOSE PREVIOUS SESSION CORRECTLY";
constexpr std::string_view kXmlErrorPrefix = "!! XML Error at position";

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

char lastChar(std::string_view text) {
    return text.empty() ? '\0' : text.back();
}

// "yyyy-mm-dd" becomes "dd/mm/yyyy"; anything else is shown as it stands.
std::string formatDate(std::string_view date) {
    // True only when each of the `count` characters starting at `from` is an ASCII digit; the
    // length check on the line below runs first, so the indexing stays in range.
    auto digits = [&](size_t from, size_t count) {
        for (size_t i = from; i < from + count; ++i) {
            if (date[i] < '0' || date[i] > '9') return false;
        }
        return true;
    };
    // Only the exact shape dddd-dd-dd is reordered: "2008-05-20" gives "20/05/2008", while
    // "20.05.2008" or a ten-character string holding letters passes through unchanged.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return std::string(date);
    if (!digits(0, 4) || !digits(5, 2) || !digits(8, 2)) return std::string(date);
    std::string out;
    out.append(date.substr(8, 2)).append("/").append(date.substr(5, 2)).append("/");
    out.append(date.substr(0, 4));
    return out;
}

// Maps the stop code, which is the last character of a "<<" line, to its comment: '0' to '7' index
// the table, and any other character ('8', a letter, or the '<' of a bare "<<") gets the generic
// text.
std::string_view stopComment(char code) {
    static const std::array<std::string_view, 8> comments{
        "Stopped correctly from Admin Log In",        "Stopped correctly, PC Rebooted",
        "Stopped correctly, PC Powered Off",          "Stopped correctly from Settings Panel",
        "Remotely stopped correctly for Service",     "Remotely stopped correctly, PC Rebooted",
        "Remotely stopped correctly, PC Powered Off", "Session Logged Off",
    };
    if (code < '0' || code > '7') return "Stopped correctly";
    return comments[code - '0'];
}

// The last two characters read as a number: "-1", " 7" and "24" are
// positions; anything that is not a number gives nothing.
std::optional<int> trailingPosition(std::string_view message) {
    // Needs at least two characters; classify calls this only for messages that start with the XML
    // error prefix. For example, "... position 7" gives the tail " 7", which becomes "7" once the
    // space is dropped.
    std::string_view tail = message.substr(message.size() - 2);
    if (tail.front() == ' ') tail.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(tail.data(), tail.data() + tail.size(), value);
    // from_chars must consume the whole tail, so "x" or the "n " left by an empty position gives
    // no value rather than a partial number.
    if (error != std::errc() || end != tail.data() + tail.size()) return std::nullopt;
    return value;
}

std::string replaceAll(std::string text, std::string_view from) {
    // The search resumes at the erase point, so the characters that slide into place are examined
    // too and back-to-back occurrences are all removed.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.erase(at, from.size());
    }
    return text;
}

}  // namespace

EventClassifier::EventClassifier(std::string configFolder)
    : configFolder_(std::move(configFolder)) {}

// Positions 0..24 index the table, and -1 has its own comment for a file that is missing or
// unusable. Any other number gives an empty view, which classify treats as no comment.
std::string_view EventClassifier::positionComment(int position) {
    static const std::array<std::string_view, 25> comments{
        "User Configuration: Show Navigation Bar value missing",
        "User Configuration: Show Address Bar value missing",
        "User Configuration: Toolbar position value missing",
        "User Configuration: Search Button visible value missing",
        "User Configuration: Mail Button value visible missing",
        "User Configuration: Print Button value visible missing",
        "User Configuration: Keyboard Button value visible missing",
        "User Configuration: RFS value missing [URLs]",
        "User Configuration: RFS value missing [Files]",
        "User Configuration: Home Page URL value missing",
        "User Configuration: Primary Search Page URL value missing",
        "User Configuration: Secondary Search Page 1 URL value missing",
        "User Configuration: Secondary Search Page 2 URL value missing",
        "User Configuration: Secondary Search Page 3 URL value missing",
        "User Configuration: Web Mail URL value missing",
        "User Configuration: RFS value missing [URLs list file]",
        "User Configuration: RFS value missing [File list file]",
        "User Configuration: Credit Control value missing",
        "User Configuration: Credit Control Rate value missing",
        "User Configuration: News Page value missing",
        "User Configuration: Instant Messenger support value missing",
        "User Configuration: Instant Messenger type value missing",
        "User Configuration: Mail from Address Bar value missing",
        "User Configuration: Mail from Hyperlink value missing",
        "User Configuration: Instant Messenger application value missing",
    };
    if (position == -1)
        return "User Configuration: File is missing, corrupt or has no valid values";
    if (position < 0 || position >= static_cast<int>(comments.size())) return {};
    return comments[position];
}

std::string EventClassifier::removePrefixes(std::string message) {
    // Prefixes are removed in this order and anywhere in the text. For example, "OK: Started: a>>b
    // ok: c" loses ">>", then "OK: ", then "ok: ", leaving "Started: ab c".
    for (std::string_view prefix : {">>", "<< ", "OK: ", "ok: ", "!! ", "?? "}) {
        message = replaceAll(std::move(message), prefix);
    }
    return message;
}

EventClassifier::Result EventClassifier::classify(std::string_view line) {
    Result result;
    size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        // A line without a time stamp is no event of a known kind: it is shown
        // as it stands, as an information line without date, time or comment.
        result.logMessage = std::string(line);
        result.row.message = removePrefixes(result.logMessage);
        // Records the row's default icon, which is not Stop, so a start on the next line counts as
        // unclean.
        previous_ = result.row.icon;
        return result;
    }

    std::string_view timestamp = line.substr(0, tab);
    std::string_view message = line.substr(tab + 1);
    // Anything after a second tab is a surplus field and is dropped from the message.
    message = message.substr(0, message.find('\t'));

    EventRow& row = result.row;
    std::string comment;
    // Only the first two characters choose the category, so a phrase such as "config XML"
    // elsewhere in an unprefixed message does not make it a recovery line.
    std::string_view category = message.substr(0, 2);
    if (category == ">>") {
        // previous_ starts as Stop, so the first start of a log is clean.
        bool clean = previous_ == EventIcon::Stop;
        row.icon = clean ? EventIcon::CleanStart : EventIcon::UncleanStart;
        // A final '1' means Control Mode; any other ending, such as the "0" of "mode 0", means
        // Kiosk Mode.
        comment = lastChar(message) == '1' ? "Control Mode" : "Kiosk Mode";
        if (!clean) comment += kFailedToClose;
    } else if (category == "<<") {
        char code = lastChar(message);
        row.icon = EventIcon::Stop;
        comment = stopComment(code);
        // Cuts the digit and the space before it, so "Application closed OK 3" is shown as
        // "Application closed OK"; unknown codes stay in the message.
        if (code >= '0' && code <= '7') message.remove_suffix(2);
    } else if (category == "!!") {
        row.icon = EventIcon::Recovery;
        if (contains(message, "created config XML")) {
            comment = "User Configuration file set to " + configFolder_ + "/config.xml";
        } else if (contains(message, "default XML")) {
            comment = "Safe default settings loaded, any user changes have been lost";
        } else if (contains(message, "pmboot.ini")) {
            comment = "Default settings loaded.";
        }
        // Checked after the other phrases, so a "config XML [path]" line gets this comment
        // whatever matched before.
        if (contains(message, "config XML [")) comment = "User Configuration file not found.";
        if (startsWith(message, kXmlErrorPrefix)) {
            std::optional<int> position = trailingPosition(message);
            // A position outside the table, or one that does not parse, leaves the comment set by
            // the phrases above.
            std::string_view known = position ? positionComment(*position) : std::string_view();
            if (!known.empty()) comment = known;
        }
    } else if (category == "??") {
        row.icon = EventIcon::Security;
        if (contains(message, "RFS Files file ")) {
            comment = "File Type filter list not found, File Type filtering has been disabled";
        } else if (contains(message, "RFS URL file ")) {
            comment = "URL filter list not found, URL filtering has been disabled";
        }
    } else {
        // The match is case-sensitive: a message starting with lowercase "ok" is a user change,
        // while "OK:" and any other text are information.
        row.icon = startsWith(message, "ok") ? EventIcon::UserChange : EventIcon::Information;
    }
    // Stored for every timestamped line, so the next start judges itself against this line's icon.
    previous_ = row.icon;

    // The date runs up to the first blank and the time follows it. With no blank, the whole stamp
    // is the date and the time stays empty.
    size_t blank = timestamp.find(' ');
    row.date = formatDate(timestamp.substr(0, blank));
    if (blank != std::string_view::npos) row.time = std::string(timestamp.substr(blank + 1));
    row.comment = std::move(comment);
    // logMessage keeps the category prefixes, so the View menu filters can still find ">>" or
    // "ok:". A known stop code was already cut off above.
    result.logMessage = std::string(message);
    row.message = removePrefixes(result.logMessage);
    return result;
}

}  // namespace paloma

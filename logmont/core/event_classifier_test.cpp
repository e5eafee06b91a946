/*
 * Checks single lines through parameterised cases, then XML error positions, the start-after-stop
 * rule across several lines, lines without a tab, and odd time stamps. Most cases build a fresh
 * classifier, so its remembered icon starts as Stop and a start on the first line is clean. Only
 * the sequence tests reuse one classifier, to follow the state from line to line.
 */
#include "logmont/core/event_classifier.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace paloma {
namespace {

// Every single-line case shares this stamp and the tab after it, so each row must show the date
// "20/05/2008" and the time "11:37:49".
const std::string kStamp = "2008-05-20 11:37:49\t";

// One line together with the icon, shown message and comment it must produce; name becomes the
// suffix of the generated test name.
struct LineCase {
    const char* name;
    std::string line;
    EventIcon icon;
    std::string message;
    std::string comment;
};

// Each line is the first line of a log, so a start counts as clean.
std::vector<LineCase> lineCases() {
    // The stop cases show that a code 0..7 is cut off with its space whatever text comes before
    // it, while "8", "x" and a bare "<<" keep the message and get the generic comment.
    // "plain_note" shows that "config XML" without a "!!" prefix stays information. The last case
    // checks that prefixes are removed in the middle of a message too.
    return {
        {"start_kiosk", kStamp + ">>Started in mode 0", EventIcon::CleanStart, "Started in mode 0",
         "Kiosk Mode"},
        {"start_control", kStamp + ">>Started in mode 1", EventIcon::CleanStart,
         "Started in mode 1", "Control Mode"},
        {"stop_0", kStamp + "<< Application closed OK 0", EventIcon::Stop, "Application closed OK",
         "Stopped correctly from Admin Log In"},
        {"stop_1", kStamp + "<< Application closed OK 1", EventIcon::Stop, "Application closed OK",
         "Stopped correctly, PC Rebooted"},
        {"stop_2", kStamp + "<< Application closed OK 2", EventIcon::Stop, "Application closed OK",
         "Stopped correctly, PC Powered Off"},
        {"stop_3", kStamp + "<< Application closed OK 3", EventIcon::Stop, "Application closed OK",
         "Stopped correctly from Settings Panel"},
        {"stop_4", kStamp + "<< Application closed OK 4", EventIcon::Stop, "Application closed OK",
         "Remotely stopped correctly for Service"},
        {"stop_5", kStamp + "<< Application closed OK 5", EventIcon::Stop, "Application closed OK",
         "Remotely stopped correctly, PC Rebooted"},
        {"stop_6", kStamp + "<< Application closed OK 6", EventIcon::Stop, "Application closed OK",
         "Remotely stopped correctly, PC Powered Off"},
        {"stop_7", kStamp + "<< Application closed OK 7", EventIcon::Stop, "Application closed OK",
         "Session Logged Off"},
        {"stop_log_off_button", kStamp + "<< Request Application closed by LOG OFF Button 7",
         EventIcon::Stop, "Request Application closed by LOG OFF Button", "Session Logged Off"},
        {"stop_other_code", kStamp + "<< Application closed OK 8", EventIcon::Stop,
         "Application closed OK 8", "Stopped correctly"},
        {"stop_letter", kStamp + "<< Application closed OK x", EventIcon::Stop,
         "Application closed OK x", "Stopped correctly"},
        {"stop_bare", kStamp + "<<", EventIcon::Stop, "<<", "Stopped correctly"},
        {"information", kStamp + "OK: Initialised", EventIcon::Information, "Initialised", ""},
        {"plain_note", kStamp + "Loading config XML from /srv/kiosk", EventIcon::Information,
         "Loading config XML from /srv/kiosk", ""},
        {"user_change", kStamp + "ok: Config updated", EventIcon::UserChange, "Config updated", ""},
        {"recovery_path_entry", kStamp + "!! created config XML path entry", EventIcon::Recovery,
         "created config XML path entry", "User Configuration file set to /srv/kiosk/config.xml"},
        {"recovery_default_xml", kStamp + "!! created default XML", EventIcon::Recovery,
         "created default XML", "Safe default settings loaded, any user changes have been lost"},
        {"recovery_pmboot", kStamp + "!! pmboot.ini rebuilt", EventIcon::Recovery,
         "pmboot.ini rebuilt", "Default settings loaded."},
        {"recovery_config_missing", kStamp + "!! config XML [/srv/kiosk/config.xml] missing",
         EventIcon::Recovery, "config XML [/srv/kiosk/config.xml] missing",
         "User Configuration file not found."},
        {"recovery_logs_folder", kStamp + "!! created logs directory", EventIcon::Recovery,
         "created logs directory", ""},
        {"recovery_plugin", kStamp + "!! Failed to start plugin: coins", EventIcon::Recovery,
         "Failed to start plugin: coins", ""},
        {"security_url_list", kStamp + "?? RFS URL file [/srv/URLs.rfs] not found",
         EventIcon::Security, "RFS URL file [/srv/URLs.rfs] not found",
         "URL filter list not found, URL filtering has been disabled"},
        {"security_file_list", kStamp + "?? RFS Files file [/srv/Files.rfs] not found",
         EventIcon::Security, "RFS Files file [/srv/Files.rfs] not found",
         "File Type filter list not found, File Type filtering has been disabled"},
        {"security_login", kStamp + "?? Bad Password", EventIcon::Security, "Bad Password", ""},
        {"prefixes_removed_everywhere", kStamp + "OK: Started: a>>b ok: c", EventIcon::Information,
         "Started: ab c", ""},
    };
}

class ClassifyLine : public testing::TestWithParam<LineCase> {};

// Each case gets a new classifier whose config folder is "/srv/kiosk", which the path-entry
// recovery comment names.
TEST_P(ClassifyLine, ShowsIconMessageAndComment) {
    const LineCase& c = GetParam();
    EventClassifier classifier("/srv/kiosk");
    EventRow row = classifier.classify(c.line).row;
    EXPECT_EQ(row.icon, c.icon);
    EXPECT_EQ(row.message, c.message);
    EXPECT_EQ(row.comment, c.comment);
    EXPECT_EQ(row.date, "20/05/2008");
    EXPECT_EQ(row.time, "11:37:49");
}

// The name lambda turns each case's name into the test name, for example
// Lines/ClassifyLine.stop_3, so a failure points at its line.
INSTANTIATE_TEST_SUITE_P(Lines, ClassifyLine, testing::ValuesIn(lineCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EventClassifier, XmlErrorPositionsPickTheirComment) {
    struct Row {
        std::string ending;
        std::string comment;
    };
    // Each ending is appended after "position ". "-1" and "24" parse as whole numbers, while the
    // empty ending leaves the message ending in "n " and "x" leaves " x", and neither of those
    // parses.
    const std::vector<Row> rows{
        {"0", "User Configuration: Show Navigation Bar value missing"},
        {"7", "User Configuration: RFS value missing [URLs]"},
        {"10", "User Configuration: Primary Search Page URL value missing"},
        {"24", "User Configuration: Instant Messenger application value missing"},
        {"-1", "User Configuration: File is missing, corrupt or has no valid values"},
        // Outside the table the comment found before stays (here: none).
        {"25", ""},
        {"33", ""},
        // Not a number: no position at all.
        {"", ""},
        {"x", ""},
    };
    // A fresh classifier per row. Every row is a recovery line whose shown message loses only its
    // leading "!! ".
    for (const Row& r : rows) {
        EventClassifier classifier("/srv/kiosk");
        EventRow row = classifier.classify(kStamp + "!! XML Error at position " + r.ending).row;
        EXPECT_EQ(row.icon, EventIcon::Recovery) << r.ending;
        EXPECT_EQ(row.message, "XML Error at position " + r.ending) << r.ending;
        EXPECT_EQ(row.comment, r.comment) << "position \"" << r.ending << "\"";
    }
}

// Checks only that indices 0..24 give a comment with the shared prefix and that 25 and -2 give
// nothing; -1 is covered by the position test above.
TEST(EventClassifier, EveryTablePositionHasItsOwnComment) {
    for (int position = 0; position <= 24; ++position) {
        EXPECT_TRUE(EventClassifier::positionComment(position).starts_with("User Configuration: "))
            << position;
    }
    EXPECT_TRUE(EventClassifier::positionComment(25).empty());
    EXPECT_TRUE(EventClassifier::positionComment(-2).empty());
}

// A start is clean only straight after a stop; the first line counts as
// following a stop.
TEST(EventClassifier, StartAfterAnythingButAStopFailedToClose) {
    // One classifier serves the whole sequence, so each call sees the icon of the call before it.
    EventClassifier classifier("/srv/kiosk");
    auto next = [&](const std::string& message) {
        return classifier.classify(kStamp + message).row;
    };
    // The first line follows the initial Stop, so it is clean even though no stop was logged.
    EXPECT_EQ(next(">>Started in mode 0").icon, EventIcon::CleanStart);
    EXPECT_EQ(next("OK: Initialised").icon, EventIcon::Information);
    EXPECT_EQ(next("<< Application closed OK 3").icon, EventIcon::Stop);
    // Clean because the line just before is a stop, even though an information line came between
    // the two starts.
    EXPECT_EQ(next(">>Started in mode 1").icon, EventIcon::CleanStart);

    // The line just before is itself a start, not a stop, so this second start is unclean and
    // "Control Mode" gets the failed-close suffix.
    EventRow second = next(">>Started in mode 1");
    EXPECT_EQ(second.icon, EventIcon::UncleanStart);
    EXPECT_EQ(second.comment, "Control Mode. FAILED TO CLOSE PREVIOUS SESSION CORRECTLY");

    // A security line also counts as anything but a stop, so the start after it is unclean with
    // the Kiosk Mode comment.
    EXPECT_EQ(next("?? Bad Password").icon, EventIcon::Security);
    EventRow afterSecurity = next(">>Started in mode 0");
    EXPECT_EQ(afterSecurity.icon, EventIcon::UncleanStart);
    EXPECT_EQ(afterSecurity.comment, "Kiosk Mode. FAILED TO CLOSE PREVIOUS SESSION CORRECTLY");
}

TEST(EventClassifier, LineWithoutTabIsShownWithoutDateTimeOrComment) {
    EventClassifier classifier("/srv/kiosk");
    // With no tab there is no stamp to split, so the date, time and comment stay empty and the
    // message is the whole line.
    EventClassifier::Result result = classifier.classify("garbled line");
    EXPECT_EQ(result.row, (EventRow{EventIcon::Information, "garbled line", "", "", ""}));

    // It is not a stop, so the start after it did not follow a clean close.
    EXPECT_EQ(classifier.classify(kStamp + ">>Started in mode 0").row.icon,
              EventIcon::UncleanStart);
}

TEST(EventClassifier, OddTimestampsAndExtraFields) {
    struct Row {
        std::string line;
        std::string date;
        std::string time;
        std::string message;
    };
    // The rows cover a date without a time, a stamp not in yyyy-mm-dd form kept as it stands, an
    // empty stamp, a surplus tab field that is dropped, and an empty message.
    const std::vector<Row> rows{
        {"2008-05-20\tOK: a", "20/05/2008", "", "a"},
        {"20.05.2008 10:00:00\tOK: a", "20.05.2008", "10:00:00", "a"},
        {"\tOK: a", "", "", "a"},
        {"2008-05-20 10:00:00\tOK: a\tsurplus", "20/05/2008", "10:00:00", "a"},
        {"2008-05-20 10:00:00\t", "20/05/2008", "10:00:00", ""},
    };
    // Fresh classifier per row; only date, time and shown message are compared, not the icon or
    // comment.
    for (const Row& r : rows) {
        EventClassifier classifier("/srv/kiosk");
        EventRow row = classifier.classify(r.line).row;
        EXPECT_EQ(row.date, r.date) << r.line;
        EXPECT_EQ(row.time, r.time) << r.line;
        EXPECT_EQ(row.message, r.message) << r.line;
    }
}

}  // namespace
}  // namespace paloma

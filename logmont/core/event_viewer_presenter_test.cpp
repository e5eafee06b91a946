/*
 * Tests EventViewerPresenter against an in-memory log source holding two kiosk runs. They cover
 * loading at the first resize, each category in both orders, start icons judged by hidden lines,
 * the View menu's layout and check marks, ignored menu indices, missing, unreadable and empty
 * logs, and rereading the log on each menu choice.
 */
#include "logmont/core/event_viewer_presenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace paloma {
namespace {

// A source that returns whatever status and lines the test set and counts its reads, so tests can
// tell when the presenter loaded again.
class FakeLog : public EventLogSource {
public:
    Lines read() override {
        ++reads;
        // Each read copies the current lines, so lines added between loads show up in the next
        // one.
        return {status, lines};
    }
    const std::string& path() const override { return path_; }

    Status status = Status::Ok;
    std::vector<std::string> lines;
    int reads = 0;

private:
    // Every status text in these tests ends with this path.
    std::string path_ = "/srv/kiosk/boot.log";
};

// One of every category, in the order a kiosk writes them over two runs, the
// second of which never closed.
const std::vector<std::string> kTwoRuns{
    "2008-05-20 11:37:49\t>>Started in mode 0",
    "2008-05-20 11:37:50\tOK: Initialised",
    "2008-05-20 11:37:51\t!! created default XML",
    "2008-05-20 11:40:02\t?? Bad Password",
    "2008-05-20 11:41:00\tok: Config updated",
    "2008-05-20 11:42:00\t<< Application closed OK 3",
    "2008-05-21 08:00:00\t>>Started in mode 1",
    "2008-05-21 09:00:00\t>>Started in mode 0",
};

// "time message" of every row, top to bottom.
std::vector<std::string> shown(const EventViewerPresenter& presenter) {
    // For example "11:42:00 Application closed OK" for the close line of the first run.
    std::vector<std::string> out;
    for (const EventRow& row : presenter.rows())
        out.push_back(row.time + " " + row.message);
    return out;
}

class PresenterTest : public testing::Test {
protected:
    // Every test starts from the two runs; the presenter below gets "/srv/kiosk" as its folder.
    PresenterTest() { log.lines = kTwoRuns; }

    FakeLog log;
    EventViewerPresenter presenter{log, "/srv/kiosk"};
};

// Construction alone reads nothing. The second resize does not read again, so `reads` stays at 1.
TEST_F(PresenterTest, LoadsAtFirstResizeOnlyNewestFirst) {
    EXPECT_TRUE(presenter.rows().empty());
    presenter.onResize();
    presenter.onResize();
    EXPECT_EQ(log.reads, 1);
    ASSERT_EQ(presenter.rows().size(), 8u);
    // Newest first puts the 09:00 start on top. It is unclean because the line before it is the
    // 08:00 start, not a close.
    EXPECT_EQ(presenter.rows().front(),
              (EventRow{EventIcon::UncleanStart, "Started in mode 0", "21/05/2008", "09:00:00",
                        "Kiosk Mode. FAILED TO CLOSE PREVIOUS SESSION CORRECTLY"}));
    // The bottom row is the first start of the first run, 11:37:49.
    EXPECT_EQ(presenter.rows().back().message, "Started in mode 0");
    EXPECT_EQ(presenter.statusText(), "All Events: 8 of 8 events - /srv/kiosk/boot.log");
}

TEST_F(PresenterTest, CategoriesKeepOrderAndOrderKeepsCategory) {
    presenter.onResize();
    struct Step {
        int item;
        std::vector<std::string> shown;
    };
    // Each step picks a View item and checks the rows. Item 9 reverses the three starts without
    // leaving Start Up. "OK:" lines land under 3 and "ok:" lines under 5. Item 8 on a single
    // Security row changes nothing, and item 0 brings back all eight rows in the order last
    // chosen.
    const std::vector<Step> steps{
        {1,
         {"09:00:00 Started in mode 0", "08:00:00 Started in mode 1",
          "11:37:49 Started in mode 0"}},
        {9,
         {"11:37:49 Started in mode 0", "08:00:00 Started in mode 1",
          "09:00:00 Started in mode 0"}},
        {2, {"11:42:00 Application closed OK"}},
        {3, {"11:37:50 Initialised"}},
        {5, {"11:41:00 Config updated"}},
        {4, {"11:37:51 created default XML"}},
        {6, {"11:40:02 Bad Password"}},
        {8, {"11:40:02 Bad Password"}},
        {0,
         {"09:00:00 Started in mode 0", "08:00:00 Started in mode 1",
          "11:42:00 Application closed OK", "11:41:00 Config updated", "11:40:02 Bad Password",
          "11:37:51 created default XML", "11:37:50 Initialised", "11:37:49 Started in mode 0"}},
        {9,
         {"11:37:49 Started in mode 0", "11:37:50 Initialised", "11:37:51 created default XML",
          "11:40:02 Bad Password", "11:41:00 Config updated", "11:42:00 Application closed OK",
          "08:00:00 Started in mode 1", "09:00:00 Started in mode 0"}},
    };
    for (const Step& step : steps) {
        presenter.onViewMenu(step.item);
        EXPECT_EQ(shown(presenter), step.shown) << "after View item " << step.item;
    }
}

// Hidden lines still decide whether the next start was clean.
TEST_F(PresenterTest, FilteredStartsKeepTheirIcons) {
    presenter.onResize();
    // Start Up, then oldest first: the three starts in file order.
    presenter.onViewMenu(1);
    presenter.onViewMenu(9);
    ASSERT_EQ(presenter.rows().size(), 3u);
    // The first start has no line before it, and the second follows the hidden close, so both are
    // clean.
    EXPECT_EQ(presenter.rows()[0].icon, EventIcon::CleanStart);
    EXPECT_EQ(presenter.rows()[1].icon, EventIcon::CleanStart);
    // The third follows the second start with no close in between, so it is unclean.
    EXPECT_EQ(presenter.rows()[2].icon, EventIcon::UncleanStart);
    // The count compares the 3 rows shown with all 8 lines read.
    EXPECT_EQ(presenter.statusText(), "Start Up: 3 of 8 events - /srv/kiosk/boot.log");
}

// The menu is checked before any resize: buildMenu runs in the constructor.
TEST_F(PresenterTest, ViewMenuShowsCategoriesSeparatorAndOrderChecks) {
    const auto& menu = presenter.viewMenu();
    // Seven categories, one separator and two order items.
    ASSERT_EQ(menu.size(), 10u);
    const std::vector<std::string> captions{"All Events",
                                            "Start Up",
                                            "Shutdown",
                                            "Information Messages",
                                            "Automatic Error Recovery",
                                            "User Changes",
                                            "Security Issues",
                                            "",
                                            "Newest First",
                                            "Oldest First"};
    for (size_t i = 0; i < menu.size(); ++i)
        EXPECT_EQ(menu[i].caption, captions[i]);
    EXPECT_FALSE(menu[0].hasIcon);
    // The category items after All Events carry pictures; item 0 does not.
    EXPECT_TRUE(menu[1].hasIcon && menu[6].hasIcon);
    EXPECT_EQ(menu[4].icon, EventIcon::Recovery);
    EXPECT_EQ(menu[5].icon, EventIcon::UserChange);
    EXPECT_TRUE(menu[7].separator);
    EXPECT_FALSE(menu[1].checkable);
    EXPECT_TRUE(menu[8].checkable && menu[9].checkable);
    // Newest first is checked by default; choosing 9 moves the check mark.
    EXPECT_TRUE(menu[8].checked);
    EXPECT_FALSE(menu[9].checked);

    presenter.onViewMenu(9);
    EXPECT_FALSE(presenter.viewMenu()[8].checked);
    EXPECT_TRUE(presenter.viewMenu()[9].checked);
}

TEST_F(PresenterTest, UnknownMenuItemsChangeNothing) {
    presenter.onResize();
    // 7 is the separator, -1 and 10 lie outside the menu.
    for (int item : {7, -1, 10})
        presenter.onViewMenu(item);
    // No reload happened: the only read is the one from onResize.
    EXPECT_EQ(log.reads, 1);
    EXPECT_EQ(presenter.filter().index(), 0);
    EXPECT_EQ(presenter.order(), SortOrder::NewestFirst);
}

// Each case gets its own empty log and presenter, so the filter is the default, All Events, and
// the Ok case reads "0 of 0".
TEST_F(PresenterTest, MissingUnreadableAndEmptyLogsShowAnEmptyList) {
    struct Case {
        EventLogSource::Status status;
        std::string statusText;
    };
    const std::vector<Case> cases{
        {EventLogSource::Status::Missing, "Event log not found: /srv/kiosk/boot.log"},
        {EventLogSource::Status::Unreadable, "Event log cannot be read: /srv/kiosk/boot.log"},
        {EventLogSource::Status::Ok, "All Events: 0 of 0 events - /srv/kiosk/boot.log"},
    };
    for (const Case& c : cases) {
        FakeLog empty;
        empty.status = c.status;
        EventViewerPresenter viewer(empty, "/srv/kiosk");
        viewer.onResize();
        EXPECT_TRUE(viewer.rows().empty());
        // For Missing and Unreadable, the status text replaces the count entirely.
        EXPECT_EQ(viewer.statusText(), c.statusText);
    }
}

// Each menu choice rereads the source, so a line written after the first load appears, and the
// listener is told about each load.
TEST_F(PresenterTest, ReloadPicksUpLinesWrittenMeanwhileAndTellsTheView) {
    int changes = 0;
    presenter.setChangeListener([&] { ++changes; });
    presenter.onResize();
    // A lowercase "ok:" line, which falls under User Changes (item 5).
    log.lines.push_back("2008-05-21 09:30:00\tok: SMTP updated");
    presenter.onViewMenu(5);
    // Newest first: the new 09:30:00 line comes before 11:41:00.
    EXPECT_EQ(shown(presenter),
              (std::vector<std::string>{"09:30:00 SMTP updated", "11:41:00 Config updated"}));
    // One call from onResize's load and one from the menu's load.
    EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace paloma

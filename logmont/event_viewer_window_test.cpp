/*
 * Runs the event viewer window against a real presenter fed by an in-memory log, on an offscreen
 * Qt platform. Each test gets a fresh fake log, presenter and window from the fixture, changes the
 * log first if it needs to, and then shows the window. Checks go through the widget tree: the list
 * is found by its object name, menu actions by their texts, and the status by the status bar's
 * label. Any Qt warning fails the running test.
 */
#include "logmont/event_viewer_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTreeWidget>
#include <cstdlib>

namespace paloma {
namespace {

class FakeLog : public EventLogSource {
public:
    Lines read() override {
        // A failing status comes back with no lines at all, whatever lines holds.
        if (status != Status::Ok) return {status, {}};
        return {status, lines};
    }
    const std::string& path() const override { return path_; }

    Status status = Status::Ok;
    std::vector<std::string> lines{
        "2008-05-20 11:37:49\t>>Started in mode 0",
        "2008-05-20 11:42:00\t<< Application closed OK 7",
    };

private:
    std::string path_ = "/srv/kiosk/boot.log";
};

void failOnQtWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // The offscreen platform says this for every main window it shows.
    if (message.contains("does not support propagateSizeHints")) return;
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        ADD_FAILURE() << "Qt warning: " << message.toStdString();
    }
}

class WindowTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            // mkdtemp rewrites the template in place, so it must be a writable array, and static
            // keeps it alive for the whole run. Qt warns when XDG_RUNTIME_DIR is unset, and that
            // warning would fail every test.
            static char runtime[] = "/tmp/logmont_view_XXXXXX";
            if (::mkdtemp(runtime) != nullptr) ::setenv("XDG_RUNTIME_DIR", runtime, 1);
        }
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(failOnQtWarnings);
        // QApplication keeps argc and argv by reference, so they need static storage that outlives
        // it.
        static int argc = 1;
        static char name[] = "logmont_view_test";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete app;
        app = nullptr;
    }

    QAction* menuAction(const QString& menu, const QString& item) {
        for (QAction* top : window.menuBar()->actions()) {
            if (top->text() != menu) continue;
            for (QAction* action : top->menu()->actions()) {
                if (action->text() == item) return action;
            }
        }
        return nullptr;
    }
    // Relies on the object name the window's constructor gives its list.
    QTreeWidget* list() { return window.findChild<QTreeWidget*>("lstEvents"); }
    // The first QLabel under the status bar is the window's status label.
    QString status() { return window.statusBar()->findChild<QLabel*>()->text(); }

    static QApplication* app;
    // Members are built in this order and destroyed in reverse, so the log outlives the presenter
    // and the presenter outlives the window.
    FakeLog log;
    EventViewerPresenter presenter{log, "/srv/kiosk"};
    EventViewerWindow window{presenter};
};

QApplication* WindowTest::app = nullptr;

TEST_F(WindowTest, ShowsTheRowsAfterTheFirstResize) {
    EXPECT_EQ(window.windowTitle(), "Paloma Event Viewer");
    ASSERT_NE(list(), nullptr);
    // Nothing is listed until the window is shown and gets its first resize.
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    window.show();
    ASSERT_EQ(list()->topLevelItemCount(), 2);
    QTreeWidgetItem* top = list()->topLevelItem(0);
    // The newer line comes first, shown without its leading markers or trailing number and with
    // its date as day/month/year.
    EXPECT_EQ(top->text(0), "Application closed OK");
    EXPECT_EQ(top->text(1), "20/05/2008");
    EXPECT_EQ(top->text(2), "11:42:00");
    EXPECT_EQ(top->text(3), "Session Logged Off");
    EXPECT_FALSE(top->icon(0).isNull());
    QStringList headers;
    for (int column = 0; column < 4; ++column)
        headers << list()->headerItem()->text(column);
    EXPECT_EQ(headers, (QStringList{"Event", "Date", "Time", "Comments"}));
    EXPECT_EQ(status(), "All Events: 2 of 2 events - /srv/kiosk/boot.log");
}

TEST_F(WindowTest, MenusDriveThePresenterAndMirrorItsChecks) {
    window.show();
    QAction* exit = menuAction("&File", "E&xit");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->shortcut(), QKeySequence("Ctrl+Q"));

    QAction* newest = menuAction("&View", "Newest First");
    QAction* oldest = menuAction("&View", "Oldest First");
    QAction* shutdown = menuAction("&View", "Shutdown");
    ASSERT_TRUE(newest && oldest && shutdown);
    EXPECT_TRUE(newest->isChecked());
    EXPECT_FALSE(shutdown->icon().isNull());

    // Newest losing its check proves the marks follow the presenter through render, not only Qt's
    // own toggling of the triggered action.
    oldest->trigger();
    EXPECT_FALSE(newest->isChecked());
    EXPECT_TRUE(oldest->isChecked());
    EXPECT_EQ(list()->topLevelItem(0)->text(0), "Started in mode 0");

    // The Shutdown filter keeps only the closing line, and the status shows the filter name with
    // shown against total events.
    shutdown->trigger();
    ASSERT_EQ(list()->topLevelItemCount(), 1);
    EXPECT_EQ(list()->topLevelItem(0)->text(0), "Application closed OK");
    EXPECT_EQ(status(), "Shutdown: 1 of 2 events - /srv/kiosk/boot.log");
}

TEST_F(WindowTest, MissingLogSaysSoInTheStatusBar) {
    // Set before show, so the first load already sees the missing log.
    log.status = EventLogSource::Status::Missing;
    window.show();
    EXPECT_EQ(list()->topLevelItemCount(), 0);
    EXPECT_EQ(status(), "Event log not found: /srv/kiosk/boot.log");
}

}  // namespace
}  // namespace paloma

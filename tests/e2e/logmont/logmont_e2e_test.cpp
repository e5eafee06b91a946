/*
 * Runs the logmont viewer as a separate process against a boot.log fixture and checks its text
 * output, error messages and exit codes. The tests also cover how the viewer finds its log folder
 * through the registry and confirm that text mode needs no display. TextMatchesWindow builds the
 * Qt event viewer window in-process on the offscreen platform, triggers View menu items one by
 * one, and checks that the rows shown equal the text-mode output for the matching flags. Each test
 * copies the fixture into its own scratch folder, named after the process id and the test name.
 * Every run writes stdout.txt and stderr.txt into that folder, so runs within one test happen one
 * after another.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTreeWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/registry/mod_registry.h"
#include "common/registry/registry_store.h"
#include "logmont/core/event_log_file.h"
#include "logmont/core/event_viewer_presenter.h"
#include "logmont/event_viewer_window.h"
#include "tests/e2e/logmont/logmont_process.h"

namespace paloma {
namespace {

namespace fs = std::filesystem;

using ProgramRun = LogmontProcess::Result;

// When env is null, the viewer inherits this process's environment.
ProgramRun runLogmont(const std::vector<std::string>& args, const fs::path& scratch,
                      const std::vector<std::string>* env = nullptr) {
    return LogmontProcess::run(args, scratch, env);
}

std::string readFile(const fs::path& path) {
    return LogmontProcess::readFile(path);
}

// The search restarts after the inserted text, so a replacement that contains from is not replaced
// again. For example, "@FOLDER@/boot.log" becomes "/tmp/x/logs/boot.log".
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class LogmontProgram : public testing::Test {
protected:
    void SetUp() override {
        // The test name in the folder name keeps tests of the same run apart.
        scratch = fs::temp_directory_path() /
                  ("logmont_e2e_" + std::to_string(::getpid()) + "_" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(scratch / "logs");
        fs::copy_file(fs::path(LOGMONT_FIXTURES) / "boot.log", scratch / "logs" / "boot.log");
    }
    void TearDown() override { fs::remove_all(scratch); }

    std::string fixtureLog() const { return (scratch / "logs" / "boot.log").string(); }

    fs::path scratch;
};

TEST_F(LogmontProgram, TextModePrintsEveryRowOfAKioskLog) {
    ProgramRun run = runLogmont({"--text", "--log", fixtureLog()}, scratch);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    std::string expected = readFile(fs::path(LOGMONT_FIXTURES) / "boot.expected.txt");
    // The expected file writes the log folder as @FOLDER@, because the output names the folder of
    // the copy.
    EXPECT_EQ(run.out, replaceAll(expected, "@FOLDER@", (scratch / "logs").string()));

    ProgramRun starts =
        runLogmont({"--text", "--oldest-first", "--filter", "1", "--log", fixtureLog()}, scratch);
    EXPECT_EQ(starts.exitCode, 0);
    EXPECT_EQ(starts.out,
              "1\tStarted in mode 1\t02/12/2026\t08:00:01\tControl Mode\n"
              "1\tStarted in mode 0\t03/12/2026\t08:00:00\tKiosk Mode\n"
              "6\tStarted in mode 0\t03/12/2026\t12:00:00\tKiosk Mode. FAILED TO CLOSE PREVIOUS "
              "SESSION CORRECTLY\n");
}

TEST_F(LogmontProgram, TextModeNeedsNoDisplay) {
    // No DISPLAY, no WAYLAND_DISPLAY, no platform choice: a bare SSH session.
    std::vector<std::string> env{"PATH=/usr/bin:/bin", "HOME=" + scratch.string()};
    // Without --oldest-first the rows come newest first, as the falling dates show.
    ProgramRun run = runLogmont({"--text", "--filter", "2", "--log", fixtureLog()}, scratch, &env);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "2\tRequest Application closed by LOG OFF Button\t03/12/2026\t17:00:00\tSession "
              "Logged Off\n"
              "2\tApplication closed OK\t02/12/2026\t08:06:00\tStopped correctly from Settings "
              "Panel\n"
              "2\tApplication closed OK\t01/12/2026\t18:00:00\tStopped correctly from Admin Log "
              "In\n");
}

TEST_F(LogmontProgram, ReadsTheLogFolderTheKioskRegistered) {
    fs::path registryFile = scratch / "registry.db";
    std::vector<std::string> env{"PATH=/usr/bin:/bin", "PALOMA_PROGRAM_DIR=" + scratch.string(),
                                 "PALOMA_REGISTRY=" + registryFile.string()};

    // Nothing registered yet: the viewer looks under "nopath" and says so.
    ProgramRun none = runLogmont({"--text"}, scratch, &env);
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "logmont: Event log not found: nopath/boot.log\n");
    EXPECT_FALSE(fs::exists(registryFile)) << "the viewer must not create the registry";

    {
        auto store = RegistryStore::Open(registryFile);
        ASSERT_TRUE(store) << store.error();
        ModRegistry registry(*store.value());
        // The Path value names the logs folder, so the viewer then reads scratch/logs/boot.log.
        registry.WriteAppValue("Vantor", "Paloma", "Path", (scratch / "logs").string());
    }
    // Filter 6 selects rows whose icon column shows 7.
    ProgramRun registered = runLogmont({"--text", "--filter", "6"}, scratch, &env);
    EXPECT_EQ(registered.exitCode, 0) << registered.err;
    EXPECT_EQ(registered.out,
              "7\tBad Password\t01/12/2026\t08:30:12\t\n"
              "7\tRFS URL file [/srv/paloma/URLs.rfs] not found\t01/12/2026\t07:59:59\tURL filter "
              "list not found, URL filtering has been disabled\n");
}

TEST_F(LogmontProgram, ExitCodesAndMessages) {
    struct Row {
        std::vector<std::string> args;
        int exitCode;
        std::string err;
    };
    std::string missing = (scratch / "absent.log").string();
    // Every bad-usage case must exit 2 and print nothing on stdout; usage errors add the "Try"
    // hint line.
    const std::vector<Row> rows{
        {{"--text", "--log", missing}, 2, "logmont: Event log not found: " + missing + "\n"},
        {{"--text", "--filter", "9"},
         2,
         "logmont: --filter takes a number from 0 to 6, not \"9\"\nTry \"logmont --help\".\n"},
        {{"--text", "--bogus"},
         2,
         "logmont: unknown argument \"--bogus\"\nTry \"logmont --help\".\n"},
        {{"--oldest-first"},
         2,
         "logmont: --filter and --oldest-first belong to --text\nTry \"logmont --help\".\n"},
    };
    for (const Row& r : rows) {
        ProgramRun run = runLogmont(r.args, scratch);
        EXPECT_EQ(run.exitCode, r.exitCode) << testing::PrintToString(r.args);
        EXPECT_EQ(run.out, "") << testing::PrintToString(r.args);
        EXPECT_EQ(run.err, r.err) << testing::PrintToString(r.args);
    }

    // The temporary ofstream creates an empty file and closes it at once; an empty log gives exit
    // 0 and no rows.
    std::ofstream(scratch / "empty.log");
    ProgramRun empty = runLogmont({"--text", "--log", (scratch / "empty.log").string()}, scratch);
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, "");

    ProgramRun help = runLogmont({"--help"}, scratch);
    EXPECT_EQ(help.exitCode, 0);
    // rfind with position 0 only matches at the start, so this checks that help begins with the
    // usage line.
    EXPECT_EQ(help.out.rfind("Usage: logmont", 0), 0u);
}

// The window and the text mode show the same rows for the same log.
// LOGMONT_E2E_BOOT_LOG points this check at a boot.log the kiosk wrote.
class TextMatchesWindow : public LogmontProgram {
protected:
    // One QApplication serves the whole suite. If unset, XDG_RUNTIME_DIR is pointed at a fresh
    // temporary folder, and QT_QPA_PLATFORM defaults to offscreen so no display is needed. argc
    // and argv are static because QApplication keeps references to them while it exists.
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            // mkdtemp rewrites the XXXXXX in place, which is why a writable static array is used.
            static char runtime[] = "/tmp/logmont_e2e_XXXXXX";
            if (::mkdtemp(runtime) != nullptr) ::setenv("XDG_RUNTIME_DIR", runtime, 1);
        }
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "logmont_e2e_test";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete app;
        app = nullptr;
    }

    static QApplication* app;
};

QApplication* TextMatchesWindow::app = nullptr;

TEST_F(TextMatchesWindow, ForEveryCategoryAndOrder) {
    const char* given = std::getenv("LOGMONT_E2E_BOOT_LOG");
    // An empty LOGMONT_E2E_BOOT_LOG counts as unset and falls back to the fixture.
    std::string log = given && *given ? given : fixtureLog();

    EventLogFile file(log);
    EventViewerPresenter presenter(file, EventLogFile::folderOf(log));
    EventViewerWindow window(presenter);
    window.show();
    auto* list = window.findChild<QTreeWidget*>("lstEvents");
    ASSERT_NE(list, nullptr);
    // The second menu of the menu bar is the View menu, which must hold exactly 10 actions.
    QMenu* view = window.menuBar()->actions().at(1)->menu();
    QList<QAction*> items = view->actions();
    ASSERT_EQ(items.size(), 10);

    struct Choice {
        int item;
        std::vector<std::string> args;
    };
    // The menu state carries over between choices, so order matters. Item 9 is triggered while
    // filter 6 is still selected, and the last choice selects item 0 while oldest-first stays on.
    const std::vector<Choice> choices{
        {0, {}},
        {1, {"--filter", "1"}},
        {2, {"--filter", "2"}},
        {3, {"--filter", "3"}},
        {4, {"--filter", "4"}},
        {5, {"--filter", "5"}},
        {6, {"--filter", "6"}},
        {9, {"--filter", "6", "--oldest-first"}},
        {0, {"--oldest-first"}},
    };
    for (const Choice& choice : choices) {
        items.at(choice.item)->trigger();
        std::string shown;
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            QTreeWidgetItem* item = list->topLevelItem(row);
            // Each row is built as icon number plus four tab-separated columns, the same five
            // fields as a text-mode line.
            shown += std::to_string(static_cast<int>(presenter.rows().at(row).icon));
            for (int column = 0; column < 4; ++column) {
                shown += "\t" + item->text(column).toStdString();
            }
            shown += "\n";
        }
        std::vector<std::string> args{"--text", "--log", log};
        args.insert(args.end(), choice.args.begin(), choice.args.end());
        // Text mode gets the same log and the flags that match the window's current state.
        ProgramRun run = runLogmont(args, scratch);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, shown) << "View item " << choice.item;
    }
}

}  // namespace
}  // namespace paloma

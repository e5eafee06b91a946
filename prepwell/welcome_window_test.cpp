/*
 * Drives WelcomeWindow on a real QApplication with a presenter built over fake ports. Tests find
 * widgets by their object names and click buttons as a user would. The fakes count registry
 * writes, report that there is no firewall, claim every program exists, record the paths they
 * start, and answer every message box with Ok. Any Qt warning, critical or fatal message fails the
 * running test.
 */
#include "prepwell/welcome_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <cstdlib>
#include <vector>

namespace paloma {
namespace {

// Only the number of writes is kept; the written values are dropped.
struct NullRegistry : RegistryWriter {
    void writeNumber(std::string_view, std::string_view, std::string_view, std::int32_t) override {
        ++writes;
    }
    int writes = 0;
};
struct NullFirewall : Firewall {
    Outcome openPort(const FirewallRule&) override { return Outcome::NoFirewall; }
};
// `exists` always returns true, so the presenter takes its wizard launch path; `start` records
// each path for the test to compare.
struct WizardHere : ProgramLauncher {
    bool exists(const std::string&) const override { return true; }
    bool start(const std::string& path) override {
        started.push_back(path);
        return true;
    }
    std::vector<std::string> started;
};
struct NoBoxes : MessageBoxes {
    MessageResult show(MessageIcon, const std::string&, const std::string&,
                       MessageButtons) override {
        return MessageResult::Ok;
    }
};

// Installed as the global Qt message handler. Warnings raised while widgets are built or shown
// therefore become test failures, while debug and info messages pass.
void failOnQtWarnings(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // The offscreen platform says this for every top-level window it shows.
    if (message.contains("does not support propagateSizeHints")) return;
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        ADD_FAILURE() << "Qt warning: " << message.toStdString();
    }
}

class WelcomeWindowTest : public testing::Test {
protected:
    // One QApplication serves the whole suite. XDG_RUNTIME_DIR is pointed at a fresh temporary
    // directory when it is empty, and the offscreen platform is used unless one is already chosen;
    // both must happen before the QApplication exists. The static argc and argv stay alive as long
    // as the application that keeps them.
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            static char runtime[] = "/tmp/prepwell_view_XXXXXX";
            if (::mkdtemp(runtime) != nullptr) ::setenv("XDG_RUNTIME_DIR", runtime, 1);
        }
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(failOnQtWarnings);
        static int argc = 1;
        static char name[] = "prepwell_view_test";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
    }
    static void TearDownTestSuite() {
        delete app;
        app = nullptr;
    }

    // Each test picks its own engine version. The program folder is fixed, which is where the
    // expected wizard path comes from.
    WelcomePresenter presenter(std::optional<std::string> version) {
        WelcomePresenter::Settings settings;
        settings.engineVersion = std::move(version);
        settings.programFolder = "/opt/paloma";
        return WelcomePresenter({registry, firewall, launcher, boxes}, settings);
    }
    template <typename T>
    T* child(WelcomeWindow& window, const char* name) {
        T* found = window.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static QApplication* app;
    NullRegistry registry;
    NullFirewall firewall;
    WizardHere launcher;
    NoBoxes boxes;
};

QApplication* WelcomeWindowTest::app = nullptr;

TEST_F(WelcomeWindowTest, ApplyThenLaunchWalksThroughBothPanels) {
    WelcomePresenter welcome = presenter("6.4.2");
    WelcomeWindow window(welcome);
    window.show();
    EXPECT_EQ(window.windowTitle(), "Welcome to Paloma 2.1");
    EXPECT_EQ(child<QLabel>(window, "Label4")->text(), "Your Qt WebEngine is the correct version.");
    EXPECT_FALSE(child<QLabel>(window, "Label9")->isVisible());
    EXPECT_TRUE(child<QFrame>(window, "Picture1")->isVisible());
    EXPECT_FALSE(child<QFrame>(window, "Picture2")->isVisible());

    // Apply makes three registry writes, shows the wizard panel and disables both security
    // buttons.
    child<QPushButton>(window, "Command2")->click();
    EXPECT_EQ(registry.writes, 3);
    EXPECT_TRUE(child<QFrame>(window, "Picture2")->isVisible());
    EXPECT_FALSE(child<QPushButton>(window, "Command2")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(window, "Command3")->isEnabled());

    // Launch starts "wizmont" from the program folder, and the window ends up hidden.
    child<QPushButton>(window, "Command4")->click();
    EXPECT_EQ(launcher.started, (std::vector<std::string>{"/opt/paloma/wizmont"}));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(WelcomeWindowTest, OldEngineShowsTheRedMessageInsteadOfTheSecurityPanel) {
    WelcomePresenter welcome = presenter("6.1.3");
    WelcomeWindow window(welcome);
    window.show();
    QLabel* version = child<QLabel>(window, "Label4");
    EXPECT_EQ(version->text(), "Must upgrade to Qt WebEngine 6.2 to run Paloma 2.");
    EXPECT_TRUE(version->styleSheet().contains("#c00000"));
    EXPECT_TRUE(child<QLabel>(window, "Label9")->isVisible());
    EXPECT_TRUE(child<QLabel>(window, "Image6")->isVisible());
    EXPECT_FALSE(child<QFrame>(window, "Picture1")->isVisible());

    // Command1 is the close button; clicking it hides the window.
    child<QPushButton>(window, "Command1")->click();
    EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace paloma

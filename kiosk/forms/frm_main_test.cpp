#include "kiosk/forms/frm_main.h"

#include <gtest/gtest.h>
#include <QTabBar>
#include <QToolButton>

#include "kiosk/forms/frm_msg_box.h"
#include "kiosk/shell/browser_shell.h"
#include "kiosk/shell/pass_through_navigation_gate.h"
#include "platform/fake/fake_browser_factory.h"
#include "platform/fake/fake_timers.h"
#include "platform/qt/twips_converter.h"

namespace paloma {
namespace {

class NoCredit : public CreditQuery {
public:
    bool creditAboveZero() const override { return false; }
};

class SilentLog : public ShellLog {
public:
    void event(const std::string&) override {}
    void debug(const std::string&) override {}
    void print(const std::string&) override {}
};

// The main window bound to the real shell presenters over fake browsers, on a
// 1280 x 1024 pixel window at 96 dots per inch (15 twips a pixel).
class FrmMainTest : public ::testing::Test {
protected:
    FrmMainTest() {
        window_.resize(1280, 1024);
        window_.bind(shell_.model(), shell_.window(), shell_.tabs());
        shell_.tabs().CreateTemplate();
        shell_.tabs().CreateFirstTab();
        shell_.window().setWindowSize(19200, 15360);
        shell_.window().LayOutMainWindow();
    }

    QRect geometryOf(const char* name) const {
        return window_.findChild<QWidget*>(QString::fromLatin1(name))->geometry();
    }

    QToolButton* button(const QString& caption) const {
        for (QToolButton* tool : window_.findChildren<QToolButton*>())
            if (tool->text() == caption) return tool;
        return nullptr;
    }

    KioskSettings settings_;
    ButtonCaptions captions_;
    NoCredit credit_;
    ShellContext context_{AppMode::Kiosk, settings_, captions_, credit_, "/nonexistent", {}, false};
    FakeBrowserFactory browsers_;
    FakeTimers timers_;
    PassThroughNavigationGate gate_;
    SilentLog log_;
    ShellHooks hooks_;
    FrmMain window_;
    FrmMsgBox messageBox_{&window_};
    BrowserShell shell_{{context_, browsers_, timers_, messageBox_, gate_, log_, hooks_, window_}};
};

TEST_F(FrmMainTest, BandsSitWhereTheLayoutPutsThem) {
    if (TwipsConverter::forWidget(&window_).dotsPerInch() != 96.0) GTEST_SKIP() << "not 96 dpi";
    EXPECT_EQ(geometryOf("Picture2"), QRect(0, 0, 1280, 54));      // 810 twips
    EXPECT_EQ(geometryOf("Picture1"), QRect(0, 54, 1280, 25));     // 375 twips
    EXPECT_EQ(geometryOf("cmdCloseTab"), QRect(0, 79, 65, 19));    // 975 x 285 twips
    EXPECT_EQ(geometryOf("TabStrip1").topLeft(), QPoint(64, 79));  // 960 twips from the left
    const FakeBrowser* first = browsers_.liveBrowsers(BrowserRole::Tab).front();
    EXPECT_EQ(first->geometry(), (TwipsRect{0, 1470, 19200, 15360 - 1470}));
}

TEST_F(FrmMainTest, ToolbarMirrorsTheModelAndClicksReachThePresenter) {
    ASSERT_NE(button("Refresh"), nullptr);
    EXPECT_TRUE(button("Home")->isVisibleTo(&window_));
    EXPECT_EQ(button("Log Off")->isVisibleTo(&window_), settings_.LOBV);

    button("Refresh")->click();

    const FakeBrowser* first = browsers_.liveBrowsers(BrowserRole::Tab).front();
    EXPECT_EQ(first->commands(), std::vector<BrowserCommand>{BrowserCommand::Reload});
}

TEST_F(FrmMainTest, TabStripShowsCaptionsWithTheirAmpersands) {
    FakeBrowser* first = browsers_.liveBrowsers(BrowserRole::Tab).front();
    first->fireTitleChanged("Fish & Chips");
    const auto* strip = window_.findChild<QTabBar*>("TabStrip1");
    ASSERT_EQ(strip->count(), 1);
    EXPECT_EQ(strip->tabText(0), "Fish && Chips");
    EXPECT_EQ(strip->tabToolTip(0), "Open: Fish & Chips");
}

}  // namespace
}  // namespace paloma

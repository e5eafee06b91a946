/*
 * Tests the main window against the real shell presenters, with fake browsers, fake timers and a
 * navigation gate that lets everything through. The fixture binds the window to the shell's model
 * before any tab exists, then creates the template and the first tab and lays out a 19200 x 15360
 * twip window, so each test starts with one placed tab browser. The tests check the geometry the
 * layout gives the widgets, that toolbar clicks reach the first browser as commands, how tab
 * captions are escaped, and how clicks, typing, on-screen keys and the history drop-down keep the
 * address box and the model's text and selection in step.
 */
#include "kiosk/forms/frm_main.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "kiosk/forms/frm_msg_box.h"
#include "kiosk/shell/browser_shell.h"
#include "kiosk/shell/pass_through_navigation_gate.h"
#include "platform/fake/fake_browser_factory.h"
#include "platform/fake/fake_timers.h"
#include "platform/qt/twips_converter.h"

namespace paloma {
namespace {

// Reports no credit, so anything that depends on credit sees zero.
class NoCredit : public CreditQuery {
public:
    bool creditAboveZero() const override { return false; }
};

// Drops every log line, so the shell prints nothing during the tests.
class SilentLog : public ShellLog {
public:
    void event(const std::string&) override {}
    void debug(const std::string&) override {}
    void print(const std::string&) override {}
};

// The offscreen platform can neither raise a pop-up list nor grab the keyboard
// for it, and says so; every other message still reaches the test's handler.
class OffscreenPopupNotices {
public:
    // Keeps the handler it replaces and puts it back in the destructor; previous_ is static, so
    // two instances alive at once would leave previous_ pointing at filter itself.
    OffscreenPopupNotices() { previous_ = qInstallMessageHandler(&filter); }
    ~OffscreenPopupNotices() { qInstallMessageHandler(previous_); }

private:
    // Swallows only these two exact notices; any other message goes to the handler that was
    // installed before.
    static void filter(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (text == QLatin1String("This plugin does not support raise()") ||
            text == QLatin1String("This plugin does not support grabbing the keyboard"))
            return;
        previous_(type, context, text);
    }
    static inline QtMessageHandler previous_ = nullptr;
};

class HistoryHooks : public ShellHooks {
public:
    // Hands the shell whatever the test put in history as the address history; the drop-down test
    // fills it before the window is shown.
    std::vector<std::string> addressHistory() override { return history; }
    std::vector<std::string> history;
};

// The main window bound to the real shell presenters over fake browsers, on a
// 1280 x 1024 pixel window at 96 dots per inch (15 twips a pixel).
class FrmMainTest : public ::testing::Test {
protected:
    // The window is bound before the first tab exists, so it sees the model changes that tab
    // creation makes; the 19200 x 15360 twips given to the presenter are the 1280 x 1024 pixels at
    // 15 twips a pixel.
    FrmMainTest() {
        window_.resize(1280, 1024);
        window_.bind(shell_.model(), shell_.window(), shell_.tabs(), shell_.addressBar());
        shell_.tabs().CreateTemplate();
        shell_.tabs().CreateFirstTab();
        shell_.window().setWindowSize(19200, 15360);
        shell_.window().LayOutMainWindow();
    }

    // Looks a child up by its object name; the name must exist, because the result is
    // dereferenced.
    QRect geometryOf(const char* name) const {
        return window_.findChild<QWidget*>(QString::fromLatin1(name))->geometry();
    }

    // Clicks x pixels from the edit's left edge, halfway down, then runs the queued events so that
    // any deferred focus handling has finished before the test checks.
    void clickAddressBox(int x) {
        QTest::mouseClick(addressEdit(), Qt::LeftButton, {},
                          QPoint(x, addressEdit()->height() / 2));
        QCoreApplication::processEvents();
    }

    // The window on screen and active, with the focus away from the address box.
    void showWindow() {
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        // Moving the focus to the tab strip makes the next click into the address box one that
        // brings the focus.
        window_.focusTabStrip();
        QCoreApplication::processEvents();
        ASSERT_FALSE(addressBox()->hasFocus());
    }

    QComboBox* addressBox() const { return window_.findChild<QComboBox*>("Text1"); }
    QLineEdit* addressEdit() const { return addressBox()->lineEdit(); }

    // Finds a tool button by its caption, or returns null when none matches, which the Refresh
    // test asserts before it clicks.
    QToolButton* button(const QString& caption) const {
        for (QToolButton* tool : window_.findChildren<QToolButton*>())
            if (tool->text() == caption) return tool;
        return nullptr;
    }

    KioskSettings settings_;
    ButtonCaptions captions_;
    NoCredit credit_;
    // Members are built in declaration order, so shell_ comes last, after every part it is handed,
    // and is destroyed first.
    ShellContext context_{AppMode::Kiosk, settings_, captions_, credit_, "/nonexistent", {}, false};
    FakeBrowserFactory browsers_;
    FakeTimers timers_;
    PassThroughNavigationGate gate_;
    SilentLog log_;
    HistoryHooks hooks_;
    FrmMain window_;
    FrmMsgBox messageBox_{&window_};
    BrowserShell shell_{{context_, browsers_, timers_, messageBox_, gate_, log_, hooks_, window_}};
};

TEST_F(FrmMainTest, BandsSitWhereTheLayoutPutsThem) {
    // The pixel rectangles below hold only at 15 twips a pixel.
    if (TwipsConverter::forWidget(&window_).dotsPerInch() != 96.0) GTEST_SKIP() << "not 96 dpi";
    // 810 twips / 15 = 54 pixels; the address bar's 375 twips are 25 pixels, so it ends at 79,
    // where the close button and the tab strip begin.
    EXPECT_EQ(geometryOf("Picture2"), QRect(0, 0, 1280, 54));      // 810 twips
    EXPECT_EQ(geometryOf("Picture1"), QRect(0, 54, 1280, 25));     // 375 twips
    // 975 x 285 twips give 65 x 19 pixels; the tab strip starts at 960 / 15 = 64, one pixel inside
    // the close button.
    EXPECT_EQ(geometryOf("cmdCloseTab"), QRect(0, 79, 65, 19));    // 975 x 285 twips
    EXPECT_EQ(geometryOf("TabStrip1").topLeft(), QPoint(64, 79));  // 960 twips from the left
    const FakeBrowser* first = browsers_.liveBrowsers(BrowserRole::Tab).front();
    // Browsers are placed in twips: 1470 = 810 + 375 + 285, directly below the three bands,
    // filling the rest of the 15360 twip height.
    EXPECT_EQ(first->geometry(), (TwipsRect{0, 1470, 19200, 15360 - 1470}));
}

TEST_F(FrmMainTest, ToolbarMirrorsTheModelAndClicksReachThePresenter) {
    ASSERT_NE(button("Refresh"), nullptr);
    EXPECT_TRUE(button("Home")->isVisibleTo(&window_));
    // Whether Log Off shows follows settings_.LOBV.
    EXPECT_EQ(button("Log Off")->isVisibleTo(&window_), settings_.LOBV);

    button("Refresh")->click();

    const FakeBrowser* first = browsers_.liveBrowsers(BrowserRole::Tab).front();
    // The click reaches the current tab's browser synchronously, as exactly one Reload.
    EXPECT_EQ(first->commands(), std::vector<BrowserCommand>{BrowserCommand::Reload});
}

TEST_F(FrmMainTest, TabStripShowsCaptionsWithTheirAmpersands) {
    FakeBrowser* first = browsers_.liveBrowsers(BrowserRole::Tab).front();
    first->fireTitleChanged("Fish & Chips");
    const auto* strip = window_.findChild<QTabBar*>("TabStrip1");
    ASSERT_EQ(strip->count(), 1);
    // The tab text doubles the ampersand, so the tab bar does not take it as a shortcut marker;
    // the tooltip keeps it single.
    EXPECT_EQ(strip->tabText(0), "Fish && Chips");
    EXPECT_EQ(strip->tabToolTip(0), "Open: Fish & Chips");
}

TEST_F(FrmMainTest, ClickIntoTheAddressBoxSelectsTheWholeAddress) {
    shell_.addressBar().SetText("example.com/news");
    showWindow();

    clickAddressBox(20);

    EXPECT_TRUE(addressBox()->hasFocus());
    EXPECT_EQ(addressEdit()->selectedText(), "example.com/news");
    // The selection is start and length: 0 and 16, the whole length of "example.com/news".
    EXPECT_EQ(shell_.model().addressSelection, (TextSelection{0, 16}));
    EXPECT_EQ(shell_.model().keyboardTarget.kind, KeyboardTarget::Kind::AddressBox);
}

TEST_F(FrmMainTest, WithTheKeyboardOpenAClickKeepsTheCaretWhereItLands) {
    shell_.addressBar().SetText("example.com/news");
    shell_.window().ShowKeyboardPanel(PanelVisibility::Shown);
    showWindow();

    // Two pixels in puts the caret before the first character; with the keyboard panel shown, the
    // click does not select everything.
    clickAddressBox(2);

    EXPECT_FALSE(addressEdit()->hasSelectedText());
    EXPECT_EQ(addressEdit()->cursorPosition(), 0);
    EXPECT_EQ(shell_.model().addressSelection, (TextSelection{0, 0}));
}

TEST_F(FrmMainTest, TypingReachesTheModelAndTheGoToolTips) {
    showWindow();
    // The first tab's blank page is in the box and selected by the click.
    clickAddressBox(20);
    QTest::keyClicks(addressEdit(), "news.example");

    EXPECT_EQ(shell_.model().addressBox.text, "news.example");
    // Twelve characters typed leave the caret at 12 with nothing selected.
    EXPECT_EQ(shell_.model().addressSelection, (TextSelection{12, 0}));
    EXPECT_EQ(window_.findChild<QLabel*>("Label2")->toolTip(), "Go To: news.example");
    EXPECT_EQ(window_.findChild<QLabel*>("Image1")->toolTip(), "Go To: news.example");

    QTest::keyClick(addressEdit(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(addressEdit(), Qt::Key_Left, Qt::ShiftModifier);
    // Two Shift+Left presses from 12 select back to 10, so the selection starts at 10 and is 2
    // long.
    EXPECT_EQ(shell_.model().addressSelection, (TextSelection{10, 2}));
}

TEST_F(FrmMainTest, NonAsciiAddressKeepsItsSelectionPositions) {
    // "café/ü": é and ü take two bytes each.
    shell_.addressBar().SetText("caf\xC3\xA9/\xC3\xBC");
    // Qt counts characters here: this selects the last three, two two-byte letters around the
    // slash, which makes 5 bytes from byte 3 in the model.
    addressEdit()->setSelection(3, 3);
    EXPECT_EQ(shell_.model().addressSelection, (TextSelection{3, 5}));

    // An on-screen key replaces the selection; the caret lands after the new letter.
    shell_.addressBar().TypeThroughMirror({KeyInput::Kind::Text, "\xC3\xB1"});

    // The key's two-byte letter replaces the selection: the caret is after character 4 in Qt,
    // which is after byte 5 in the model.
    EXPECT_EQ(addressEdit()->text(), QString::fromUtf8("caf\xC3\xB1"));
    EXPECT_FALSE(addressEdit()->hasSelectedText());
    EXPECT_EQ(addressEdit()->cursorPosition(), 4);
    EXPECT_EQ(shell_.model().addressSelection, (TextSelection{5, 0}));
}

TEST_F(FrmMainTest, DropDownShowsTheHistoryAndPickingOnlyFillsTheBox) {
    hooks_.history = {"https://b.example/", "https://a.example/"};
    shell_.addressBar().SetText("typed");
    showWindow();

    const FakeBrowser* first = browsers_.liveBrowsers(BrowserRole::Tab).front();
    const std::vector<std::string> navigated = first->navigations();
    // The filter covers only the pop-up part, where the offscreen platform complains.
    const OffscreenPopupNotices notices;

    // The history shows in the order the hooks give it, and opening the list leaves the typed text
    // in the box.
    addressBox()->showPopup();
    ASSERT_EQ(addressBox()->count(), 2);
    EXPECT_EQ(addressBox()->itemText(0), "https://b.example/");
    EXPECT_EQ(addressBox()->itemText(1), "https://a.example/");
    EXPECT_EQ(addressEdit()->text(), "typed");

    QAbstractItemView* list = addressBox()->view();
    // Down then Return picks the second entry.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();

    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(addressEdit()->text(), "https://a.example/");
    EXPECT_EQ(shell_.model().addressBox.text, "https://a.example/");
    // The navigations match those recorded before the pop-up opened, so picking an entry only
    // filled the box and did not navigate.
    EXPECT_EQ(first->navigations(), navigated);
}

}  // namespace
}  // namespace paloma

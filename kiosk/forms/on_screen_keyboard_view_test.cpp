/*
 * Tests the on-screen keyboard panel against a started shell: where the panel is placed and what
 * its keys show, typing into the address box while the caps key relabels the letters, closing from
 * its own button, and TypeInto delivering strokes to other widgets as key events. Each test gets a
 * fresh shell, window and view from the fixture.
 */
#include "kiosk/forms/on_screen_keyboard_view.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include "kiosk/shell/on_screen_keyboard.h"
#include "kiosk/shell/shell_test_fixture.h"
#include "platform/qt/twips_converter.h"

namespace paloma {
namespace {

using shell_test::ShellUnderTest;

// The test program's main runs every test inside a QApplication on the
// offscreen platform and fails a test on any Qt warning.
class KeyboardView : public testing::Test {
protected:
    // The window is given the screen's size in pixels and the view is its child, so the panel's
    // geometry is compared in the window's coordinates.
    KeyboardView() {
        shell.start();
        const TwipsConverter twips = TwipsConverter::forWidget(&window);
        window.resize(twips.toPixels(shell_test::kScreenWidth),
                      twips.toPixels(shell_test::kScreenHeight));
        view = new OnScreenKeyboardView(&window);
        view->bind(shell.model, shell.keyboard);
        window.show();
    }

    // Keys are found by object name, "cmdKey_" plus the element number.
    QPushButton* key(int element) {
        return view->findChild<QPushButton*>(QStringLiteral("cmdKey_%1").arg(element));
    }
    void press(std::initializer_list<int> elements) {
        for (int element : elements)
            key(element)->click();
    }

    // Declared before window, so the window and the view it owns are destroyed before the shell
    // model the view is bound to.
    ShellUnderTest shell;
    QWidget window;
    OnScreenKeyboardView* view = nullptr;
};

TEST_F(KeyboardView, ShowsThePanelWhereTheLayoutPutsIt) {
    EXPECT_FALSE(view->isVisible());

    shell.window.ShowKeyboardPanel(PanelVisibility::Shown);

    const TwipsConverter twips = TwipsConverter::forWidget(view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(view->geometry(), twips.toPixels(shell.model.keyboardPanel.rect));
    EXPECT_EQ(view->findChildren<QPushButton*>(QRegularExpression("^cmdKey_")).size(), 61);
    EXPECT_EQ(key(39)->geometry(), twips.toPixels(TwipsRect{8280, 1560, 1215, 615}));
    EXPECT_EQ(key(39)->text(), "ENTER");
    // Qt reads a single & in a button text as a mnemonic marker, so "&&" displays one ampersand.
    EXPECT_EQ(key(55)->text(), "&&");
    EXPECT_EQ(key(44)->text(), QString::fromUtf8("\xC2\xA3"));
    for (QPushButton* button : view->findChildren<QPushButton*>())
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
}

TEST_F(KeyboardView, KeysTypeIntoTheAddressBoxAndCapsRelabels) {
    shell.addressBar.Focus();
    shell.window.ShowKeyboardPanel(PanelVisibility::Shown);
    EXPECT_EQ(key(10)->text(), "Q");

    press({57, 49, 10, 58});

    EXPECT_EQ(shell.model.addressBox.text, "www.q.com");
    EXPECT_EQ(key(10)->text(), "q");
}

TEST_F(KeyboardView, CloseButtonHidesThePanel) {
    shell.window.ShowKeyboardPanel(PanelVisibility::Shown);

    view->findChild<QPushButton*>(QStringLiteral("Command2"))->click();

    EXPECT_FALSE(shell.model.keyboardPanel.visible);
    EXPECT_FALSE(view->isVisible());
}

TEST_F(KeyboardView, StrokesForOtherTargetsArriveAsKeyPresses) {
    QLineEdit field;
    int entered = 0;
    QObject::connect(&field, &QLineEdit::returnPressed, [&entered] { ++entered; });

    // DEL removes the & typed just before it, and ENTER arrives as a Return press that fires
    // returnPressed once.
    for (int element : {57, 0, 44, 55, 50, 58, 39}) {  // www. 1 £ & DEL .com ENTER
        OnScreenKeyboardView::TypeInto(&field, *OnScreenKeyboard::Stroke({}, element));
    }
    // A null widget receives nothing, and since any Qt warning fails the test, it must not warn
    // either.
    OnScreenKeyboardView::TypeInto(nullptr, {KeyInput::Kind::Text, "x"});

    EXPECT_EQ(field.text(), QString::fromUtf8("www.1\xC2\xA3.com"));
    EXPECT_EQ(entered, 1);
}

}  // namespace
}  // namespace paloma

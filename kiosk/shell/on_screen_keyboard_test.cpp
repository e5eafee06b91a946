/*
 * Tests the on-screen keyboard from two sides. First, the static key table: every key's place,
 * shade and font, that all keys fit the panel without overlap, and what Stroke yields per element.
 * Second, the whole shell through ShellUnderTest: the caps key with a plug-in layout, the toolbar
 * keyboard button, and typing into the address box. The TypingIntoTheAddressBox fixture focuses
 * the address bar and shows the panel before each test, so strokes edit the address box. The last
 * test moves the keyboard target elsewhere and checks that strokes go through RecordingHooks
 * instead.
 */
#include "kiosk/shell/on_screen_keyboard.h"

#include <gtest/gtest.h>

#include "kiosk/shell/shell_test_fixture.h"

namespace paloma {
namespace {

using shell_test::ShellUnderTest;

// These equal kKeyboardPanelWidth and kKeyboardPanelHeight in shell_metrics. The rightmost key
// ends at 11040 + 615 = 11655, and the bottom row ends at 2280 + 615 = 2895.
constexpr int kPanelWidth = 11805;
constexpr int kPanelHeight = 3015;

struct KeyRow {
    int element;
    const char* caption;
    int left;
    int top;
    int width;
    KeyShade shade;
    KeyFont font;
};

class KeyPlaces : public testing::TestWithParam<KeyRow> {};

TEST_P(KeyPlaces, SitOnTheirRows) {
    const KeyRow& row = GetParam();
    const OnScreenKeyboardKeys keys;
    const KeyboardKey* key = keys.key(row.element);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->caption, row.caption);
    // Every key is 615 twips high, so only the width varies per row.
    EXPECT_EQ(key->rect, (TwipsRect{row.left, row.top, row.width, 615}));
    EXPECT_EQ(key->shade, row.shade);
    EXPECT_EQ(key->font, row.font);
}

constexpr KeyShade L = KeyShade::Light;
constexpr KeyShade D = KeyShade::Dark;
constexpr KeyFont N = KeyFont::Normal;
constexpr KeyFont S = KeyFont::Small;

INSTANTIATE_TEST_SUITE_P(
    Rows, KeyPlaces,
    testing::Values(
        KeyRow{60, "-", 720, 120, 615, D, N}, KeyRow{0, "1", 1440, 120, 615, L, N},
        KeyRow{9, "0", 7920, 120, 615, L, N}, KeyRow{40, "@", 8640, 120, 615, D, N},
        KeyRow{56, "%", 10800, 120, 615, D, N}, KeyRow{57, "www.", 120, 840, 735, D, S},
        KeyRow{51, "$", 960, 840, 615, D, N}, KeyRow{10, "Q", 1680, 840, 615, L, N},
        KeyRow{19, "P", 8160, 840, 615, L, N}, KeyRow{43, "\"", 9600, 840, 615, D, N},
        KeyRow{52, ":", 11040, 840, 615, D, N}, KeyRow{58, ".com", 120, 1560, 735, D, S},
        KeyRow{50, "DEL", 960, 1560, 735, D, N}, KeyRow{20, "A", 1800, 1560, 615, L, N},
        KeyRow{28, "L", 7560, 1560, 615, L, N}, KeyRow{39, "ENTER", 8280, 1560, 1215, D, N},
        KeyRow{44, "\xC2\xA3", 9600, 1560, 615, D, N}, KeyRow{59, ".co.uk", 120, 2280, 735, D, S},
        KeyRow{49, "caps", 960, 2280, 855, D, N}, KeyRow{29, "Z", 1920, 2280, 615, L, N},
        KeyRow{35, "M", 6240, 2280, 615, L, N}, KeyRow{38, "SPACE", 8400, 2280, 1095, D, N},
        KeyRow{54, "#", 11040, 2280, 615, D, N}),
    [](const testing::TestParamInfo<KeyRow>& info) {
        // Element numbers are unique in the list, which gives gtest the distinct test names it
        // requires.
        return "Element" + std::to_string(info.param.element);
    });

TEST(OnScreenKeyboardKeys, SixtyOneKeysInsideThePanelWithoutOverlap) {
    const OnScreenKeyboardKeys keys;
    ASSERT_EQ(keys.keys().size(), 61u);
    // Uses strict comparisons, so keys whose edges only touch do not count as overlapping.
    const auto overlap = [](const TwipsRect& a, const TwipsRect& b) {
        return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
               b.top < a.top + a.height;
    };
    for (const KeyboardKey& key : keys.keys()) {
        // The key's position in the vector must equal its element number.
        EXPECT_EQ(key.element, &key - keys.keys().data());
        EXPECT_GE(key.rect.left, 0);
        EXPECT_LE(key.rect.left + key.rect.width, kPanelWidth) << key.caption;
        EXPECT_LE(key.rect.top + key.rect.height, kPanelHeight) << key.caption;
        EXPECT_FALSE(overlap(key.rect, OnScreenKeyboardKeys::kCloseButton)) << key.caption;
        // Compares each pair in both orders, for 61 * 60 checks.
        for (const KeyboardKey& other : keys.keys()) {
            if (&other == &key) continue;
            EXPECT_FALSE(overlap(key.rect, other.rect)) << key.caption;
        }
    }
}

struct StrokeRow {
    int element;
    KeyInput::Kind kind;
    const char* text;
};

class KeyStrokes : public testing::TestWithParam<StrokeRow> {};

TEST_P(KeyStrokes, TypeTheirCaptionOrTheirEditingKey) {
    // A default-built key table has its constructor captions, so element 10 types "Q". Space types
    // " " rather than its caption. ENTER and DEL produce Enter and Backspace with empty text.
    const std::optional<KeyInput> stroke = OnScreenKeyboard::Stroke({}, GetParam().element);
    ASSERT_TRUE(stroke.has_value());
    EXPECT_EQ(*stroke, (KeyInput{GetParam().kind, GetParam().text}));
}

INSTANTIATE_TEST_SUITE_P(Rows, KeyStrokes,
                         testing::Values(StrokeRow{38, KeyInput::Kind::Text, " "},
                                         StrokeRow{39, KeyInput::Kind::Enter, ""},
                                         StrokeRow{50, KeyInput::Kind::Backspace, ""},
                                         StrokeRow{46, KeyInput::Kind::Text, "("},
                                         StrokeRow{47, KeyInput::Kind::Text, ")"},
                                         StrokeRow{55, KeyInput::Kind::Text, "&"},
                                         StrokeRow{56, KeyInput::Kind::Text, "%"},
                                         StrokeRow{57, KeyInput::Kind::Text, "www."},
                                         StrokeRow{59, KeyInput::Kind::Text, ".co.uk"},
                                         StrokeRow{44, KeyInput::Kind::Text, "\xC2\xA3"},
                                         StrokeRow{10, KeyInput::Kind::Text, "Q"}),
                         [](const testing::TestParamInfo<StrokeRow>& info) {
                             return "Element" + std::to_string(info.param.element);
                         });

TEST(OnScreenKeyboardKeys, CapsAndOutsideKeysTypeNothing) {
    // Element 49 is caps. Elements 61 and -1 lie outside 0 to 60.
    EXPECT_FALSE(OnScreenKeyboard::Stroke({}, 49).has_value());
    EXPECT_FALSE(OnScreenKeyboard::Stroke({}, 61).has_value());
    EXPECT_FALSE(OnScreenKeyboard::Stroke({}, -1).has_value());
}

// Concatenates the captions of the 26 letter keys, elements 10 to 35.
std::string letters(const OnScreenKeyboardKeys& keys) {
    std::string result;
    for (int element = 10; element <= 35; ++element)
        result += keys.key(element)->caption;
    return result;
}

TEST(OnScreenKeyboardKeys, CapsTwiceReturnsToTheFirstCaseAndKeepsAPlugInLayout) {
    ShellUnderTest shell;
    shell.start();
    // The layout has 27 characters. Only the first 26 fit the letter keys, so the last is dropped.
    shell.keyboard.SetKeyboardLetters("AZERTYUIOPQSDFGHJKLMWXCVBN\xC3\x9C");
    const OnScreenKeyboardKeys& keys = shell.model.keyboardKeys;
    EXPECT_EQ(letters(keys), "AZERTYUIOPQSDFGHJKLMWXCVBN");
    EXPECT_EQ(keys.key(36)->caption, ",");  // only the letter keys are relabelled

    // Element 10 shows an upper-case "A", so the first caps click lowers every letter and the
    // second raises them again.
    shell.keyboard.ClickKey(49);
    EXPECT_EQ(letters(keys), "azertyuiopqsdfghjklmwxcvbn");
    shell.keyboard.ClickKey(49);
    EXPECT_EQ(letters(keys), "AZERTYUIOPQSDFGHJKLMWXCVBN");
}

TEST(OnScreenKeyboardKeys, LatinLettersChangeCaseToo) {
    OnScreenKeyboardKeys keys;
    keys.SetLetters("\xC3\x9C\xC3\x84");  // two capital letters with diaeresis
    keys.ToggleCaps();
    EXPECT_EQ(keys.key(10)->caption, "\xC3\xBC");
    EXPECT_EQ(keys.key(11)->caption, "\xC3\xA4");
    // Element 12 was not relabelled and keeps the constructor's "E", which is lowered along with
    // the others.
    EXPECT_EQ(keys.key(12)->caption, "e");
}

TEST(OnScreenKeyboard, KeyboardButtonLowersTheLettersAndIsDisabledWhileOpen) {
    KioskSettings settings;
    settings.KBV = true;
    ShellUnderTest shell(AppMode::Kiosk, settings);
    shell.context.plugins.keyboardPluginRegistered = true;
    shell.start();

    // After the keyboard button opens the panel, the letters show lower case, and toolbar button
    // 11 is disabled until the close button hides the panel.
    shell.window.ClickToolbarKey("Keyboard");
    EXPECT_TRUE(shell.model.keyboardPanel.visible);
    EXPECT_EQ(shell.model.keyboardKeys.key(10)->caption, "q");
    EXPECT_FALSE(shell.model.toolbar.button(11)->enabled);

    shell.keyboard.ClickClose();
    EXPECT_FALSE(shell.model.keyboardPanel.visible);
    EXPECT_TRUE(shell.model.toolbar.button(11)->enabled);
}

class TypingIntoTheAddressBox : public testing::Test {
protected:
    // The fixture starts the shell, focuses the address bar, then shows the panel.
    TypingIntoTheAddressBox() {
        shell.start();
        shell.addressBar.Focus();
        shell.window.ShowKeyboardPanel(PanelVisibility::Shown);
    }
    void type(std::initializer_list<int> elements) {
        for (int element : elements)
            shell.keyboard.ClickKey(element);
    }
    ShellUnderTest shell;
};

TEST_F(TypingIntoTheAddressBox, KeysAppendAtTheEndAndDeleteTheLastCharacter) {
    type({57, 10, 11, 37, 44, 50, 50, 58});  // www. Q W . £ DEL DEL .com

    EXPECT_EQ(shell.model.addressBox.text, "www.QW.com");
    EXPECT_EQ(shell.model.addressSelection, (TextSelection{10, 0}));
    EXPECT_EQ(shell.model.goLabel.toolTip, "Go To: www.QW.com");
    EXPECT_TRUE(shell.model.mirrorBox.mirroring);
}

TEST_F(TypingIntoTheAddressBox, AStrokeReplacesTheSelection) {
    shell.addressBar.SetText("www.old.com");
    shell.addressBar.SetSelection({4, 3});
    type({30});  // X
    EXPECT_EQ(shell.model.addressBox.text, "www.X.com");

    shell.addressBar.SetSelection({0, 4});
    type({50});
    EXPECT_EQ(shell.model.addressBox.text, "X.com");
}

TEST_F(TypingIntoTheAddressBox, DeleteRemovesAWholeCharacter) {
    // Two pound signs minus one DEL leaves a single two-byte character.
    type({44, 44, 50});  // £ £ DEL
    EXPECT_EQ(shell.model.addressBox.text, "\xC2\xA3");

    // A selection reported inside a character or past the end stays inside.
    shell.addressBar.SetSelection({1, std::string::npos});
    // Start 1 falls inside the two-byte character and is moved back to 0. The length npos is cut
    // to the 2 bytes that exist.
    EXPECT_EQ(shell.model.addressSelection, (TextSelection{0, 2}));

    // A completed page replaced the text behind the selection's back.
    shell.model.addressSelection = {40, 5};
    // The selection {40, 5} lies past the 2-byte text, and the stroke lands at the end.
    type({10});
    EXPECT_EQ(shell.model.addressBox.text, "\xC2\xA3Q");
}

TEST_F(TypingIntoTheAddressBox, EnterGoesToTheAddress) {
    type({57, 10, 58, 39});

    EXPECT_EQ(shell.current().navigations().back(), "www.Q.com");
}

TEST(OnScreenKeyboard, OtherTargetsGetTheFocusAndTheStroke) {
    ShellUnderTest shell;
    shell.start();
    // Target kind TabBrowser, element 1.
    shell.window.SetKeyboardTarget({KeyboardTarget::Kind::TabBrowser, 1});
    const int focusBefore = shell.current().focusRequests();

    // Across the three clicks, the current browser gets exactly one focus request. The hooks
    // record two strokes: the digit "1" and the Enter. An empty target types nothing, and the
    // address box is not mirrored.
    shell.keyboard.ClickKey(0);
    shell.window.SetKeyboardTarget({KeyboardTarget::Kind::MailField, 2});
    shell.keyboard.ClickKey(39);
    shell.window.SetKeyboardTarget({});
    shell.keyboard.ClickKey(1);

    EXPECT_EQ(shell.current().focusRequests(), focusBefore + 1);
    ASSERT_EQ(shell.hooks.typed.size(), 2u);
    EXPECT_EQ(shell.hooks.typed[0].first, (KeyboardTarget{KeyboardTarget::Kind::TabBrowser, 1}));
    EXPECT_EQ(shell.hooks.typed[0].second, (KeyInput{KeyInput::Kind::Text, "1"}));
    EXPECT_EQ(shell.hooks.typed[1].second, (KeyInput{KeyInput::Kind::Enter, {}}));
    EXPECT_FALSE(shell.model.mirrorBox.mirroring);
}

}  // namespace
}  // namespace paloma

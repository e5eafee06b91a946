/*
 * Tests Toolbar: the visibility rules row by row, the fixed order of keys, pictures and kinds, the
 * Control-mode Config button, caption files, button widths and the search menu. Each visibility
 * row starts from allOff() with no plug-ins and turns on one setting or plug-in, so its expected
 * string shows exactly which buttons that input adds.
 */
#include "kiosk/shell/toolbar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiosk/shell/shell_context.h"

namespace paloma {
namespace {

// Visible buttons as a string of 22 flags, button 1 first.
std::string visibleButtons(const Toolbar& toolbar) {
    // One character per button in vector order, which is button-number order, so the string lines
    // up with the digit ruler above the rows.
    std::string flags;
    for (const ToolbarButton& button : toolbar.buttons())
        flags += button.visible ? '1' : '0';
    return flags;
}

struct VisibilityRow {
    const char* name;
    void (*configure)(KioskSettings&, PluginFlags&);
    const char* expected;  // buttons 1..22
};

// Turns off every setting applyVisibility reads, so only buttons 1 to 6 (never changed by it) and
// 16 to 17 (always on) stay visible.
KioskSettings allOff() {
    KioskSettings settings;
    settings.SBV = false;
    settings.MBV = false;
    settings.PBV = false;
    settings.KBV = false;
    settings.DNP.clear();
    settings.IIM = false;
    settings.ScBV = false;
    settings.LOBV = false;
    return settings;
}

class ToolbarVisibility : public testing::TestWithParam<VisibilityRow> {};

TEST_P(ToolbarVisibility, FollowsTheSettingsAndPlugIns) {
    KioskSettings settings = allOff();
    PluginFlags plugins;
    GetParam().configure(settings, plugins);
    // Kiosk mode is enough, since applyVisibility doesn't read the mode.
    Toolbar toolbar(AppMode::Kiosk);

    toolbar.applyVisibility(settings, plugins);

    // E.g. the Search row: SBV shows button 7 and separator 10, giving 1111111001000001100000.
    EXPECT_EQ(visibleButtons(toolbar), GetParam().expected);
}

//                                             1234567890123456789012
INSTANTIATE_TEST_SUITE_P(
    Rules, ToolbarVisibility,
    testing::Values(
        VisibilityRow{"AllOff", [](KioskSettings&, PluginFlags&) {}, "1111110000000001100000"},
        VisibilityRow{"Search", [](KioskSettings& s, PluginFlags&) { s.SBV = true; },
                      "1111111001000001100000"},
        VisibilityRow{"Mail", [](KioskSettings& s, PluginFlags&) { s.MBV = true; },
                      "1111110101000001100000"},
        VisibilityRow{"PrintWithoutPlugIn", [](KioskSettings& s, PluginFlags&) { s.PBV = true; },
                      "1111110000000001100000"},
        VisibilityRow{"PrintWithPlugIn",
                      [](KioskSettings& s, PluginFlags& p) {
                          // Both are needed; then button 9 and separator 10 show, while either one
                          // alone changes nothing.
                          s.PBV = true;
                          p.printPluginRegistered = true;
                      },
                      "1111110011000001100000"},
        VisibilityRow{"PrintPlugInButSettingOff",
                      [](KioskSettings&, PluginFlags& p) { p.printPluginRegistered = true; },
                      "1111110000000001100000"},
        VisibilityRow{"KeyboardWithPlugIn",
                      [](KioskSettings& s, PluginFlags& p) {
                          // With both flags, button 11 and separator 12 show.
                          s.KBV = true;
                          p.keyboardPluginRegistered = true;
                      },
                      "1111110000110001100000"},
        VisibilityRow{"KeyboardWithoutPlugIn", [](KioskSettings& s, PluginFlags&) { s.KBV = true; },
                      "1111110000000001100000"},
        VisibilityRow{"News", [](KioskSettings& s, PluginFlags&) { s.DNP = "http://news/"; },
                      "1111110000001011100000"},
        VisibilityRow{"Chat", [](KioskSettings& s, PluginFlags&) { s.IIM = true; },
                      "1111110000000111100000"},
        VisibilityRow{"Scroll", [](KioskSettings& s, PluginFlags&) { s.ScBV = true; },
                      "1111110000000001111100"},
        VisibilityRow{"LogOff", [](KioskSettings& s, PluginFlags&) { s.LOBV = true; },
                      "1111110000000001100011"}),
    [](const testing::TestParamInfo<VisibilityRow>& info) { return info.param.name; });

TEST(Toolbar, HasTheFixedOrderOfKeysAndPictures) {
    Toolbar toolbar(AppMode::Kiosk);
    std::vector<std::string> keys;
    std::vector<int> pictures;
    for (const ToolbarButton& button : toolbar.buttons()) {
        keys.push_back(button.key);
        pictures.push_back(button.picture);
    }
    EXPECT_EQ(keys,
              (std::vector<std::string>{"Back",   "Forward", "Home",    "Stop",    "Refresh",  "",
                                        "Search", "Mail",    "Print",   "",        "Keyboard", "",
                                        "News",   "Chat",    "",        "New Tab", "",         "Up",
                                        "Down",   "",        "Log Off", ""}));
    // Separators have picture 0, and 13 is skipped, so Log Off has 16.
    EXPECT_EQ(pictures, (std::vector<int>{1, 2,  3,  4, 5,  0, 6,  7,  8, 0,  9,
                                          0, 10, 11, 0, 12, 0, 14, 15, 0, 16, 0}));
    // Search is the only drop-down in the table.
    EXPECT_EQ(toolbar.button(7)->kind, ButtonKind::DropDown);
    EXPECT_EQ(toolbar.button(6)->kind, ButtonKind::Separator);
}

TEST(Toolbar, ControlModeShowsConfigInPlaceOfHome) {
    Toolbar toolbar(AppMode::Control);
    EXPECT_EQ(toolbar.button(3)->key, "Config");
    EXPECT_EQ(toolbar.button(3)->caption, "Config");
    // Picture 13 is kConfigPicture.
    EXPECT_EQ(toolbar.button(3)->picture, 13);
}

TEST(Toolbar, CaptionFileReplacesNonEmptyCaptionsButNeverTheKeysOrConfig) {
    ButtonCaptions captions;
    captions.setFromFile(true);
    captions.setCaption(1, "Zurück");
    // An empty caption leaves the default, as button 2 shows below.
    captions.setCaption(2, "");
    captions.setCaption(3, "Startseite");
    // This long caption for New Tab must not change its width.
    captions.setCaption(16, "A caption far too long for any button");

    Toolbar kiosk(AppMode::Kiosk);
    kiosk.applyCaptions(captions);
    kiosk.resetButtonWidths();
    EXPECT_EQ(kiosk.button(1)->caption, "Zurück");
    EXPECT_EQ(kiosk.button(1)->key, "Back");
    EXPECT_EQ(kiosk.button(2)->caption, "Forward");
    EXPECT_EQ(kiosk.button(3)->caption, "Startseite");
    // resetButtonWidths puts every button back to the standard width, here 794.83.
    EXPECT_DOUBLE_EQ(kiosk.button(16)->width, 794.83);

    Toolbar control(AppMode::Control);
    control.applyCaptions(captions);
    // In Control Mode the file's caption for button 3 is overridden with Config.
    EXPECT_EQ(control.button(3)->caption, "Config");
}

TEST(Toolbar, CaptionsWithoutTheFileKeepTheDefaults) {
    ButtonCaptions captions;
    // setFromFile is never called, so applyCaptions ignores these captions.
    captions.setCaption(1, "Zurück");
    Toolbar toolbar(AppMode::Kiosk);
    toolbar.applyCaptions(captions);
    EXPECT_EQ(toolbar.button(1)->caption, "Back");
}

TEST(Toolbar, VisibleButtonsWidthCountsVisibleButtonsAndSeparators) {
    Toolbar toolbar(AppMode::Kiosk);
    PluginFlags plugins;
    toolbar.applyVisibility(allOff(), plugins);
    // allOff leaves eight entries visible, buttons 1 to 6 and 16 to 17 with separators 6 and 17
    // included, each 794.83 wide.
    EXPECT_NEAR(toolbar.VisibleButtonsWidth(), 8 * 794.83, 1e-6);
}

TEST(Toolbar, SearchMenuListsThePrimaryThenEachSecondaryEngineThatIsSet) {
    KioskSettings settings;
    settings.PSE = "http://primary/";
    EXPECT_EQ(Toolbar::searchMenu(settings),
              (std::vector<SearchMenuEntry>{{"http://primary/", "http://primary/"}}));

    settings.SSE1 = "http://one/";
    // SSE2 stays empty and is left out of the menu.
    settings.SSE3 = "http://three/";
    EXPECT_EQ(Toolbar::searchMenu(settings),
              (std::vector<SearchMenuEntry>{{"http://primary/", "http://primary/"},
                                            {"http://one/", "http://one/"},
                                            {"http://three/", "http://three/"}}));
}

}  // namespace
}  // namespace paloma

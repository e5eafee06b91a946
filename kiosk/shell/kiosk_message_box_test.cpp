/*
 * Tests KioskMessageBox against a scripted view that records the calls it receives and answers
 * showModal with a preset value. Covers the buttons, picture and waiting of styles 0 to 7, the
 * results of a question, the fallback when a box is closed without a button, a style 0 box being
 * replaced, and an out-of-range style.
 */
#include "kiosk/shell/kiosk_message_box.h"

#include <gtest/gtest.h>

#include "kiosk/shell/shell_test_doubles.h"

namespace paloma {
namespace {

struct StyleRow {
    int style;
    bool ok;
    bool yes;
    bool no;
    int picture;
    bool waits;
};

class MessageBoxStyles : public testing::TestWithParam<StyleRow> {};

TEST_P(MessageBoxStyles, ShowTheirButtonsAndPicture) {
    const StyleRow& row = GetParam();
    shell_test::ScriptedMessageBoxView view;
    KioskMessageBox box(view);
    KioskMessageBoxState shown;
    // The state is captured while visible because a waiting box is already hidden again when Show
    // returns.
    box.changed().connect([&] {
        if (box.state().visible) shown = box.state();
    });

    box.Show("Some text", row.style, "Some title");

    EXPECT_EQ(shown.text, "Some text");
    EXPECT_EQ(shown.title, "Some title");
    EXPECT_EQ(shown.okVisible, row.ok);
    EXPECT_EQ(shown.yesVisible, row.yes);
    EXPECT_EQ(shown.noVisible, row.no);
    EXPECT_EQ(shown.picture, row.picture);
    EXPECT_EQ(shown.modal, row.waits);
    // A waiting style makes exactly one modal call and style 0 exactly one modeless call.
    EXPECT_EQ(view.calls, std::vector<std::string>{row.waits ? "modal" : "modeless"});
}

INSTANTIATE_TEST_SUITE_P(All, MessageBoxStyles,
                         testing::Values(StyleRow{0, false, false, false, 0, false},
                                         StyleRow{1, true, false, false, 1, true},
                                         StyleRow{2, false, true, true, 2, true},
                                         StyleRow{3, true, false, false, 3, true},
                                         StyleRow{4, true, false, false, 4, true},
                                         StyleRow{5, true, false, false, 5, true},
                                         StyleRow{6, true, false, false, 6, true},
                                         StyleRow{7, true, false, false, 7, true}),
                         [](const testing::TestParamInfo<StyleRow>& info) {
                             return "Style" + std::to_string(info.param.style);
                         });

TEST(KioskMessageBox, QuestionReturnsOneForYesAndTwoForNo) {
    shell_test::ScriptedMessageBoxView view;
    KioskMessageBox box(view);

    // The scripted answer is the element number of the pressed button, which Show returns
    // unchanged.
    view.answer = 1;
    EXPECT_EQ(box.Show("Close without sending e-mail?", 2, "Quit e-mail"), 1);
    view.answer = 2;
    EXPECT_EQ(box.Show("Close without sending e-mail?", 2, "Quit e-mail"), 2);
    EXPECT_EQ(box.nMsgResp(), 2);
    EXPECT_FALSE(box.state().visible);
}

TEST(KioskMessageBox, ClosedWithoutAButtonAQuestionMeansNo) {
    shell_test::ScriptedMessageBoxView view;
    view.answer = std::nullopt;
    KioskMessageBox box(view);

    // With no button pressed, the question falls back to No (2) and the OK-style box to OK (0).
    EXPECT_EQ(box.Show("Close without sending e-mail?", 2, "Quit e-mail"), 2);
    EXPECT_EQ(box.Show("Your e-mail has been sent.", 5, "e-mail"), 0);
}

TEST(KioskMessageBox, StyleZeroReturnsAtOnceAndStaysUntilTheNextBoxReplacesIt) {
    shell_test::ScriptedMessageBoxView view;
    KioskMessageBox box(view);

    EXPECT_EQ(box.Show("Sending your e-mail.", 0, "Sending e-mail"), 0);
    EXPECT_TRUE(box.state().visible);

    box.Show("Your e-mail has been sent.", 5, "e-mail");
    // The "hide" between the calls comes from Show closing the style 0 box before showing the next
    // one modally.
    EXPECT_EQ(view.calls, (std::vector<std::string>{"modeless", "hide", "modal"}));
    EXPECT_FALSE(box.state().visible);
}

TEST(KioskMessageBox, StyleAboveSevenKeepsTheButtonsAndShowsNoPicture) {
    shell_test::ScriptedMessageBoxView view;
    KioskMessageBox box(view);
    box.Show("Question?", 2, "Title");

    // Style 9 is above the highest style, so setButtons leaves the Yes and No of the earlier
    // question in place, and no picture is chosen.
    box.Show("Other", 9, "Title");

    EXPECT_TRUE(box.state().yesVisible);
    EXPECT_TRUE(box.state().noVisible);
    EXPECT_FALSE(box.state().okVisible);
    EXPECT_EQ(box.state().picture, 0);
}

}  // namespace
}  // namespace paloma

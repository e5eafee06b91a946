/*
 * Runs the real message box presenter against this dialog. Checks on a modal box run from a
 * zero-delay timer, which fires inside the dialog's own event loop while Show is still waiting.
 */
#include "kiosk/forms/frm_msg_box.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "kiosk/shell/kiosk_message_box.h"

namespace paloma {
namespace {

TEST(FrmMsgBoxTest, QuestionShowsYesAndNoAndAnswersWithTheClickedButton) {
    FrmMsgBox view(nullptr);
    KioskMessageBox box(view);
    view.bind(box);
    bool checked = false;
    // Fires while exec runs, when the modal box is up and can be inspected and clicked.
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(view.isModal());
        EXPECT_EQ(view.windowTitle(), "Leave?");
        EXPECT_EQ(view.findChild<QLabel*>("Label1")->text(), "Close <b>this</b> tab?");
        EXPECT_FALSE(view.command1(0)->isVisible());
        EXPECT_TRUE(view.command1(1)->isVisible());
        EXPECT_TRUE(view.command1(2)->isVisible());
        checked = true;
        view.command1(2)->click();
    });
    // The clicked No button, element 2, is Show's answer.
    EXPECT_EQ(box.Show("Close <b>this</b> tab?", 2, "Leave?"), 2);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(view.isVisible());
}

TEST(FrmMsgBoxTest, WaitNoticeReturnsAtOnceAndStaysUntilReplaced) {
    FrmMsgBox view(nullptr);
    KioskMessageBox box(view);
    view.bind(box);
    // Style 0 returns 0 at once and leaves the box up with no button.
    EXPECT_EQ(box.Show("Sending...", 0, "Mail"), 0);
    EXPECT_TRUE(view.isVisible());
    EXPECT_FALSE(view.command1(0)->isVisible());
    EXPECT_FALSE(view.findChild<QLabel*>("Image1")->isVisible());

    // The second Show is modal again, so this queued click on OK is what ends it, with answer 0.
    QTimer::singleShot(0, [&] { view.command1(0)->click(); });
    EXPECT_EQ(box.Show("Sent.", 5, "Mail"), 0);
    EXPECT_EQ(view.findChild<QLabel*>("Label1")->text(), "Sent.");
}

}  // namespace
}  // namespace paloma

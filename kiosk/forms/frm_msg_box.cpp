/*
 * Builds the kiosk message box from the presenter's fixed layout, given in twips and turned into
 * pixels with the owner's dots per inch, and redraws the title, text, buttons and picture from the
 * presenter's state on each change. showModal blocks in exec until one of the three buttons
 * records its element number; showModeless returns at once and leaves the box up until it is
 * hidden or shown again.
 */
#include "kiosk/forms/frm_msg_box.h"

#include <QLabel>
#include <QPushButton>

#include "kiosk/forms/toolbar_pictures.h"
#include "kiosk/shell/kiosk_message_box.h"
#include "platform/qt/twips_converter.h"

namespace paloma {

FrmMsgBox::FrmMsgBox(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmMsgBox"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    const TwipsConverter twips = TwipsConverter::forWidget(owner);
    const KioskMessageBoxLayout& layout = KioskMessageBox::layout();
    setFixedSize(twips.toPixels(layout.width), twips.toPixels(layout.height));

    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(twips.toPixels(layout.picture));
    image1_->setAlignment(Qt::AlignCenter);
    label1_ = new QLabel(this);
    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(twips.toPixels(layout.text));
    label1_->setWordWrap(true);
    // Plain text shows markup in a message as the characters it is made of.
    label1_->setTextFormat(Qt::PlainText);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    const char* captions[3] = {"OK", "Yes", "No"};
    const TwipsRect places[3] = {layout.okButton, layout.yesButton, layout.noButton};
    // Element numbers 0, 1 and 2 pair each caption with its place in the layout; the lambda
    // captures the number, so a click reports which button it was.
    for (int element = 0; element < 3; ++element) {
        command1_[element] = new QPushButton(QString::fromLatin1(captions[element]), this);
        command1_[element]->setObjectName(QStringLiteral("Command1_%1").arg(element));
        command1_[element]->setGeometry(twips.toPixels(places[element]));
        // pressed_ is set before done(), so the value is ready when exec returns in showModal.
        connect(command1_[element], &QPushButton::clicked, this, [this, element] {
            pressed_ = element;
            QDialog::hide();
            done(QDialog::Accepted);
        });
    }
}

void FrmMsgBox::bind(KioskMessageBox& presenter) {
    presenter_ = &presenter;
    presenter.changed().connect([this] { refresh(); });
    refresh();
}

void FrmMsgBox::refresh() {
    if (!presenter_) return;
    const KioskMessageBoxState& state = presenter_->state();
    setWindowTitle(QString::fromStdString(state.title));
    label1_->setText(QString::fromStdString(state.text));
    command1_[0]->setVisible(state.okVisible);
    command1_[1]->setVisible(state.yesVisible);
    command1_[2]->setVisible(state.noVisible);
    // Picture 0 means no picture; only a positive number loads an icon, at 48 x 48 pixels.
    image1_->setVisible(state.picture > 0);
    if (state.picture > 0)
        image1_->setPixmap(ToolbarPictures::messagePicture(state.picture).pixmap(48, 48));
}

void FrmMsgBox::centreOnOwner() {
    // Without an owner the box stays where it is.
    const QWidget* owner = parentWidget();
    if (!owner) return;
    const QRect area = owner->geometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
}

std::optional<int> FrmMsgBox::showModal() {
    refresh();
    centreOnOwner();
    // Clears the last answer, so a box closed without a button press returns an empty result.
    pressed_.reset();
    setModal(true);
    exec();
    return pressed_;
}

// Neither resets pressed_ nor waits, so the caller gets no answer from a modeless box.
void FrmMsgBox::showModeless() {
    refresh();
    centreOnOwner();
    setModal(false);
    show();
}

void FrmMsgBox::hide() {
    QDialog::hide();
}

QPushButton* FrmMsgBox::command1(int element) const {
    // Any number outside 0 to 2 gives null.
    return element >= 0 && element < 3 ? command1_[element] : nullptr;
}

}  // namespace paloma

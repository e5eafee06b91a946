/*
 * Shows the on-screen keyboard as a grey panel of unfocusable push buttons, one for each key
 * element plus a close button, and sends typed input into a widget as synthetic key events. bind
 * ties the view to the model and the keyboard presenter: each model change re-reads the panel's
 * place, the captions and the visibility, while the key positions and style sheets are rebuilt
 * only when the dots per inch change. Clicks go to the presenter as element numbers; the view
 * itself types nothing.
 */
#include "kiosk/forms/on_screen_keyboard_view.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

#include "kiosk/shell/on_screen_keyboard.h"
#include "kiosk/shell/on_screen_keyboard_keys.h"
#include "kiosk/shell/utf8_text.h"
#include "platform/qt/twips_converter.h"

namespace paloma {

namespace {

// Caption sizes in twips: 12 points, and 9 points for the address-part keys.
constexpr int kCaptionTwips = 240;
// 180 twips are 9 points, at 20 twips a point.
constexpr int kSmallCaptionTwips = 180;

const QColor kPanelColour(192, 192, 192);
const QColor kLightKey(232, 232, 232);
const QColor kDarkKey(168, 168, 168);

// The font size is in pixels; a pressed key turns a darker grey.
QString keyStyle(const QColor& colour, int fontPixels) {
    return QStringLiteral(
               "QPushButton { background-color: %1; color: black; border: 1px solid #606060;"
               " border-radius: 4px; font-weight: bold; font-size: %2px; padding: 0px; }"
               "QPushButton:pressed { background-color: #808080; }")
        .arg(colour.name())
        .arg(fontPixels);
}

// A caption shown as it stands: "&" would otherwise mark a shortcut letter.
QString buttonText(const std::string& caption) {
    return QString::fromStdString(caption).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// Draws a cross inset by a quarter of the size, with a pen of at least 2 pixels; for a size of 32
// the lines run from 8 to 24 with a 4-pixel pen.
QPixmap closePicture(int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, std::max(2, size / 8), Qt::SolidLine, Qt::RoundCap));
    const int margin = size / 4;
    painter.drawLine(margin, margin, size - margin, size - margin);
    painter.drawLine(size - margin, margin, margin, size - margin);
    return picture;
}

// Press then release, each delivered synchronously before this returns.
void sendKey(QWidget* widget, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &release);
}

// The key code of a typed character, so that pages which look at key codes
// see the usual ones; Qt's codes of printable ASCII are the upper-case ones.
int keyOf(const QString& character) {
    // Only single-unit characters get a code: "a" is upper-cased to 'A', code 0x41, while anything
    // outside printable ASCII, or two UTF-16 units long, gets Key_unknown.
    if (character.size() != 1) return Qt::Key_unknown;
    const QChar c = character.front().toUpper();
    if (c.unicode() >= 0x20 && c.unicode() < 0x7F) return c.unicode();
    return Qt::Key_unknown;
}

}  // namespace

void OnScreenKeyboardView::TypeInto(QWidget* widget, const KeyInput& input) {
    if (widget == nullptr) return;
    switch (input.kind) {
        case KeyInput::Kind::Enter:
            return sendKey(widget, Qt::Key_Return, QStringLiteral("\r"));
        case KeyInput::Kind::Backspace:
            // Backspace carries no text, only its key code.
            return sendKey(widget, Qt::Key_Backspace, QString());
        case KeyInput::Kind::Text:
            break;
    }
    // Handling an earlier character can delete the target; the guard stops the loop once it is
    // gone.
    QPointer<QWidget> target(widget);
    // One press-and-release for each UTF-8 character of the input.
    for (const std::string& character : Utf8Text::Characters(input.text)) {
        if (!target) return;
        const QString text = QString::fromStdString(character);
        sendKey(target, keyOf(text), text);
    }
}

OnScreenKeyboardView::OnScreenKeyboardView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OS_KBD"));
    // Neither the panel nor its keys take the focus, so the widget being typed into keeps it.
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, kPanelColour);
    setPalette(colours);
    setAttribute(Qt::WA_AcceptTouchEvents);
    // Hidden until the model's panel says it is visible.
    hide();
    buildKeys();
}

void OnScreenKeyboardView::buildKeys() {
    command2_ = new QPushButton(this);
    command2_->setObjectName(QStringLiteral("Command2"));
    command2_->setFocusPolicy(Qt::NoFocus);
    // Before bind there is no presenter, and clicks do nothing.
    connect(command2_, &QPushButton::clicked, this, [this] {
        if (keyboard_) keyboard_->ClickClose();
    });
    // Buttons are pushed in element order, so keys_[n] is the button of element n.
    for (int element = 0; element < OnScreenKeyboardKeys::kKeyCount; ++element) {
        auto* key = new QPushButton(this);
        key->setObjectName(QStringLiteral("cmdKey_%1").arg(element));
        key->setFocusPolicy(Qt::NoFocus);
        connect(key, &QPushButton::clicked, this, [this, element] {
            if (keyboard_) keyboard_->ClickKey(element);
        });
        keys_.push_back(key);
    }
}

void OnScreenKeyboardView::bind(MainWindowModel& model, OnScreenKeyboard& keyboard) {
    model_ = &model;
    keyboard_ = &keyboard;
    // A model change after the view is deleted finds a null pointer and does nothing.
    QPointer<OnScreenKeyboardView> self(this);
    model.changed.connect([self] {
        if (self) self->refresh();
    });
    refresh();
}

void OnScreenKeyboardView::refresh() {
    if (model_ == nullptr) return;
    const TwipsConverter twips = TwipsConverter::forWidget(this);
    // Key positions and styles are rebuilt only when the dots per inch differ from the last
    // placing, and always on the first refresh whose value differs from placedDpi_'s start value.
    if (twips.dotsPerInch() != placedDpi_) {
        placedDpi_ = twips.dotsPerInch();
        placeKeys();
    }
    setGeometry(twips.toPixels(model_->keyboardPanel.rect));
    for (const KeyboardKey& key : model_->keyboardKeys.keys()) {
        QPushButton* button = keys_[static_cast<std::size_t>(key.element)];
        const QString text = buttonText(key.caption);
        // A caption is set only when it changed, so unchanged keys are left alone.
        if (button->text() != text) button->setText(text);
    }
    setVisible(model_->keyboardPanel.visible);
    // Raised on each refresh, so the panel stays above its sibling widgets.
    if (isVisible()) raise();
}

void OnScreenKeyboardView::placeKeys() {
    // Placed with the dots per inch just recorded, not read again from the widget.
    const TwipsConverter twips(placedDpi_);
    const QRect closeRect = twips.toPixels(OnScreenKeyboardKeys::kCloseButton);
    command2_->setGeometry(closeRect);
    command2_->setIcon(QIcon(closePicture(closeRect.width())));
    // The cross fills three quarters of the close button.
    command2_->setIconSize(closeRect.size() * 3 / 4);
    command2_->setStyleSheet(keyStyle(kDarkKey, twips.toPixels(kCaptionTwips)));
    for (const KeyboardKey& key : model_->keyboardKeys.keys()) {
        QPushButton* button = keys_[static_cast<std::size_t>(key.element)];
        button->setGeometry(twips.toPixels(key.rect));
        // Keys marked small use 9-point captions, the rest 12 points; a font of at least one pixel
        // is kept.
        const int fontTwips = key.font == KeyFont::Small ? kSmallCaptionTwips : kCaptionTwips;
        button->setStyleSheet(keyStyle(key.shade == KeyShade::Light ? kLightKey : kDarkKey,
                                       std::max(1, twips.toPixels(fontTwips))));
    }
}

}  // namespace paloma

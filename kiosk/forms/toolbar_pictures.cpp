/*
 * Supplies QIcons for the toolbar, the message box and a few single pictures. Each built-in
 * picture is looked up in the desktop's icon theme by name, then by its "-symbolic" variant, and
 * when both are missing it is drawn as a short sign in a circle. For toolbar numbers an operator's
 * file is tried before any built-in picture. Numbers outside a table's range give an empty icon.
 */
#include "kiosk/forms/toolbar_pictures.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <array>

namespace paloma {
namespace {

// Draws a 32 by 32 transparent pixmap with a filled circle inset by 2 pixels and the text centred
// over it in bold white 14-pixel type.
QIcon drawnSign(const QString& text) {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 96, 96));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(2, 2, 28, 28);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(14);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, text);
    return QIcon(pixmap);
}

// A table row: the icon theme name to look up, and the sign drawn when the theme has no such icon.
struct Picture {
    const char* themeName;
    const char* sign;
};

// Toolbar pictures by number: 1 Back ... 16 Log Off.
constexpr std::array<Picture, 17> kToolbar = {{
    {nullptr, ""},
    {"go-previous", "<"},
    {"go-next", ">"},
    {"go-home", "H"},
    {"process-stop", "X"},
    {"view-refresh", "R"},
    {"system-search", "S"},
    {"mail-unread", "M"},
    {"document-print", "P"},
    {"input-keyboard", "K"},
    {"application-rss+xml", "N"},
    {"user-available", "C"},
    {"tab-new", "+"},
    {"preferences-system", "*"},
    {"go-up", "^"},
    {"go-down", "v"},
    {"system-log-out", "O"},
}};

// Message box pictures by style: 2 question, 3 refusal, 4 error, 5 success,
// 7 warning; 1 and 6 are plain information.
constexpr std::array<Picture, 8> kMessage = {{
    {nullptr, ""},
    {"dialog-information", "i"},
    {"dialog-question", "?"},
    {"changes-prevent", "!"},
    {"dialog-error", "X"},
    {"emblem-ok", "OK"},
    {"dialog-information", "i"},
    {"dialog-warning", "!"},
}};

}  // namespace

QIcon ToolbarPictures::themed(const char* name, const QString& fallbackText) {
    QIcon icon = QIcon::fromTheme(QLatin1String(name));
    // Some themes ship only the symbolic variant of an icon, so that name is tried before falling
    // back to the drawn sign.
    if (icon.isNull()) icon = QIcon::fromTheme(QLatin1String(name) + QStringLiteral("-symbolic"));
    return icon.isNull() ? drawnSign(fallbackText) : icon;
}

QIcon ToolbarPictures::toolbarPicture(int number, const std::map<int, std::string>& files) {
    if (const auto file = files.find(number); file != files.end()) {
        const QIcon fromFile(QString::fromStdString(file->second));
        // A file is accepted when QIcon reports sizes for it or the path exists; otherwise the
        // built-in picture of the same number is used.
        if (!fromFile.availableSizes().isEmpty() || QFileInfo(fromFile.name()).exists())
            return fromFile;
    }
    // Entry 0 is a placeholder with no theme name, so 0 and negatives are refused here, as are
    // numbers past 16.
    if (number <= 0 || number >= static_cast<int>(kToolbar.size())) return QIcon();
    return themed(kToolbar[number].themeName, QString::fromLatin1(kToolbar[number].sign));
}

QIcon ToolbarPictures::messagePicture(int style) {
    // Styles 1 to 7 are valid; 0, negatives and 8 or more give an empty icon.
    if (style <= 0 || style >= static_cast<int>(kMessage.size())) return QIcon();
    return themed(kMessage[style].themeName, QString::fromLatin1(kMessage[style].sign));
}

QIcon ToolbarPictures::padlock() {
    return themed("channel-secure", QStringLiteral("S"));
}

QIcon ToolbarPictures::goPicture() {
    return themed("go-jump", QStringLiteral(">"));
}

QIcon ToolbarPictures::splashPicture() {
    return themed("web-browser", QStringLiteral("P"));
}

}  // namespace paloma

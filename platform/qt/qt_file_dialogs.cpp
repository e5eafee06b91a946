/*
 * Opens Qt's own file open and save dialogs. It converts the kiosk's pipe-separated filter into
 * Qt's syntax and reports a cancelled dialog as no value.
 */
#include "platform/qt/qt_file_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

namespace paloma {

QString QtFileDialogs::toQtFilter(const std::string& filter) {
    // Parts come in name and pattern pairs. For example, "Text|*.txt;*.md|" splits into three
    // parts; only i=0 forms a pair, which gives "Text (*.txt *.md)".
    const QStringList parts = QString::fromStdString(filter).split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // A pair that is empty on both sides, such as one made by a doubled "||", is skipped.
        if (parts[i].isEmpty() && parts[i + 1].isEmpty()) continue;
        QString patterns = parts[i + 1];
        // Qt separates patterns with spaces rather than semicolons.
        patterns.replace(u';', u' ');
        entries << parts[i] + QStringLiteral(" (") + patterns + u')';
    }
    return entries.join(QStringLiteral(";;"));
}

std::optional<std::string> QtFileDialogs::openFile(const FileDialogRequest& request) {
    const QString path = QFileDialog::getOpenFileName(
        QApplication::activeWindow(), QString::fromStdString(request.title),
        QString::fromStdString(request.initialPath), toQtFilter(request.filter), nullptr,
        QFileDialog::DontUseNativeDialog);
    // An empty path means the user cancelled.
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

std::optional<std::string> QtFileDialogs::saveFile(const FileDialogRequest& request) {
    const QString path = QFileDialog::getSaveFileName(
        QApplication::activeWindow(), QString::fromStdString(request.title),
        QString::fromStdString(request.initialPath), toQtFilter(request.filter), nullptr,
        QFileDialog::DontUseNativeDialog);
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
}

}  // namespace paloma

/*
 * Maps the file system port onto Qt file classes. Reads report failure as no value, while an empty
 * file still returns an empty string. Replacing writes go through QSaveFile, and appends open the
 * file directly. Creating an existing folder or removing a missing file counts as success, so
 * repeated calls do no harm.
 */
#include "platform/qt/qt_file_system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace paloma {
namespace {

QString q(const std::string& path) {
    return QString::fromStdString(path);
}

}  // namespace

bool QtFileSystem::exists(const std::string& path) const {
    return QFileInfo::exists(q(path));
}

bool QtFileSystem::isDirectory(const std::string& path) const {
    return QFileInfo(q(path)).isDir();
}

std::optional<std::string> QtFileSystem::readFile(const std::string& path) const {
    QFile file(q(path));
    // A file that cannot be opened gives no value, unlike an empty file, which gives an empty
    // string.
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll().toStdString();
}

bool QtFileSystem::writeFileAtomic(const std::string& path, const std::string& bytes) {
    // QSaveFile writes to a temporary file and only commit moves it over the target.
    QSaveFile file(q(path));
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
        static_cast<qint64>(bytes.size())) {
        // A short write discards the temporary file, so the existing file stays as it was.
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool QtFileSystem::appendToFile(const std::string& path, const std::string& bytes) {
    QFile file(q(path));
    // Append mode creates the file if it is missing.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    return file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
           static_cast<qint64>(bytes.size());
}

bool QtFileSystem::createDirectory(const std::string& path) {
    if (QFileInfo(q(path)).isDir()) return true;
    // mkdir creates only the last level, so the parent folder must already exist.
    return QDir().mkdir(q(path));
}

bool QtFileSystem::removeFile(const std::string& path) {
    // A file that is already gone counts as removed.
    if (!QFileInfo::exists(q(path))) return true;
    return QFile::remove(q(path));
}

std::vector<std::string> QtFileSystem::listDirectory(const std::string& path) const {
    std::vector<std::string> names;
    const QStringList entries =
        QDir(q(path)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& entry : entries)
        names.push_back(entry.toStdString());
    return names;
}

}  // namespace paloma

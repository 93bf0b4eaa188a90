/*
 * Helpers for the explorer's list that need no widgets: filtering and sorting a folder's entries,
 * walking up a path, and wording the messages for a folder that cannot be read or has gone. Paths
 * are cleaned with QDir::cleanPath and "/" is the top where every walk upward stops.
 */
#include "panels/ExplorerListing.h"

#include "panels/FileMasks.h"
#include "platform/fileio/FolderEntries.h"
#include "platform/fileio/SystemErrorText.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

namespace ExplorerListing {

namespace {

void sortByName(QStringList &names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        // Case is ignored first; names equal but for case fall back to the case-sensitive order,
        // so "A.txt" and "a.txt" still get a fixed order ("A.txt" first, since 'A' < 'a').
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
}

// "Błąd wejścia/wyjścia." as it goes inside a sentence: "błąd wejścia/wyjścia".
QString asClause(QString sentence)
{
    if (sentence.endsWith(u'.'))
        sentence.chop(1);
    if (!sentence.isEmpty())
        sentence[0] = sentence[0].toLower();
    return sentence;
}

} // namespace

Rows arrange(FolderEntries entries, const QString &mask)
{
    Rows rows;
    rows.folders = std::move(entries.folders);
    rows.files.reserve(entries.files.size());
    // Only files are matched against the mask; folders are never filtered out.
    for (QString &name : entries.files)
        if (FileMasks::matches(mask, name))
            rows.files << std::move(name);
    sortByName(rows.folders);
    sortByName(rows.files);
    return rows;
}

QString folderError(const QString &path, int errorNumber)
{
    QString why;
    switch (errorNumber) {
    case ENOENT: why = QStringLiteral("taki katalog nie istnieje"); break;
    case EACCES:
    case EPERM: why = QStringLiteral("brak prawa odczytu"); break;
    case ENOTDIR: why = QStringLiteral("to nie jest katalog"); break;
    // Any other errno uses the system's own text, reshaped to follow the colon.
    default: why = asClause(systemErrorText(errorNumber));
    }
    return QStringLiteral("Nie można odczytać katalogu \"%1\": %2!!!")
        .arg(QDir::toNativeSeparators(path), why);
}

QString parentFolder(const QString &path)
{
    const QString clean = QDir::cleanPath(path);
    if (clean == QStringLiteral("/"))
        return clean;
    const qsizetype slash = clean.lastIndexOf(u'/');
    // For "/usr" the last slash is at 0, so the parent is "/"; for "/usr/lib" it is "/usr"; a path
    // with no slash at all also yields "/".
    return slash <= 0 ? QStringLiteral("/") : clean.left(slash);
}

QString nearestFolderLeft(const QString &path)
{
    QString folder = QDir::cleanPath(path);
    while (folder != QStringLiteral("/") && !QFileInfo(folder).isDir())
        folder = parentFolder(folder);
    return folder;
}

QString folderGoneNote(const QString &path)
{
    return QStringLiteral("Katalog \"%1\" został przeniesiony lub usunięty.")
        .arg(QDir::toNativeSeparators(path));
}

QString startFolder(const QString &saved, const QString &fallback)
{
    if (!saved.isEmpty() && QFileInfo(saved).isDir())
        return QDir::cleanPath(saved);
    return fallback;
}

} // namespace ExplorerListing

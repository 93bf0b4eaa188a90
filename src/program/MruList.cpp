/*
 * Keeps the list of recently used files: absolute, cleaned paths with the newest first, capped at
 * a maximum between 0 and kLargestMaxCount. add() moves a reopened file to the top instead of
 * listing it twice, comparing paths with the platform's case rule. load() and save() map the list
 * to numbered MRU keys in the MRUList ini section. menuCaption() builds a menu item's text with
 * its accelerator.
 */
#include "program/MruList.h"

#include "platform/ini/IniFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("MRUList");

QString keyName(int number) { return QStringLiteral("MRU") + QString::number(number); }

// Paths read from an older settings file may use the other separator or
// carry "." parts; compare the cleaned forms.
QString comparable(const QString &path) { return QDir::cleanPath(QDir::fromNativeSeparators(path)); }

} // namespace

Qt::CaseSensitivity MruList::platformCaseSensitivity()
{
#ifdef Q_OS_WIN
    // File names on Windows ignore case, so "C:/A.txt" and "c:/a.txt" are one entry there.
    return Qt::CaseInsensitive;
#else
    return Qt::CaseSensitive;
#endif
}

MruList::MruList(int maxCount, Qt::CaseSensitivity cs)
    : m_maxCount(clampMaxCount(maxCount)), m_caseSensitivity(cs)
{
}

int MruList::clampMaxCount(int maxCount) { return std::clamp(maxCount, 0, kLargestMaxCount); }

void MruList::setMaxCount(int maxCount)
{
    m_maxCount = clampMaxCount(maxCount);
    // Lowering the maximum drops the oldest entries at once.
    cut();
}

void MruList::cut()
{
    if (m_items.size() > m_maxCount)
        m_items.resize(m_maxCount);
}

QString MruList::fullPath(const QString &path)
{
    // A relative path is resolved against the current working directory at the time of the call.
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

int MruList::indexOf(const QString &full) const
{
    const QString wanted = comparable(full);
    for (int i = 0; i < m_items.size(); ++i) {
        if (QString::compare(comparable(m_items[i]), wanted, m_caseSensitivity) == 0)
            return i;
    }
    return -1;
}

void MruList::add(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString full = fullPath(path);
    const int existing = indexOf(full);
    // The old entry is removed before prepending so each file is listed once; its stored form is
    // replaced by the new full path.
    if (existing >= 0)
        m_items.removeAt(existing);
    m_items.prepend(full);
    cut();
}

void MruList::moveToTop(int index)
{
    // Index 0 or an index out of range does nothing.
    if (index > 0 && index < m_items.size())
        m_items.move(index, 0);
}

// Loaded entries are not turned into full paths; indexOf compares them only in their cleaned form.
void MruList::load(const IniFile &ini) { m_items = readSection(ini, m_maxCount); }

void MruList::save(IniFile &ini) const { writeSection(ini, m_items, m_maxCount); }

QStringList MruList::readSection(const IniFile &ini, int maxCount)
{
    QStringList entries;
    const int last = clampMaxCount(maxCount);
    for (int i = 1; i <= last; ++i) {
        const QString value = ini.readString(kSection, keyName(i), QString());
        // Empty or missing keys are skipped, so gaps close up: with only MRU1 and MRU3 set, the
        // list gets two entries.
        if (!value.isEmpty())
            entries.append(value);
    }
    return entries;
}

void MruList::writeSection(IniFile &ini, const QStringList &entries, int maxCount)
{
    const int last = clampMaxCount(maxCount);
    // Keys past the entries, up to the maximum, are deleted so a shorter list leaves no stale keys
    // behind; keys above the maximum are not touched.
    for (int i = 1; i <= last; ++i) {
        if (i <= entries.size())
            ini.writeString(kSection, keyName(i), entries[i - 1]);
        else
            ini.deleteKey(kSection, keyName(i));
    }
}

QString MruList::menuCaption(int index, const QString &path)
{
    QString title = QFileInfo(path).fileName();
    // '&' is doubled so the menu shows it instead of taking it as an accelerator.
    title.replace(u'&', QStringLiteral("&&"));
    QChar accelerator;
    // Indexes 0-8 get 1-9 and index 9 onwards gets A, B and so on; index 10 gives "&B name", and
    // an index outside the range gets no accelerator.
    if (index >= 0 && index < 9)
        accelerator = QChar(u'1' + index);
    else if (index >= 9 && index < kLargestMaxCount)
        accelerator = QChar(u'A' + (index - 9));
    if (accelerator.isNull())
        return title;
    return QStringLiteral("&") + accelerator + u' ' + title;
}

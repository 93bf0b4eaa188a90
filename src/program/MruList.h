#pragma once

#include <QString>
#include <QStringList>

class IniFile;

// A recent-files list: full paths, most recent first, never longer than its
// maximum. The text and hex lists of the main window are two of these; both
// read section "MRUList" of the settings file, keys MRU1, MRU2, ...
class MruList {
public:
    // Menu accelerators run 1-9 then A-Z, so no list is ever longer than this.
    static constexpr int kLargestMaxCount = 9 + 26;

    // The file system's rule for telling two paths apart.
    static Qt::CaseSensitivity platformCaseSensitivity();

    explicit MruList(int maxCount = 4, Qt::CaseSensitivity cs = platformCaseSensitivity());

    // Keeps the maximum within 0..kLargestMaxCount and cuts the list at once.
    void setMaxCount(int maxCount);
    int maxCount() const { return m_maxCount; }

    // Puts the full form of path at the top; an entry naming the same file
    // moves there and takes the new spelling. An empty path is ignored.
    void add(const QString &path);
    // Moves the entry at index to the top (done when its menu item is chosen).
    void moveToTop(int index);

    const QStringList &items() const { return m_items; }
    int count() const { return int(m_items.size()); }
    void clear() { m_items.clear(); }

    void load(const IniFile &ini);
    void save(IniFile &ini) const;

    // The MRUList section, shared with the settings reader and writer.
    // Reading takes MRU1..MRU<maxCount> in order, skipping missing and empty keys.
    static QStringList readSection(const IniFile &ini, int maxCount);
    // Writing sets MRU<i> for every entry and deletes the keys of the missing
    // ones, but only up to MRU<maxCount>: keys past it stay in the file.
    static void writeSection(IniFile &ini, const QStringList &entries, int maxCount);

    // "&1 name.txt" ... "&9 ...", then "&A" ... "&Z"; later entries get no
    // accelerator. A '&' in the file name is doubled so the menu shows it.
    static QString menuCaption(int index, const QString &path);

    // A full absolute path without "." and ".." parts.
    static QString fullPath(const QString &path);
    static int clampMaxCount(int maxCount);

private:
    void cut();
    int indexOf(const QString &fullPath) const;

    QStringList m_items;
    int m_maxCount;
    Qt::CaseSensitivity m_caseSensitivity;
};

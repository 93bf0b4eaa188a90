#pragma once

#include <QString>
#include <QStringList>

// A settings file with Windows profile semantics: section and key names are
// matched without regard to case, a missing key gives the caller's default,
// a write changes one key in place and leaves every other line (unknown keys,
// sections, comments, their order) as it was. The text is Windows-1250 as
// long as every character fits that code page; a file holding anything else
// (a file name in another script) is written as UTF-8 starting with its byte
// order mark, and read back as such.
//
// Reading happens once, in the constructor; writes change the text in memory
// and save() puts it on disk in one step (a temporary file renamed over the
// old one), so a failed save leaves the old file as it was.
//
// Lines end in CR LF or LF when read; every line is written back with CR LF.
// A line "[name]" starts a section, a line "key=value" is a key (name and value
// trimmed of blanks; a value wholly in matching double or single quotes is
// read without them). Lines starting with ';' or '#', blank lines, lines
// before the first section and anything else are kept but never read.
// When a section or a key appears twice, the first one counts.
class IniFile {
public:
    explicit IniFile(const QString &path);

    QString path() const { return m_path; }
    bool fileExisted() const { return m_existed; }

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    QString readString(const QString &section, const QString &key, const QString &def) const;
    // A value that is not a whole number gives the default.
    int readInteger(const QString &section, const QString &key, int def) const;
    // Any whole number other than 0 is true; anything else gives the default.
    bool readBool(const QString &section, const QString &key, bool def) const;

    // An existing key's line becomes "key=value" with the key spelled as the
    // file already has it; a new key goes after the last key of its section; a
    // new section goes at the end of the file, after a blank line. A write that
    // leaves the text as it was does not make the file dirty.
    void writeString(const QString &section, const QString &key, const QString &value);
    // Like writeString, for a value that must come back exactly (a file
    // name): one that readString would change (blanks at either end, or
    // wholly in quotes) is written in double quotes, which readString takes
    // off. A line break cannot be kept in any form.
    void writeExactString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    // Written as 1 or 0.
    void writeBool(const QString &section, const QString &key, bool value);
    // Removes the key's line (every line of that key in the section that counts).
    void deleteKey(const QString &section, const QString &key);
    // Removes the section line and every line up to the next section, for every
    // section of that name.
    void eraseSection(const QString &section);

    bool isDirty() const { return m_dirty; }
    // Writes the file if anything changed; false (and errorString()) on failure.
    // Missing folders are not created.
    bool save();
    QString errorString() const { return m_error; }

private:
    QString m_path;
    bool m_existed = false;
    bool m_dirty = false;
    QString m_error;
    QStringList m_lines;
};

#include "platform/ini/IniFile.h"

#include "platform/codepage/Windows1250.h"
#include "platform/fileio/SafeWrite.h"
#include "platform/fileio/SystemErrorText.h"

#include <QFile>
#include <QStringDecoder>

#include <limits>

namespace {

// Blanks around names, values and section brackets: ASCII white space
// other than the line feed, which never reaches a line.
bool isBlank(QChar ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\r' || ch == u'\v' || ch == u'\f';
}

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// What one line of the file is. Names and values point into the line.
struct Line {
    enum Kind { Other, Section, Key };
    Kind kind = Other;
    QStringView name;  // section or key name, trimmed
    QStringView value; // key value, trimmed, quotes still on
};

Line parseLine(QStringView text)
{
    const QStringView trimmed = trimBlanks(text);
    if (trimmed.isEmpty() || trimmed.front() == u';' || trimmed.front() == u'#')
        return {};
    if (trimmed.front() == u'[' && trimmed.back() == u']' && trimmed.size() >= 2)
        return {Line::Section, trimBlanks(trimmed.sliced(1, trimmed.size() - 2)), {}};
    const qsizetype equals = trimmed.indexOf(u'=');
    if (equals <= 0)
        return {};
    const QStringView key = trimBlanks(trimmed.first(equals));
    if (key.isEmpty())
        return {};
    return {Line::Key, key, trimBlanks(trimmed.sliced(equals + 1))};
}

bool isSectionLine(const QString &text) { return parseLine(text).kind == Line::Section; }
bool isKeyLine(const QString &text) { return parseLine(text).kind == Line::Key; }

// The line of the first section of that name, or -1.
qsizetype findSection(const QStringList &lines, QStringView section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line line = parseLine(lines[i]);
        if (line.kind == Line::Section && sameName(line.name, section))
            return i;
    }
    return -1;
}

// The line after the last line of the section whose header is at `header`.
qsizetype sectionEnd(const QStringList &lines, qsizetype header)
{
    qsizetype i = header + 1;
    while (i < lines.size() && !isSectionLine(lines[i]))
        ++i;
    return i;
}

// The line of the key in the first section of that name, or -1.
qsizetype findKey(const QStringList &lines, QStringView section, QStringView key)
{
    const qsizetype header = findSection(lines, section);
    if (header < 0)
        return -1;
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line line = parseLine(lines[i]);
        if (line.kind == Line::Key && sameName(line.name, key))
            return i;
    }
    return -1;
}

// A value wholly enclosed in matching double or single quotes is read without them.
QStringView unquoted(QStringView value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        return value.sliced(1, value.size() - 2);
    return value;
}

// A decimal whole number: optional sign, digits, blanks around.
struct WholeNumber {
    bool valid = false;   // it is a whole number at all
    bool fitsInt = false; // and it fits in an int
    int value = 0;
    bool isZero = false;
};

WholeNumber parseWholeNumber(QStringView text)
{
    text = trimBlanks(text);
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    if (text.isEmpty())
        return {};
    constexpr qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    qint64 magnitude = 0;
    bool tooBig = false;
    for (QChar ch : text) {
        if (ch < u'0' || ch > u'9')
            return {};
        if (!tooBig) {
            magnitude = magnitude * 10 + (ch.unicode() - u'0');
            tooBig = magnitude > limit;
        }
    }
    WholeNumber number;
    number.valid = true;
    number.isZero = magnitude == 0;
    number.fitsInt = !tooBig && (negative ? magnitude <= limit : magnitude < limit);
    if (number.fitsInt)
        number.value = int(negative ? -magnitude : magnitude);
    return number;
}

// The mark that starts a file written as UTF-8. Older versions wrote only
// Windows-1250, where these bytes are "ďťż": no settings file starts with them.
constexpr char Utf8Mark[] = "\xEF\xBB\xBF";

bool fitsWindows1250(QStringView text)
{
    for (QChar ch : text)
        if (Windows1250::fromUnicode(ch.unicode()) < 0)
            return false;
    return true;
}

QString decodeFile(QByteArrayView bytes)
{
    if (!bytes.startsWith(Utf8Mark))
        return Windows1250::decode(bytes);
    // Only the first mark says UTF-8: one more after it is text (U+FEFF),
    // which QString::fromUtf8 would drop and a save would then lose.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return utf8.decode(bytes.sliced(sizeof(Utf8Mark) - 1));
}

// Windows-1250 while every character has a byte there, so older versions
// read the file as before; otherwise UTF-8 behind its mark, so that file
// names and texts in any script come back exactly.
QByteArray encodeFile(QStringView text)
{
    if (fitsWindows1250(text))
        return Windows1250::encode(text);
    return QByteArray(Utf8Mark) + text.toUtf8();
}

QString keyLine(QStringView key, QStringView value)
{
    QString line;
    line.reserve(key.size() + 1 + value.size());
    line.append(key).append(u'=').append(value);
    return line;
}

} // namespace

IniFile::IniFile(const QString &path)
    : m_path(path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = decodeFile(file.readAll());
    if (file.error() != QFileDevice::NoError)
        return;
    m_existed = true;
    if (text.isEmpty())
        return;
    m_lines = text.split(u'\n');
    // A final line break ends the last line; it does not start another one.
    if (text.endsWith(u'\n'))
        m_lines.removeLast();
    for (QString &line : m_lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
}

bool IniFile::sectionExists(const QString &section) const
{
    return findSection(m_lines, section) >= 0;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return findKey(m_lines, section, key) >= 0;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const QString &text : m_lines) {
        const Line line = parseLine(text);
        if (line.kind == Line::Section && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name.toString());
    }
    return names;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    const qsizetype header = findSection(m_lines, section);
    if (header < 0)
        return names;
    const qsizetype end = sectionEnd(m_lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line line = parseLine(m_lines[i]);
        if (line.kind == Line::Key && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name.toString());
    }
    return names;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &def) const
{
    const qsizetype index = findKey(m_lines, section, key);
    if (index < 0)
        return def;
    return unquoted(parseLine(m_lines[index]).value).toString();
}

int IniFile::readInteger(const QString &section, const QString &key, int def) const
{
    const qsizetype index = findKey(m_lines, section, key);
    if (index < 0)
        return def;
    const WholeNumber number = parseWholeNumber(unquoted(parseLine(m_lines[index]).value));
    return number.fitsInt ? number.value : def;
}

bool IniFile::readBool(const QString &section, const QString &key, bool def) const
{
    const qsizetype index = findKey(m_lines, section, key);
    if (index < 0)
        return def;
    const WholeNumber number = parseWholeNumber(unquoted(parseLine(m_lines[index]).value));
    return number.valid ? !number.isZero : def;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const qsizetype index = findKey(m_lines, section, key);
    if (index >= 0) {
        const QString line = keyLine(parseLine(m_lines[index]).name, value);
        if (line != m_lines[index]) {
            m_lines[index] = line;
            m_dirty = true;
        }
        return;
    }

    m_dirty = true;
    const qsizetype header = findSection(m_lines, section);
    if (header >= 0) {
        // After the section's last key, so that blank lines and comments
        // leading to the next section stay in front of it.
        qsizetype insertAt = header + 1;
        const qsizetype end = sectionEnd(m_lines, header);
        for (qsizetype i = header + 1; i < end; ++i) {
            if (isKeyLine(m_lines[i]))
                insertAt = i + 1;
        }
        m_lines.insert(insertAt, keyLine(key, value));
        return;
    }

    if (!m_lines.isEmpty() && !trimBlanks(m_lines.last()).isEmpty())
        m_lines.append(QString());
    m_lines.append(u'[' + section + u']');
    m_lines.append(keyLine(key, value));
}

void IniFile::writeExactString(const QString &section, const QString &key, const QString &value)
{
    const bool readsBackChanged = unquoted(trimBlanks(value)) != value;
    writeString(section, key, readsBackChanged ? u'"' + value + u'"' : value);
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::deleteKey(const QString &section, const QString &key)
{
    for (qsizetype index = findKey(m_lines, section, key); index >= 0;
         index = findKey(m_lines, section, key)) {
        m_lines.removeAt(index);
        m_dirty = true;
    }
}

void IniFile::eraseSection(const QString &section)
{
    for (qsizetype header = findSection(m_lines, section); header >= 0;
         header = findSection(m_lines, section)) {
        const qsizetype end = sectionEnd(m_lines, header);
        m_lines.remove(header, end - header);
        m_dirty = true;
    }
}

bool IniFile::save()
{
    if (!m_dirty)
        return true;

    QString text;
    for (const QString &line : m_lines) {
        text += line;
        text += u"\r\n";
    }

    // Every write, the sync and the close are checked: a full disk keeps
    // the old file whole (a buffered write that fails may still let a
    // QSaveFile rename a short file over it).
    QString reason;
    if (!writeFileSafely(m_path, encodeFile(text), &reason)) {
        m_error = reason;
        return false;
    }
    m_error.clear();
    m_dirty = false;
    return true;
}

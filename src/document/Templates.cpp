/*
 * Reads the abbreviation template file and turns it into entries, then expands the abbreviation in
 * front of the caret. load reads the file, decode picks a character set by the byte-order mark,
 * and parse walks the lines with one open entry at a time. For an expansion, abbreviationBefore
 * finds the word before the caret and findTemplate looks it up. screenColumn and indentation then
 * build the line break that follows each template line, and the last "|" in the joined text sets
 * the caret.
 */
#include "document/Templates.h"

#include "platform/codepage/Windows1250.h"

#include <QFile>
#include <QStringDecoder>

#include <algorithm>

namespace Templates {

QString decode(QByteArrayView bytes)
{
    // The two-byte mark is dropped before decoding, so it never reaches the text. Any file without
    // one of the two marks, UTF-8 included, is read as Windows-1250.
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.sliced(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.sliced(2));
    return Windows1250::decode(bytes);
}

QList<Template> parse(QStringView text)
{
    QList<Template> templates;
    const QList<QStringView> lines = text.split(u'\n');
    Template *entry = nullptr;
    bool descriptionAllowed = false;
    for (QStringView line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // Example: the lines "fr", "|loop", "=for (|)", "=x" give one entry with description
        // "loop" and the lines "for (|)" and "x". A second "|" line, or a "|" line after a "="
        // line, ends the entry and is itself skipped.
        if (entry && line.startsWith(u'=')) {
            entry->lines << line.mid(1).toString();
            descriptionAllowed = false;
            continue;
        }
        if (entry && descriptionAllowed && line.startsWith(u'|')) {
            entry->description = line.mid(1).toString();
            descriptionAllowed = false;
            continue;
        }
        entry = nullptr;
        // An abbreviation never holds a blank, so trailing blanks of the line
        // cannot be part of it.
        const QStringView abbreviation = line.trimmed();
        // A "=" or "|" line outside an entry is dropped, so neither can start an entry.
        if (abbreviation.isEmpty() || line.startsWith(u'=') || line.startsWith(u'|'))
            continue;
        templates.append(Template{abbreviation.toString(), QString(), {}});
        entry = &templates.last();
        descriptionAllowed = true;
    }
    return templates;
}

QList<Template> load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(decode(file.readAll()));
}

QStringView abbreviationBefore(QStringView line, int caretColumn)
{
    // caret is the 0-based index just after the abbreviation. Column 1 has nothing before it, and
    // a column past the line's end gives nothing.
    const qsizetype caret = caretColumn - 1;
    if (caret <= 0 || caret > line.size())
        return {};
    qsizetype start = caret;
    // Example: in "  if(x" with caretColumn 5, the scan goes back over "f" and "i", stops at the
    // blank at index 1, and returns "if".
    while (start > 0) {
        const QChar ch = line[start - 1];
        if (ch.unicode() <= 32 || kEndOfToken.contains(ch))
            break;
        --start;
    }
    return line.mid(start, caret - start);
}

namespace {

// The screen column (from 0) after text, tabs reaching the next tab stop.
int screenColumn(QStringView text, int tabWidth)
{
    int column = 0;
    // Example with tabWidth 4: "a\tb" gives 1 after "a", (1/4+1)*4 = 4 after the tab, and 5 after
    // "b". A surrogate pair counts once, since its low half is skipped.
    for (QChar ch : text) {
        if (ch == u'\t')
            column = (column / tabWidth + 1) * tabWidth;
        else if (!ch.isLowSurrogate())
            ++column;
    }
    return column;
}

QString indentation(int column, int tabWidth, bool tabsToSpaces)
{
    // Example with tabWidth 4: column 9 gives two tabs and one space; column 3 gives three spaces.
    if (tabsToSpaces || column < tabWidth)
        return QString(column, u' ');
    return QString(column / tabWidth, u'\t') + QString(column % tabWidth, u' ');
}

const Template *findTemplate(const QList<Template> &templates, QStringView abbreviation)
{
    // With duplicate abbreviations, the first entry in file order wins.
    const auto it = std::find_if(templates.cbegin(), templates.cend(), [&](const Template &t) {
        return abbreviation.compare(t.abbreviation, Qt::CaseInsensitive) == 0;
    });
    return it == templates.cend() ? nullptr : &*it;
}

} // namespace

std::optional<TemplateExpansion> expand(const QList<Template> &templates, QStringView line,
                                        int caretColumn, int tabWidth, bool tabsToSpaces)
{
    const QStringView abbreviation = abbreviationBefore(line, caretColumn);
    if (abbreviation.isEmpty())
        return std::nullopt;
    const Template *entry = findTemplate(templates, abbreviation);
    if (!entry)
        return std::nullopt;

    TemplateExpansion result;
    // start is the 0-based index of the abbreviation's first character in line.
    const int start = caretColumn - 1 - int(abbreviation.size());
    result.startColumn = start + 1;
    // std::max keeps a tab width of 0 or less from dividing by zero in screenColumn and
    // indentation.
    const QString newLine = QStringLiteral("\r\n")
        + indentation(screenColumn(line.left(start), std::max(1, tabWidth)), std::max(1, tabWidth),
                      tabsToSpaces);
    result.text = entry->lines.join(newLine);

    // The indentation holds only tabs and spaces, so any "|" found here comes from the template
    // lines.
    const qsizetype bar = result.text.lastIndexOf(u'|');
    if (bar >= 0)
        result.text.remove(bar, 1);
    result.caretOffset = int(bar >= 0 ? bar : result.text.size());

    const QStringView beforeCaret = QStringView(result.text).left(result.caretOffset);
    const qsizetype lastBreak = beforeCaret.lastIndexOf(u"\r\n");
    result.caretLine = int(beforeCaret.count(u"\r\n"));
    // Example: line "  for" with caretColumn 6 and the lines "for (|) {" and "}" give start 2, bar
    // 5 and no break before it, so caretColumn is 3 + 5 = 8, just after "(".
    result.caretColumn = lastBreak < 0 ? result.startColumn + result.caretOffset
                                       : int(beforeCaret.size() - (lastBreak + 2)) + 1;
    return result;
}

} // namespace Templates

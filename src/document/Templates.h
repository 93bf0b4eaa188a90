#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The template list typed abbreviations expand from (SynAC.txt in the
// program folder). The file is a list of lines:
//   an abbreviation           starts an entry (a word; no blanks)
//   |description              optional, right after the abbreviation; never inserted
//   =template line            one per line of text, without its "="; a "|" marks the caret
// Any line that does not start with "=" ends the template.
struct Template {
    QString abbreviation;
    QString description;
    QStringList lines;

    bool operator==(const Template &) const = default;
};

// What an expansion does to the caret's line: the text from startColumn to
// the caret (the abbreviation) is replaced by text, and the caret goes
// caretLine lines further down (0: the same line) to caretColumn.
struct TemplateExpansion {
    int startColumn = 1; // from 1, in UTF-16 units like the editor's columns
    QString text;        // lines separated by CR LF
    int caretOffset = 0; // where the caret goes, counted in text
    int caretLine = 0;
    int caretColumn = 1;

    bool operator==(const TemplateExpansion &) const = default;
};

namespace Templates {

// The file's text: UTF-16 (either byte order) after a byte-order mark,
// Windows-1250 otherwise.
QString decode(QByteArrayView bytes);
QList<Template> parse(QStringView text);
// A missing or unreadable file gives an empty list.
QList<Template> load(const QString &path);

// The characters besides blanks and control characters that end the
// abbreviation in front of the caret.
inline constexpr QStringView kEndOfToken = u"()[]. ";

// The abbreviation in front of caretColumn (from 1) in line: the text back to
// the nearest blank, control character or end-of-token character.
QStringView abbreviationBefore(QStringView line, int caretColumn);

// The expansion of the abbreviation in front of the caret, or nothing when
// there is none or no entry has it (compared without regard to case). The
// lines after the first are indented to the abbreviation's column: tabs of
// tabWidth and then spaces, or only spaces when tabs become spaces or the
// column is less than one tab width. The last "|" of the template marks the
// caret and is removed; any earlier "|" stays.
std::optional<TemplateExpansion> expand(const QList<Template> &templates, QStringView line,
                                        int caretColumn, int tabWidth, bool tabsToSpaces);

} // namespace Templates

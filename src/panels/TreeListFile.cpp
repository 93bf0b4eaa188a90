/*
 * Writes a snippet forest as UTF-8 text, one line per item between a fixed header line and a
 * trailer line, and reads such text back. write walks the tree depth-first through writeNodes,
 * which gives each item its depth in leading tabs, a flags word, one space and its escaped text.
 * read decodes and splits the text, checks the header, then parses each line with parseFlags and
 * unescaped and attaches the item to the list kept in `open` for its depth. read stops at the
 * first bad line or a missing trailer and gives a message naming the line.
 */
#include "panels/TreeListFile.h"

#include <QStringDecoder>

namespace TreeListFile {

namespace {

// read compares the whole first line with this, so a header with anything added after it is
// refused.
const QByteArray kHeader = QByteArrayLiteral("kalvero-snippet-tree 1");
const QByteArray kTrailer = QByteArrayLiteral("end");

// Each of the four characters becomes a backslash and a letter, so a written line holds no raw tab
// or line break to upset the depth count or the line split; for example text a, tab, b becomes a,
// backslash, t, b.
QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        default: out += c;
        }
    }
    return out;
}

// The reverse of escaped: a backslash must be followed by one of the four escape letters, so a
// lone trailing backslash or an escape such as backslash-x makes the whole line fail.
std::optional<QString> unescaped(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i].unicode()) {
        case u'\\': out += u'\\'; break;
        case u't': out += u'\t'; break;
        case u'r': out += u'\r'; break;
        case u'n': out += u'\n'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

// Recursion puts each item before its children, one tab deeper; for example an expanded item with
// a divider, picture 3 and text "a" at depth 1 is written as a tab, "+_3 a".
void writeNodes(QString &out, const SnippetForest &nodes, int depth)
{
    for (const SnippetNode &node : nodes) {
        out += QString(depth, u'\t');
        out += node.expanded ? u'+' : u'-';
        if (node.divider)
            out += u'_';
        if (node.icon >= 0)
            out += QString::number(node.icon);
        out += u' ';
        out += escaped(node.text);
        out += u'\n';
        writeNodes(out, node.children, depth + 1);
    }
}

struct Flags {
    bool expanded = false;
    bool divider = false;
    int icon = -1;
};

// The word between the tabs and the first space: a required sign, an optional underscore, then
// nothing or a number; an empty remainder leaves icon at -1, the same as an item with no picture.
std::optional<Flags> parseFlags(QStringView word)
{
    if (word.isEmpty() || (word[0] != u'+' && word[0] != u'-'))
        return std::nullopt;
    Flags flags;
    flags.expanded = word[0] == u'+';
    word = word.mid(1);
    if (word.startsWith(u'_')) {
        flags.divider = true;
        word = word.mid(1);
    }
    if (!word.isEmpty()) {
        // isDigit also accepts digits of other scripts; the extra test leaves only ASCII 0-9, the
        // only digits written by writeNodes.
        for (const QChar c : word)
            if (!c.isDigit() || c.unicode() > u'9')
                return std::nullopt;
        bool ok = false;
        // toInt still fails when the digits overflow an int, and the line is then refused.
        flags.icon = word.toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return flags;
}

} // namespace

QByteArray write(const SnippetForest &tree)
{
    // The header is ASCII, so reading it as Latin-1 gives the same characters.
    QString out = QString::fromLatin1(kHeader) + u'\n';
    writeNodes(out, tree, 0);
    out += QString::fromLatin1(kTrailer) + u'\n';
    return out.toUtf8();
}

std::optional<SnippetForest> read(QByteArrayView data, QString *error)
{
    auto fail = [error](const QString &why) -> std::optional<SnippetForest> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    // Stateless: the whole buffer is decoded in one call, and hasError reports any invalid
    // sequence in it.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder(data);
    if (decoder.hasError())
        return fail(QStringLiteral("tekst nie jest w UTF-8"));
    // A text ending in LF gives an empty last entry here, which the loop skips as the file's last
    // line end.
    QStringList lines = text.split(u'\n');
    // Line ends may be CR LF when the file went through another system.
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (lines.isEmpty() || lines.first() != QLatin1String(kHeader))
        return fail(QStringLiteral("brak nagłówka \"%1\"").arg(QLatin1String(kHeader)));

    SnippetForest tree;
    // The open items from the top level down: where the next child goes.
    QList<SnippetForest *> open{&tree};
    // Index 0 is the header; the message counts lines from 1, so entry n is line n + 1.
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QString &line = lines.at(n);
        const QString where = QStringLiteral("wiersz %1: ").arg(n + 1);
        // Past the trailer only empty lines may follow; any text there fails the read even though
        // the tree is whole.
        if (line == QLatin1String(kTrailer)) {
            for (qsizetype rest = n + 1; rest < lines.size(); ++rest)
                if (!lines.at(rest).isEmpty())
                    return fail(QStringLiteral("wiersz %1: tekst za końcem drzewa").arg(rest + 1));
            return tree;
        }
        if (line.isEmpty() && n == lines.size() - 1)
            break; // the file's last line end
        qsizetype depth = 0;
        while (depth < line.size() && line[depth] == u'\t')
            ++depth;
        // open holds one list per level, so an item may be at most one level deeper than the item
        // before it; a first item starting with a tab has depth 1 against open's single entry and
        // fails.
        if (depth > open.size() - 1)
            return fail(where + QStringLiteral("element bez rodzica"));
        const qsizetype space = line.indexOf(u' ', depth);
        if (space < 0)
            return fail(where + QStringLiteral("brak spacji po znacznikach"));
        const std::optional<Flags> flags = parseFlags(QStringView(line).mid(depth, space - depth));
        if (!flags)
            return fail(where + QStringLiteral("złe znaczniki elementu"));
        const std::optional<QString> itemText = unescaped(QStringView(line).mid(space + 1));
        if (!itemText)
            return fail(where + QStringLiteral("zły znak po \\"));
        // Dropping the deeper levels first removes every pointer into the list about to grow, so
        // the append cannot leave one pointing into moved storage; the new item's children then
        // become the place for a deeper next line.
        open.resize(depth + 1);
        SnippetForest &siblings = *open.last();
        siblings.append(SnippetNode{*itemText, flags->icon, flags->expanded, flags->divider, {}});
        open.append(&siblings.last().children);
    }
    // The lines ran out without the trailer: the file was cut short, and the part read is dropped.
    return fail(QStringLiteral("plik urwany: brak wiersza \"%1\"").arg(QLatin1String(kTrailer)));
}

} // namespace TreeListFile

/*
 * Helpers shared by the highlighter tests. They expand a TokenSource's tokens for a line into one
 * attribute per UTF-16 unit, check that tokens tile a line, render the golden text format, and
 * read and write UTF-8 files. goldenText and attributeOfText both start at state 0 and feed each
 * line's end state into the next line, so they see the same multi-line states an editor would.
 * attributePerUnit is their common step: goldenText prints its values as letters, and
 * attributeOfText maps them back to storage names.
 */
#include "HighlightTestSupport.h"

#include <QFile>
#include <QRegularExpression>

// Walks the tokens in order, tracking where the previous one ended, and reports only the first
// problem. A gap and an overlap both show up as a wrong start. Example: tokens {0,3},{3,2} on a
// line of 5 pass, while {0,3},{4,1} fail at token 1 with "starts at 4, expected 3".
QString coverageFault(const std::vector<Token> &tokens, int lineLength, int attributeCount)
{
    int expected = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token &token = tokens[i];
        if (token.start != expected)
            return QStringLiteral("token %1 starts at %2, expected %3").arg(i).arg(token.start).arg(expected);
        if (token.length <= 0)
            return QStringLiteral("token %1 has length %2").arg(i).arg(token.length);
        if (token.attribute < 0 || token.attribute >= attributeCount)
            return QStringLiteral("token %1 has attribute %2 of %3").arg(i).arg(token.attribute).arg(attributeCount);
        expected = token.end();
    }
    // Catches a last token that stops short or runs long, and an empty token list on a nonempty
    // line. No tokens on an empty line pass.
    if (expected != lineLength)
        return QStringLiteral("tokens end at %1, the line at %2").arg(expected).arg(lineLength);
    return QString();
}

std::vector<int> attributePerUnit(const std::vector<Token> &tokens, int lineLength)
{
    // Units that no token covers stay -1. The test i < lineLength clips tokens that run past the
    // line.
    std::vector<int> result(static_cast<size_t>(lineLength), -1);
    for (const Token &token : tokens) {
        for (int i = token.start; i < token.end() && i < lineLength; ++i)
            result[static_cast<size_t>(i)] = token.attribute;
    }
    return result;
}

QStringList splitLines(const QString &text)
{
    // CR LF is tried first, so it counts as one break and leaves no empty line between the CR and
    // the LF.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineBreak);
}

namespace {

// One letter per attribute: the first of its name's letters (capital, then
// small) that no earlier attribute took.
std::vector<QChar> legendLetters(const TokenSource &source)
{
    // Example for the General attributes: Comment C, Identifier I, Number N, Preprocessor P,
    // ReservedWord R, Space S. String finds S taken and takes 's'. Symbol finds S and s taken and
    // takes 'Y'.
    std::vector<QChar> letters;
    const QString spare = QStringLiteral("0123456789!@$%&*+=~");
    for (int i = 0; i < source.attributeCount(); ++i) {
        QString candidates;
        for (QChar ch : source.attribute(i).storageName) {
            if (ch.isLetter())
                candidates += QString(ch.toUpper()) + ch.toLower();
        }
        // The spare characters are used only when every letter of a name is already taken.
        candidates += spare;
        for (QChar candidate : candidates) {
            if (std::find(letters.begin(), letters.end(), candidate) == letters.end()) {
                letters.push_back(candidate);
                break;
            }
        }
    }
    return letters;
}

// Tabs as '→', other control characters as their pictures and blanks at
// the end as '·', so that every unit shows and the file keeps no blank at a
// line's end.
QString shown(const QString &line)
{
    QString result = line;
    // Each character is replaced in place by one unit, so the shown line and its row of letters
    // keep the same length. Codes 0 to 31 other than tab map into the control pictures block at
    // 0x2400.
    for (QChar &ch : result) {
        if (ch == u'\t')
            ch = QChar(0x2192);
        else if (ch.unicode() < 32)
            ch = QChar(0x2400 + ch.unicode());
    }
    // Only the trailing run of blanks becomes '·'; blanks inside the line stay as they are.
    for (qsizetype i = result.size() - 1; i >= 0 && result[i] == u' '; --i)
        result[i] = QChar(0x00B7);
    return result;
}

} // namespace

QString goldenText(const TokenSource &source, const QString &title, const QStringList &lines)
{
    const std::vector<QChar> letters = legendLetters(source);
    QString out = QStringLiteral("# %1: every line of the sample above the attribute of each of its characters.\n").arg(title);
    for (int i = 0; i < source.attributeCount(); ++i)
        out += QStringLiteral("# %1 %2\n").arg(letters[static_cast<size_t>(i)]).arg(source.attribute(i).storageName);
    // Each line is tokenized from the previous line's end state, so multi-line constructs are
    // recorded as an editor would colour them.
    int state = 0;
    for (const QString &line : lines) {
        const LineTokens tokens = source.tokenize(line, state);
        state = tokens.endState;
        // An empty line is still tokenized so its end state carries on. It writes only '>' and an
        // empty line, instead of a row holding two blanks.
        if (line.isEmpty()) {
            out += QStringLiteral(">\n\n");
            continue;
        }
        out += QStringLiteral("> ") + shown(line) + u'\n';
        // The two blanks line each letter up under its unit, below the "> " prefix.
        QString codes = QStringLiteral("  ");
        for (int attribute : attributePerUnit(tokens.tokens, static_cast<int>(line.size())))
            codes += attribute < 0 ? QChar(u'?') : letters[static_cast<size_t>(attribute)];
        out += codes + u'\n';
    }
    return out;
}

QString readTextFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty text, which callers treat as absent.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

bool writeTextFile(const QString &path, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // QFile::write returns -1 on failure, so any nonnegative count counts as written.
    return file.write(text.toUtf8()) >= 0;
}

QString attributeOfText(const TokenSource &source, const QString &text, int line, const QString &needle)
{
    const QStringList lines = splitLines(text);
    if (line >= lines.size())
        return QStringLiteral("missing");
    // All lines are tokenized so the asked line starts in the state its predecessors leave.
    const std::vector<LineTokens> tokens = source.tokenizeLines(lines);
    const qsizetype at = lines[line].indexOf(needle);
    // An empty needle would match at 0 and cover no units, so it also counts as missing.
    if (at < 0 || needle.isEmpty())
        return QStringLiteral("missing");
    const std::vector<int> units = attributePerUnit(tokens[static_cast<size_t>(line)].tokens,
                                                    static_cast<int>(lines[line].size()));
    QStringList names;
    // Names are kept in order of first appearance, so "mixed Tag,Text" lists the attribute of the
    // needle's first unit first.
    for (qsizetype i = at; i < at + needle.size(); ++i) {
        const int attribute = units[static_cast<size_t>(i)];
        // "none" stands for a unit that no token covers.
        const QString name = attribute < 0 ? QStringLiteral("none") : source.attribute(attribute).storageName;
        if (!names.contains(name))
            names << name;
    }
    return names.size() == 1 ? names.first() : QStringLiteral("mixed ") + names.join(u',');
}

/*
 * Cuts a tag's inside into a name and attribute pieces, and walks a text from tag to tag.
 * SetTagText scans once, tracking whether it is inside double or single quotes. THtmlParser keeps
 * the text and two 1-based positions. Each NextTag starts one character past the last tag's "<"
 * and hands the inside of the tag it finds to SetTagText. SetText resets both positions, so the
 * first NextTag searches from the start.
 */
#include "html/HtmlParser.h"

#include <algorithm>

namespace {

// White space and control characters, as the attribute pieces are trimmed.
bool isBlank(QChar c)
{
    // Every code unit up to U+0020 counts, so tab, CR and LF are trimmed just as a space is.
    return c.unicode() <= u' ';
}

QString trimmedPiece(QStringView piece)
{
    qsizetype from = 0;
    qsizetype to = piece.size();
    while (from < to && isBlank(piece[from]))
        ++from;
    while (to > from && isBlank(piece[to - 1]))
        --to;
    return piece.mid(from, to - from).toString();
}

} // namespace

void TTag::SetTagText(const QString &text)
{
    const qsizetype space = text.indexOf(u' ');
    const qsizetype nameEnd = space < 0 ? text.size() : space;
    Name = text.left(nameEnd);
    Params.clear();

    // 0-based: a piece runs from start up to and including the character at p.
    qsizetype start = nameEnd + 1;
    bool inDouble = false;
    bool inSingle = false;
    const auto closePiece = [&](qsizetype p) {
        const QString piece = trimmedPiece(QStringView(text).mid(start, p - start + 1));
        if (!piece.isEmpty())
            Params.append(piece);
        start = p + 1;
    };
    // For the text a href="x y" b the closing quote ends the piece href="x y", the space after it
    // makes an empty piece that is dropped, and b is closed after the loop.
    for (qsizetype p = nameEnd + 1; p < text.size(); ++p) {
        const QChar c = text[p];
        if (c == u'"') {
            if (!inSingle)
                inDouble = !inDouble;
            if (!inDouble && !inSingle)
                closePiece(p);
        } else if (c == u'\'') {
            if (!inDouble)
                inSingle = !inSingle;
            if (!inDouble && !inSingle)
                closePiece(p);
        } else if (c == u' ' && !inDouble && !inSingle) {
            closePiece(p);
        }
    }
    if (start < text.size())
        closePiece(text.size() - 1);
}

QString TTag::UpperName() const
{
    QString upper = Name;
    for (QChar &c : upper)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return upper;
}

void THtmlParser::SetText(const QString &text)
{
    m_text = text;
    m_scanPos = 0;
    m_tagStart = 0;
    m_tag.SetTagText(QString());
}

bool THtmlParser::NextTag()
{
    if (m_text.isEmpty())
        return false;
    // In "a<b>c<i>" the first call finds b at position 2; this step moves the search past that
    // "<", so the next call finds i at 6.
    if (m_tagStart != 0)
        ++m_scanPos;
    m_scanPos = std::clamp<qsizetype>(m_scanPos, 1, m_text.size());

    const qsizetype lt = m_text.indexOf(u'<', m_scanPos - 1);
    const qsizetype gt = lt < 0 ? -1 : m_text.indexOf(u'>', lt);
    if (gt < 0) {
        m_scanPos = m_text.size();
        m_tagStart = 0;
        m_tag.SetTagText(QString());
        return false;
    }
    m_scanPos = lt + 1;
    m_tagStart = lt + 1;
    m_tag.SetTagText(m_text.mid(lt + 1, gt - lt - 1));
    return true;
}

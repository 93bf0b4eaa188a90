/*
 * Writes RTF as pure ASCII. While the per-look group openers are built, indexOf fills the colour
 * table lazily, so the table holds the text colour first and then only the colours the looks use.
 * The document is then assembled: header and font table, the finished colour table, the info
 * group, A4 page setup, and the body via writeRuns, with one group per token and \par per line.
 */
#include "export/RtfExport.h"

#include "highlight/TokenSource.h"
#include "platform/codepage/Windows1250.h"

#include <QHash>

namespace {

// Writes \'hh with lowercase hex digits. Example: 0xB9 becomes \'b9.
void appendHexByte(QByteArray &out, int byte)
{
    static const char digits[] = "0123456789abcdef";
    const char b[] = {'\\', '\'', digits[(byte >> 4) & 0xF], digits[byte & 0xF]};
    out.append(b, 4);
}

void appendUnit(QByteArray &out, char16_t unit)
{
    // \uN takes a signed 16-bit number; one stand-in byte follows (\uc1).
    out += "\\u" + QByteArray::number(qint16(unit));
    const int byte = Windows1250::fromUnicode(unit);
    if (byte >= 0x80)
        appendHexByte(out, byte);
    else
        out += '?';
}

} // namespace

void appendRtfText(QByteArray &out, QStringView text)
{
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '{': out += "\\{"; break;
        case '}': out += "\\}"; break;
        case '\t': out += "\\tab "; break;
        default:
            // Control characters other than tab are written as \'hh of their value.
            if (c >= 0x20 && c < 0x80)
                out += char(c);
            else if (c < 0x20)
                appendHexByte(out, c); // a control character as its byte
            else
                appendUnit(out, c);
        }
    }
}

QByteArray exportRtf(const ExportJob &job, const QStringList &lines, const TokenSource &source)
{
    // The colour table: index 0 is the reader's automatic colour.
    QHash<ColourValue, int> colourIndex;
    QByteArray colourTable = "{\\colortbl;";
    // The first new colour gets index 1, since the table starts with a lone ';' that leaves entry
    // 0 for the reader's automatic colour.
    const auto indexOf = [&](ColourValue c) {
        auto it = colourIndex.constFind(c);
        if (it != colourIndex.constEnd())
            return it.value();
        const int index = int(colourIndex.size()) + 1;
        colourIndex.insert(c, index);
        colourTable += "\\red" + QByteArray::number(colourRed(c)) + "\\green"
                       + QByteArray::number(colourGreen(c)) + "\\blue"
                       + QByteArray::number(colourBlue(c)) + ';';
        return index;
    };
    // This is the first call, so the text colour is always index 1.
    const int textColour = indexOf(job.textColour);
    RunMarks marks;
    for (const ExportLook &look : job.looks) {
        // A look without a foreground colour gets the text colour's index explicitly, not 0.
        QByteArray o = "{\\cf" + QByteArray::number(look.foreground == kNoColour
                                                        ? textColour
                                                        : indexOf(look.foreground));
        if (look.background != kNoColour)
            o += "\\highlight" + QByteArray::number(indexOf(look.background));
        if (look.style & StyleBold)
            o += "\\b";
        if (look.style & StyleItalic)
            o += "\\i";
        if (look.style & StyleUnderline)
            o += "\\ul";
        if (look.style & StyleStrikeOut)
            o += "\\strike";
        marks.opening.push_back(o + ' ');
        marks.closing.push_back("}");
    }
    // The table is closed only after every look has been processed, because indexOf appends to it.
    colourTable += "}\n";

    qsizetype textSize = 0;
    for (const QString &line : lines)
        textSize += line.size() + 6;
    QByteArray out;
    out.reserve(textSize * 2 + 4096);
    out += "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1\n{\\fonttbl{\\f0\\fmodern\\fcharset238 ";
    appendRtfText(out, job.fontFamily);
    out += ";}}\n" + colourTable + "{\\info{\\title ";
    appendRtfText(out, job.title);
    // \fs counts half-points, so a 10 pt font gives \fs20. Paper and margins are in twips: A4,
    // with 1134-twip (2 cm) margins.
    out += "}}\n\\paperw11906\\paperh16838\\margl1134\\margr1134\\margt1134\\margb1134\n"
           "\\pard\\plain\\f0\\fs"
           + QByteArray::number(job.fontPointSize * 2) + "\\cf" + QByteArray::number(textColour)
           + ' ';
    writeRuns(
        out, lines, source, job.looks, marks, [&](QStringView text) { appendRtfText(out, text); },
        [&] { out += "\\par\n"; }, job.progress);
    // Each line break writes \par, and this one ends the last line.
    out += "\\par\n}\n";
    return out;
}

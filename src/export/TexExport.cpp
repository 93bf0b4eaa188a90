#include "export/TexExport.h"

#include "export/TextOut.h"
#include "highlight/TokenSource.h"
#include "platform/codepage/Windows1250.h"

namespace {

// Characters that may join with the next one into a ligature in T1 fonts
// (quotes and backquotes are written as commands, so never join).
bool mayJoin(char16_t c)
{
    return c == '-' || c == '<' || c == '>' || c == ',' || c == '!' || c == '?';
}
bool joinsPrevious(char16_t c)
{
    return c == '-' || c == '<' || c == '>' || c == ',';
}

// Characters that inputenc would set as math (an error in text) or the
// typewriter font lacks, and the quotes that T1 would print curly: the
// commands that print them as they are.
const char *textCommand(char16_t c)
{
    switch (c) {
    case '"': return "\\textquotedbl{}";
    case '\'': return "\\textquotesingle{}";
    case '`': return "\\textasciigrave{}";
    case 0x00AC: return "\\textlnot{}";
    case 0x00B1: return "\\textpm{}";
    case 0x00B5: return "\\textmu{}";
    case 0x00D7: return "\\texttimes{}";
    case 0x00F7: return "\\textdiv{}";
    case 0x2026: return "\\kvellipsis{}";
    case 0x2122: return "{\\rmfamily\\texttrademark}"; // not in the typewriter font
    }
    return nullptr;
}

// A TeX colour name for an index: letters only.
QByteArray colourName(int index)
{
    QByteArray name = "kc";
    do {
        name += char('a' + index % 26);
        index /= 26;
    } while (index > 0);
    return name;
}

QByteArray rgbText(ColourValue c)
{
    const auto part = [](int v) { return QByteArray::number(v / 255.0, 'f', 3); };
    return part(colourRed(c)) + ',' + part(colourGreen(c)) + ',' + part(colourBlue(c));
}

} // namespace

void appendTexText(QByteArray &out, QStringView text, int tabWidth, int &column)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        switch (c) {
        case '#': out += "\\#"; break;
        case '$': out += "\\$"; break;
        case '%': out += "\\%"; break;
        case '&': out += "\\&"; break;
        case '_': out += "\\_"; break;
        case '{': out += "\\{"; break;
        case '}': out += "\\}"; break;
        case '~': out += "\\textasciitilde{}"; break;
        case '^': out += "\\textasciicircum{}"; break;
        case '\\': out += "\\textbackslash{}"; break;
        case ' ': out += "\\ "; break;
        case '\t': {
            const int stop = tabWidth > 0 ? tabWidth - column % tabWidth : 1;
            for (int s = 0; s < stop; ++s)
                out += "\\ ";
            column += stop;
            continue;
        }
        default: {
            if (const char *command = textCommand(c)) {
                out += command;
                break;
            }
            int byte = c < 0x20 || (c >= 0x7F && c < 0xA0) ? -1 : Windows1250::fromUnicode(c);
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && text[i + 1].isLowSurrogate())
                ++i; // one character, one stand-in
            out += char(byte < 0 ? '?' : byte);
            const char16_t shown = byte < 0 ? u'?' : c;
            if (mayJoin(shown) && i + 1 < n && joinsPrevious(text[i + 1].unicode()))
                out += "{}";
        }
        }
        ++column;
    }
}

QByteArray exportTex(const ExportJob &job, const QStringList &lines, const TokenSource &source)
{
    QByteArray colours;
    RunMarks marks;
    for (size_t i = 0; i < job.looks.size(); ++i) {
        const ExportLook &look = job.looks[i];
        QByteArray open = "{", close = "}";
        if (look.foreground != kNoColour) {
            const QByteArray name = colourName(int(2 * i));
            colours += "\\definecolor{" + name + "}{rgb}{" + rgbText(look.foreground) + "}\n";
            open += "\\color{" + name + '}';
        }
        // Control words end in {} so that no space after them is needed.
        if (look.style & StyleBold)
            open += "\\bfseries{}";
        if (look.style & StyleItalic)
            open += "\\itshape{}";
        if (look.background != kNoColour) {
            const QByteArray name = colourName(int(2 * i + 1));
            colours += "\\definecolor{" + name + "}{rgb}{" + rgbText(look.background) + "}\n";
            open += "\\colorbox{" + name + "}{";
            close += '}';
        }
        if (look.style & StyleUnderline) {
            open += "\\underline{";
            close += '}';
        }
        marks.opening.push_back(open);
        marks.closing.push_back(close);
    }

    QByteArray out;
    qsizetype textSize = 0;
    for (const QString &line : lines)
        textSize += line.size() + 16;
    out.reserve(textSize * 3 + 4096);
    int column = 0;
    out += "\\documentclass[a4paper]{article}\n"
           "\\usepackage[cp1250]{inputenc}\n"
           "\\usepackage[T1]{fontenc}\n"
           "\\usepackage{textcomp}\n"
           "\\usepackage{lmodern}\n"
           "\\usepackage{color}\n"
           // T1 sets an ellipsis as three full stops, and has one glyph
           // (named Eth) for both Đ and Ð; in a PDF the text read out of the
           // file says which character was meant.
           "\\newcommand{\\kvellipsis}{\\dots}\n"
           "\\ifdefined\\pdfoutput\\ifnum\\pdfoutput>0\n"
           "\\renewcommand{\\kvellipsis}"
           "{\\pdfliteral page{/Span<</ActualText<FEFF2026>>>BDC}\\dots\\pdfliteral page{EMC}}\n"
           "\\pdfglyphtounicode{Eth}{0110}\\pdfgentounicode=1\n"
           "\\fi\\fi\n";
    out += "\\definecolor{kctext}{rgb}{" + rgbText(job.textColour) + "}\n";
    out += "\\definecolor{kcpage}{rgb}{" + rgbText(job.pageColour) + "}\n" + colours;
    out += "\\title{";
    appendTexText(out, job.title, job.tabWidth, column);
    out += "}\n\\date{}\n"
           "\\begin{document}\n"
           "\\ttfamily\\raggedright\\setlength{\\parindent}{0pt}\\setlength{\\parskip}{0pt}"
           "\\setlength{\\fboxsep}{0pt}\\color{kctext}\n"
           "\\noindent\\mbox{}";
    column = 0;
    writeRuns(
        out, lines, source, job.looks, marks,
        [&](QStringView text) { appendTexText(out, text, job.tabWidth, column); },
        [&] {
            out += "\\par\n\\noindent\\mbox{}";
            column = 0;
        },
        job.progress);
    out += "\\par\n\\end{document}\n";
    return out;
}

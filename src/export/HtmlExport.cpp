/*
 * Writes XHTML with one CSS class per look. htmlClassNames returns names in the order of
 * job.looks, so classes[i], the i-th style rule and marks.opening[i] all belong to looks[i], which
 * is how writeRuns finds the span for a run. Text is escaped by appendXmlText through
 * forEachCodePoint, so surrogate pairs become one UTF-8 character and lone halves become U+FFFD.
 */
#include "export/HtmlExport.h"

#include "export/TextOut.h"
#include "highlight/TokenSource.h"

#include <QSet>

namespace {

// Below 0x20, only tab, LF and CR pass. Above that, everything passes except U+FFFE and U+FFFF.
// Lone surrogates never arrive, since forEachCodePoint has already replaced them. Example: 0x1B
// fails and is written as U+FFFD.
bool xmlAllows(char32_t ch)
{
    if (ch < 0x20)
        return ch == 0x9 || ch == 0xA || ch == 0xD;
    return ch != 0xFFFE && ch != 0xFFFF;
}

// Properties are left out when a colour is kNoColour or a style bit is clear, so they are
// inherited from the pre rule. Example: bold plus underline plus strike-out gives " font-weight:
// bold; text-decoration: underline line-through;".
QByteArray cssRule(const QString &className, const ExportLook &look)
{
    QByteArray rule = '.' + className.toLatin1() + " {";
    if (look.foreground != kNoColour)
        rule += " color: " + textout::hexColour(look.foreground) + ';';
    if (look.background != kNoColour)
        rule += " background-color: " + textout::hexColour(look.background) + ';';
    if (look.style & StyleBold)
        rule += " font-weight: bold;";
    if (look.style & StyleItalic)
        rule += " font-style: italic;";
    const bool underline = look.style & StyleUnderline;
    const bool strike = look.style & StyleStrikeOut;
    if (underline || strike)
        rule += QByteArray(" text-decoration:") + (underline ? " underline" : "")
                + (strike ? " line-through" : "") + ';';
    return rule + " }\n";
}

} // namespace

void appendXmlText(QByteArray &out, QStringView text)
{
    textout::forEachCodePoint(text, [&out](char32_t ch) {
        switch (ch) {
        case '&': out.append("&amp;"); return;
        case '<': out.append("&lt;"); return;
        case '>': out.append("&gt;"); return;
        case '"': out.append("&quot;"); return;
        default:
            // Printable ASCII is appended as one byte. Everything else, including the allowed tab,
            // LF and CR, goes through appendUtf8 after the xmlAllows check.
            if (ch < 0x80 && ch >= 0x20)
                out.append(char(ch));
            else
                textout::appendUtf8(out, xmlAllows(ch) ? ch : char32_t(0xFFFD));
        }
    });
}

// Keeps only ASCII letters, digits, '-' and '_'. It prefixes 'k' when the result is empty or
// starts with a digit or '-'. Names are compared without case, so "Comment" then "comment" gives
// "Comment" and "comment2". "1st" gives "k1st" and an empty name gives "k".
QStringList htmlClassNames(const std::vector<ExportLook> &looks)
{
    QStringList names;
    QSet<QString> taken;
    for (const ExportLook &look : looks) {
        QString base;
        for (QChar c : look.name)
            if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
                || c == u'-' || c == u'_')
                base += c;
        if (base.isEmpty() || base.front().isDigit() || base.front() == u'-')
            base.prepend(u'k');
        QString name = base;
        // Numbering starts at 2 and grows until the lowered name is free, which also covers a
        // suffixed name that an earlier look already took as its base.
        for (int n = 2; taken.contains(name.toLower()); ++n)
            name = base + QString::number(n);
        taken.insert(name.toLower());
        names << name;
    }
    return names;
}

QByteArray exportHtml(const ExportJob &job, const QStringList &lines, const TokenSource &source)
{
    const QStringList classes = htmlClassNames(job.looks);
    QByteArray out;
    // Counts UTF-16 units plus one per line break.
    qsizetype textSize = 0;
    for (const QString &line : lines)
        textSize += line.size() + 1;
    // Room for the markup too, so the buffer is not copied while it grows:
    // untouched capacity costs nothing.
    out.reserve(textSize * 5 + 4096);

    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Strict//EN\" "
           "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-strict.dtd\">\n"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"pl\" lang=\"pl\">\n"
           "<head>\n"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\n"
           "<title>";
    appendXmlText(out, job.title);
    out += "</title>\n<style type=\"text/css\">\n";
    out += "body { background-color: " + textout::hexColour(job.pageColour) + "; }\n";
    out += "pre { font-family: '";
    appendXmlText(out, job.fontFamily);
    out += "', monospace; font-size: " + QByteArray::number(job.fontPointSize)
           + "pt; color: " + textout::hexColour(job.textColour) + "; }\n";
    // Relies on classes having exactly one name per look, which htmlClassNames guarantees.
    for (size_t i = 0; i < job.looks.size(); ++i)
        out += cssRule(classes.at(qsizetype(i)), job.looks[i]);
    out += "</style>\n</head>\n<body>\n<pre><code>";

    // Class names as bytes once, not per run.
    RunMarks marks;
    for (const QString &c : classes) {
        marks.opening.push_back("<span class=\"" + c.toLatin1() + "\">");
        marks.closing.push_back("</span>");
    }
    // Inside pre, a line break is a plain '\n'. Text runs are XML-escaped, and job.progress is
    // passed through so the writer can report and stop.
    writeRuns(
        out, lines, source, job.looks, marks, [&](QStringView text) { appendXmlText(out, text); },
        [&] { out += '\n'; }, job.progress);
    out += "</code></pre>\n</body>\n</html>\n";
    return out;
}

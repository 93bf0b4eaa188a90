/*
 * Lays out and paints a document's printed pages in dots at dotsPerInch. The constructor scales
 * the editor font and the header and footer lines to dots and works out the rows that fit in the
 * body. paginate walks the lines a budget at a time and records in m_pages the Position (line, row
 * within the line, highlighter state) at which each page begins; paintPage resumes from that
 * Position, expands tabs, tokenizes and wraps each line again and paints rows, line numbers,
 * header and footer. Page count macros read "?" until paging has finished.
 */
#include "print/PageRenderer.h"

#include "highlight/ColourMapping.h"
#include "highlight/TokenSource.h"

#include <QFontInfo>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

double dots(double millimetres)
{
    // 25.4 millimetres make one inch, which is dotsPerInch dots.
    return millimetres / 25.4 * PageRenderer::dotsPerInch;
}

double millimetres(double dots)
{
    return dots / PageRenderer::dotsPerInch * 25.4;
}

QRectF dots(const QRectF &millimetres)
{
    return QRectF(dots(millimetres.left()), dots(millimetres.top()), dots(millimetres.width()),
                  dots(millimetres.height()));
}

double fontPixels(double points)
{
    // 72 points make one inch, so a 10 point font is 10/72 of dotsPerInch dots high.
    return points / 72 * PageRenderer::dotsPerInch;
}

// Tabs as spaces to the next stop; where[i] is the place of character i of
// the line in the result (where[size] its end).
QString expandTabs(const QString &line, int tabWidth, std::vector<int> *where)
{
    // A line without tabs is returned as is and where is not touched; paintPage then finds it
    // empty and uses token offsets directly.
    if (!line.contains(u'\t'))
        return line;
    QString out;
    out.reserve(line.size() + 8);
    if (where)
        where->resize(size_t(line.size()) + 1);
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (where)
            (*where)[size_t(i)] = int(out.size());
        if (line[i] == u'\t') {
            // With tabWidth 4 and 6 characters written, 2 spaces lead to column 8; a width of 0 or
            // less gives one space per tab.
            const int stop = tabWidth > 0 ? tabWidth - int(out.size()) % tabWidth : 1;
            out += QString(stop, u' ');
        } else {
            out += line[i];
        }
    }
    if (where)
        (*where)[size_t(line.size())] = int(out.size());
    return out;
}

} // namespace

PageRenderer::PageRenderer(PrintSettings settings, PrintDocument document, QSizeF paperMillimetres,
                           const QPalette &palette, QDateTime now, QLocale locale)
    : m_settings(std::move(settings)), m_document(std::move(document)), m_palette(palette),
      m_now(std::move(now)), m_locale(std::move(locale)),
      m_page(dots(paperMillimetres.width()), dots(paperMillimetres.height())),
      m_font(m_document.font), m_metrics(m_font)
{
    // A font without a point size prints at 10 points.
    const double points = m_document.font.pointSizeF() > 0 ? m_document.font.pointSizeF() : 10;
    // The pixel size is in dots and at least 1; outlines let glyphs scale to the printer's
    // resolution.
    m_font.setPixelSize(std::max(1, int(std::lround(fontPixels(points)))));
    m_font.setStyleStrategy(QFont::ForceOutline);
    m_metrics = QFontMetricsF(m_font);
    m_fixedPitch = QFontInfo(m_font).fixedPitch();
    // The width of 'M' is the cell used for monospaced rows and for the column count.
    m_cell = m_metrics.horizontalAdvance(u'M');
    m_lineHeight = std::max(1.0, m_metrics.lineSpacing());
    m_headerLines = lineHeights(m_settings.header);
    m_footerLines = lineHeights(m_settings.footer);
    // At least one row, even when the body is shorter than a line; page 0 begins at the document's
    // start.
    m_rowsPerPage = std::max(1, int(bodyRect(0).height() / m_lineHeight));
    m_pages.push_back(Position{});
}

int PageRenderer::percentDone() const
{
    const qsizetype n = m_document.lines.size();
    // Progress counts the lines paged so far; an empty document is done. The 64-bit product keeps
    // line * 100 from overflowing.
    return n == 0 ? 100 : int(qint64(m_next.line) * 100 / n);
}

QString PageRenderer::expanded(int line) const
{
    return expandTabs(m_document.lines.at(line), m_document.tabWidth, nullptr);
}

bool PageRenderer::onCells(const QString &text) const
{
    if (!m_fixedPitch)
        return false;
    // One entry per UTF-16 code unit, -1 until that character has been checked, then 1 or 0.
    if (m_cellChars.empty())
        m_cellChars.assign(0x10000, -1);
    for (const QChar c : text) {
        signed char &known = m_cellChars[c.unicode()];
        if (known < 0) {
            // Latin letters every monospaced font draws one cell wide; other
            // characters (quotes, dashes, the euro sign) when this font does,
            // unless shaping may join or stack them.
            const QChar::Script script = c.script();
            const bool simple = !c.isSurrogate() && !c.isMark()
                                && (script == QChar::Script_Common || script == QChar::Script_Latin
                                    || script == QChar::Script_Greek || script == QChar::Script_Cyrillic);
            // Characters below 0x250 always count as one cell; others only when simple and drawn
            // within a thousandth of a cell of 'M'.
            known = c.unicode() < 0x250
                    || (simple && std::abs(m_metrics.horizontalAdvance(c) - m_cell) < m_cell / 1000);
        }
        if (!known)
            return false;
    }
    return true;
}

double PageRenderer::pieceWidth(const QString &text, int from, int to) const
{
    // The piece alone: a row is painted from its own start, and measuring
    // from the line's start would shape a long paragraph again and again.
    return to <= from ? 0 : m_metrics.horizontalAdvance(text.mid(from, to - from));
}

double PageRenderer::numberWidth() const
{
    if (!m_settings.lineNumbers)
        return 0;
    // Room for the widest number plus a space: 1234 lines give the width of "9999 ".
    const int digits = int(QString::number(std::max<qsizetype>(1, m_document.lines.size())).size());
    return m_metrics.horizontalAdvance(QString(digits, u'9') + u' ');
}

std::vector<double> PageRenderer::lineHeights(const HeaderFooter &block) const
{
    // A line is as high as its tallest item's font.
    std::vector<double> heights(size_t(block.lineCount()),
                                QFontMetricsF(fontOf(block.defaultFont)).height());
    std::vector<bool> used(heights.size(), false);
    for (const HeaderFooterItem &item : block.items) {
        if (item.lineNumber < 1)
            continue;
        const size_t i = size_t(item.lineNumber - 1);
        const double h = QFontMetricsF(fontOf(item.font)).height();
        heights[i] = used[i] ? std::max(heights[i], h) : h;
        used[i] = true;
    }
    return heights;
}

double PageRenderer::blockHeight(const std::vector<double> &lines) const
{
    if (lines.empty())
        return 0;
    // The internal margin is added above and below; a block without lines is 0 high, so it gets no
    // frame.
    double total = 2 * dots(m_settings.margins.hfInternalMargin);
    for (double h : lines)
        total += h;
    return total;
}

PageFrames PageRenderer::frames(int index) const
{
    // pageFrames works in millimetres, so sizes go there and the frames come back in dots.
    const PageFrames f = pageFrames(QSizeF(millimetres(m_page.width()), millimetres(m_page.height())),
                                    m_settings.margins, millimetres(blockHeight(m_headerLines)),
                                    millimetres(blockHeight(m_footerLines)), index);
    return PageFrames{dots(f.header), dots(f.footer), dots(f.body)};
}

std::vector<TextRows::Row> PageRenderer::rowsOf(const QString &text) const
{
    // The body of page 0 gives the width for every page; mirroring only swaps the margins, so all
    // bodies share the same width.
    double width = bodyRect(0).width();
    if (!m_settings.lineNumbersInMargin)
        width -= numberWidth();
    const bool cells = onCells(text);
    // The column count is the width divided by the cell, at least 1; the fit test multiplies cells
    // for monospaced text and measures the piece otherwise.
    return TextRows::cut(text, m_settings.wrap, std::max(1, int(width / std::max(1.0, m_cell))),
                         [&](int start, int length) {
                             return cells ? length * m_cell <= width
                                          : pieceWidth(text, start, start + length) <= width;
                         });
}

bool PageRenderer::paginate(int lineBudget)
{
    std::vector<Token> tokens;
    const bool coloured = m_settings.highlight && m_document.highlighter;
    const int n = int(m_document.lines.size());
    // lineBudget counts source lines, so a long paging can be split into calls; each call resumes
    // from m_next.
    while (lineBudget-- > 0 && m_next.line < n) {
        const int rows = int(rowsOf(expanded(m_next.line)).size());
        int remaining = rows - m_next.row;
        while (remaining > 0) {
            // A full page opens the next one at m_next, whose row may lie inside the current line:
            // with 50 rows per page, 48 used and a 5-row line, 2 rows stay and the next page
            // begins at row 2.
            if (m_rowsOnPage == m_rowsPerPage) {
                m_pages.push_back(m_next);
                m_rowsOnPage = 0;
            }
            const int take = std::min(m_rowsPerPage - m_rowsOnPage, remaining);
            m_rowsOnPage += take;
            m_next.row += take;
            remaining -= take;
        }
        // Tokens are not kept; only the state is carried on, so each page records the state in
        // force at the start of its first line.
        if (coloured) {
            tokens.clear();
            m_next.state = m_document.highlighter->tokenizeLine(m_document.lines.at(m_next.line),
                                                                m_next.state, tokens);
        }
        ++m_next.line;
        m_next.row = 0;
    }
    return finished();
}

MacroValues PageRenderer::macros(int index) const
{
    MacroValues v;
    v.pageNumber = index + 1;
    // The count shows only once paging is done.
    v.pageCount = finished() ? QString::number(pageCount()) : QStringLiteral("?");
    v.title = m_document.title;
    v.now = m_now;
    v.locale = m_locale;
    return v;
}

QStringList PageRenderer::blockLines(const HeaderFooter &block, int index) const
{
    QStringList lines;
    const MacroValues v = macros(index);
    // One string per line: its left, centre and right texts in that order, joined by spaces, empty
    // when the line has no text.
    for (int line = 1; line <= block.lineCount(); ++line) {
        QStringList texts;
        for (ItemAlignment a : {ItemAlignment::Left, ItemAlignment::Center, ItemAlignment::Right})
            for (const HeaderFooterItem &item : block.items)
                if (item.lineNumber == line && item.alignment == a && !item.text.isEmpty())
                    texts << expandMacros(item.text, v);
        lines << texts.join(u' ');
    }
    return lines;
}

QStringList PageRenderer::headerLines(int index) const
{
    return blockLines(m_settings.header, index);
}

QStringList PageRenderer::footerLines(int index) const
{
    return blockLines(m_settings.footer, index);
}

QFont PageRenderer::fontOf(const PrintFont &font) const
{
    QFont f(font.family);
    f.setPixelSize(std::max(1, int(std::lround(fontPixels(font.pointSize)))));
    f.setBold(font.style & StyleBold);
    f.setItalic(font.style & StyleItalic);
    f.setUnderline(font.style & StyleUnderline);
    f.setStrikeOut(font.style & StyleStrikeOut);
    f.setStyleStrategy(QFont::ForceOutline);
    return f;
}

QColor PageRenderer::colour(ColourValue value, const QColor &fallback) const
{
    const QColor c = toQColor(value, m_palette);
    return c.isValid() ? c : fallback;
}

void PageRenderer::paintBlock(QPainter &painter, const HeaderFooter &block,
                              const std::vector<double> &heights, const QRectF &frame, bool header,
                              int index) const
{
    const int lines = int(heights.size());
    if (lines == 0)
        return;
    const Margins &m = m_settings.margins;
    QPen pen(colour(block.lineColor, Qt::black));
    // Frame lines are 0.2 mm wide; the shading is filled before the box and rule so they are drawn
    // over it.
    pen.setWidthF(dots(0.2));
    if (block.frameTypes & FrameShaded)
        painter.fillRect(frame, colour(block.shadedColor, Qt::lightGray));
    painter.setPen(pen);
    if (block.frameTypes & FrameBox)
        painter.drawRect(frame);
    if (block.frameTypes & FrameLine) {
        // The rule goes under a header and over a footer, on the side facing the text.
        const double y = header ? frame.bottom() : frame.top();
        painter.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
    }

    const MacroValues v = macros(index);
    // On odd indexes with mirroring on, left and right items trade sides; centred ones stay.
    const bool swap = block.mirrorPosition && index % 2 == 1;
    const QRectF textArea = frame.adjusted(dots(m.leftHFTextIndent), 0, -dots(m.rightHFTextIndent), 0);
    // Rows start below the internal margin and each item is aligned to the bottom of its own line
    // height.
    double y = frame.top() + dots(m.hfInternalMargin);
    for (int line = 1; line <= lines; ++line) {
        const QRectF row(textArea.left(), y, textArea.width(), heights[size_t(line - 1)]);
        for (const HeaderFooterItem &item : block.items) {
            if (item.lineNumber != line || item.text.isEmpty())
                continue;
            ItemAlignment a = item.alignment;
            if (swap && a != ItemAlignment::Center)
                a = a == ItemAlignment::Left ? ItemAlignment::Right : ItemAlignment::Left;
            const Qt::Alignment flags = Qt::AlignBottom
                                        | (a == ItemAlignment::Left     ? Qt::AlignLeft
                                           : a == ItemAlignment::Center ? Qt::AlignHCenter
                                                                        : Qt::AlignRight);
            painter.setFont(fontOf(item.font));
            // With colours off every item prints black.
            painter.setPen(m_settings.colors ? colour(item.font.colour, Qt::black) : QColor(Qt::black));
            painter.drawText(row, int(flags) | Qt::TextSingleLine, expandMacros(item.text, v));
        }
        y += heights[size_t(line - 1)];
    }
}

void PageRenderer::paintPage(QPainter &painter, int index) const
{
    // Pages not yet paged are not painted.
    if (index < 0 || index >= pageCount())
        return;
    painter.save();
    const PageFrames f = frames(index);
    const QRectF body = f.body;
    const QColor paper = colour(m_settings.color, Qt::white);
    // White paper is left unpainted; only the body is filled.
    if (paper != Qt::white)
        painter.fillRect(body, paper);
    paintBlock(painter, m_settings.header, m_headerLines, f.header, true, index);
    paintBlock(painter, m_settings.footer, m_footerLines, f.footer, false, index);

    const double numbers = numberWidth();
    const double textLeft = body.left() + (m_settings.lineNumbersInMargin ? 0 : numbers);
    const bool coloured = m_settings.highlight && m_document.highlighter;
    const int n = int(m_document.lines.size());
    Position p = m_pages[size_t(index)];
    int rowsLeft = m_rowsPerPage;
    double y = body.top();
    std::vector<Token> tokens;
    std::vector<int> where;
    QFont styled = m_font;
    // The clip spans the whole width, so numbers printed in the margin show, but only the body's
    // height, so rows never run into the header or footer.
    painter.setClipRect(QRectF(0, body.top(), m_page.width(), body.height()));
    while (rowsLeft > 0 && p.line < n) {
        const QString &original = m_document.lines.at(p.line);
        where.clear();
        const QString text = expandTabs(original, m_document.tabWidth, &where);
        tokens.clear();
        // The line is tokenized from its start even when the page begins at a later row; without
        // highlighting one plain token covers it all.
        if (coloured)
            p.state = m_document.highlighter->tokenizeLine(original, p.state, tokens);
        else
            tokens.push_back(Token{0, int(original.size()), -1});
        const std::vector<TextRows::Row> rows = rowsOf(text);
        for (int r = p.row; r < int(rows.size()) && rowsLeft > 0; ++r, --rowsLeft) {
            const TextRows::Row row = rows[size_t(r)];
            const double baseline = y + m_metrics.ascent();
            if (r == 0 && m_settings.lineNumbers) {
                painter.setFont(m_font);
                painter.setPen(Qt::black);
                const QString number = QString::number(p.line + 1) + u' ';
                painter.drawText(QPointF(textLeft - m_metrics.horizontalAdvance(number), baseline), number);
            }
            for (const Token &t : tokens) {
                // where maps token offsets in the original line onto the expanded text; it is
                // empty when the line had no tabs.
                const int start = where.empty() ? t.start : where[size_t(t.start)];
                const int end = where.empty() ? t.end() : where[size_t(t.end())];
                const int from = std::max(start, row.start);
                const int to = std::min(end, row.start + row.length);
                if (from >= to)
                    continue;
                const QStringView piece = QStringView(text).mid(from, to - from);
                // x is measured from the row's own start, so wrapped rows begin at textLeft.
                const double x = textLeft + pieceWidth(text, row.start, from);
                QColor ink = Qt::black;
                if (t.attribute >= 0) {
                    const Attribute &a = m_document.highlighter->attribute(t.attribute);
                    // styled is reused for each token, so all four styles are set every time.
                    styled.setBold(a.style & StyleBold);
                    styled.setItalic(a.style & StyleItalic);
                    styled.setUnderline(a.style & StyleUnderline);
                    styled.setStrikeOut(a.style & StyleStrikeOut);
                    if (m_settings.colors) {
                        ink = colour(a.foreground, Qt::black);
                        // A valid background is filled under the piece before its text is drawn.
                        const QColor back = toQColor(a.background, m_palette);
                        if (back.isValid())
                            painter.fillRect(QRectF(x, y, pieceWidth(text, from, to), m_lineHeight),
                                             back);
                    }
                    painter.setFont(styled);
                } else {
                    painter.setFont(m_font);
                }
                painter.setPen(ink);
                painter.drawText(QPointF(x, baseline), piece.toString());
            }
            y += m_lineHeight;
        }
        ++p.line;
        p.row = 0;
    }
    painter.restore();
}

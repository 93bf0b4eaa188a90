#pragma once

#include "print/HeaderFooterText.h"
#include "print/PageFrames.h"
#include "print/PrintSettings.h"
#include "print/TextRows.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPalette>
#include <QSizeF>
#include <QStringList>

#include <vector>

class QPainter;
class TokenSource;

// What printing takes from the document: its text, the highlighter it shows,
// its font and tab width, and the title that stands for $TITLE$.
struct PrintDocument {
    QStringList lines;
    const TokenSource *highlighter = nullptr; // none: plain text
    QFont font;
    int tabWidth = 8;
    QString title;
};

// Lays the document out on pages and paints any one of them. Layout runs in
// pieces (paginate()), so that a big text shows its first page at once and
// the window stays alive while the rest is counted.
//
// Everything is measured in dots of 1/1200 inch; a painter given to
// paintPage() must map those to its device (see dotsPerInch).
class PageRenderer {
public:
    static constexpr double dotsPerInch = 1200;

    PageRenderer(PrintSettings settings, PrintDocument document, QSizeF paperMillimetres,
                 const QPalette &palette, QDateTime now = QDateTime::currentDateTime(),
                 QLocale locale = QLocale::system());

    // Lays out up to lineBudget more lines; true when the whole text is laid out.
    bool paginate(int lineBudget);
    bool finished() const { return m_next.line >= m_document.lines.size(); }
    // Pages laid out so far (all of them once finished()).
    int pageCount() const { return int(m_pages.size()); }
    // How far layout has come, 0..100.
    int percentDone() const;

    QSizeF pageSizeDots() const { return m_page; }
    const QString &title() const { return m_document.title; }
    // Paints page index (from 0), laid out already, in dots from the paper's corner.
    void paintPage(QPainter &painter, int index) const;

    // The header's or footer's texts of a page, line by line, macros expanded
    // (what the page shows there).
    QStringList headerLines(int index) const;
    QStringList footerLines(int index) const;

private:
    struct Position {
        int line = 0;  // document line
        int row = 0;   // wrapped row within it
        int state = 0; // the highlighter's state at the start of the line
    };

    // A line with its tabs turned into spaces, and its rows.
    QString expanded(int line) const;
    std::vector<TextRows::Row> rowsOf(const QString &text) const;
    // The lines' heights of a header or footer, and the block's full height
    // with its internal margins (0 for a block without lines).
    std::vector<double> lineHeights(const HeaderFooter &block) const;
    double blockHeight(const std::vector<double> &lines) const;
    // The header's, footer's and text's rectangles of a page, in dots.
    PageFrames frames(int index) const;
    QRectF bodyRect(int index) const { return frames(index).body; }
    double numberWidth() const;
    // Whether every character of text is one cell of a monospaced font, so
    // that rows are counted in cells instead of measured.
    bool onCells(const QString &text) const;
    // The width of text's characters from `from` up to `to`, printed alone.
    double pieceWidth(const QString &text, int from, int to) const;
    MacroValues macros(int index) const;
    QStringList blockLines(const HeaderFooter &block, int index) const;
    void paintBlock(QPainter &painter, const HeaderFooter &block, const std::vector<double> &heights,
                    const QRectF &frame, bool header, int index) const;
    QFont fontOf(const PrintFont &font) const;
    QColor colour(ColourValue value, const QColor &fallback) const;

    PrintSettings m_settings;
    PrintDocument m_document;
    QPalette m_palette;
    QDateTime m_now;
    QLocale m_locale;
    QSizeF m_page;
    QFont m_font;
    QFontMetricsF m_metrics;
    bool m_fixedPitch = false; // every narrow character one cell wide
    double m_cell = 0;
    mutable std::vector<signed char> m_cellChars; // per UTF-16 unit: one cell (1), not (0), unknown (-1)
    std::vector<double> m_headerLines; // heights, in dots
    std::vector<double> m_footerLines;
    double m_lineHeight;
    int m_rowsPerPage;
    std::vector<Position> m_pages;
    Position m_next;
    int m_rowsOnPage = 0;
};

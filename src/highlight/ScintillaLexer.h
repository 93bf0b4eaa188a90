#pragma once

#include "highlight/TokenSource.h"
#include "highlight/Utf8Line.h"

#include <Qsci/qscilexercustom.h>

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QTimer>

#include <bitset>
#include <vector>

class QsciScintilla;

// Puts a TokenSource (a language's Highlighter or a MultiHighlighter) into a
// QsciScintilla: attribute i is drawn in style styleOfAttribute(i) and line
// breaks in STYLE_DEFAULT. One lexer per editor; many lexers may share one
// source, and a change of the source's attributes shows in all of them.
//
// Styling is lazy: only what Scintilla asks for (what is shown) is
// tokenized. Each line's end state is kept with the line (SCI_SETLINESTATE);
// after an edit, tokenizing starts again at the changed line and stops as
// soon as a line past the change ends in the state it ended in before, since
// every line after it that was styled already is still right.
//
// Nothing is coloured in the background while the user only reads the top of
// a text. When the view lands far below the styled part (Ctrl+End in a big
// text), the lines shown are styled at once from a few lines above them,
// starting in state 0 (a "provisional" stretch, right unless a construct
// spanning many lines reaches into it), and the text between is then styled
// in idle slices; when that reaches the provisional stretch, the stretch is
// styled again where its states differ.
//
// The editor's own font and colours (for attributes without a colour) are
// set on the lexer with setFont(font), setColor(colour) and setPaper(colour).
// Strike-out has no Scintilla style; it is drawn with indicator
// kStrikeOutIndicator in the attribute's colour.
class ScintillaLexer : public QsciLexerCustom {
    Q_OBJECT
public:
    static constexpr int kStrikeOutIndicator = 31;

    explicit ScintillaLexer(const TokenSource &source, QObject *parent = nullptr);
    ~ScintillaLexer() override;

    const TokenSource &source() const { return m_source; }

    // Scintilla keeps styles 32 to 39 for itself; attributes skip them.
    static int styleOfAttribute(int attribute);
    static int attributeOfStyle(int style); // -1 when no attribute has it
    static constexpr int kMaxAttributes = 248;

    // The number of lines tokenized since the count was last reset.
    qint64 tokenizedLines() const { return m_tokenizedLines; }
    void resetTokenizedLines() { m_tokenizedLines = 0; }
    // Forgets every line state, so that all lines get tokenized again as
    // they are shown.
    void restyleAll();

    const char *language() const override;
    QString description(int style) const override;
    void styleText(int start, int end) override;
    // Whether lines are styled provisionally and wait for the idle slices.
    bool catchingUp() const;
    void setEditor(QsciScintilla *editor) override;

    QColor color(int style) const override;
    QColor paper(int style) const override;
    QFont font(int style) const override;
    bool eolFill(int style) const override;
    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    QFont defaultFont(int style) const override;

public slots:
    // The editor's font and colours; the style argument is ignored, since the
    // attributes say how each style differs from them.
    void setColor(const QColor &colour, int style = -1) override;
    void setPaper(const QColor &colour, int style = -1) override;
    void setFont(const QFont &font, int style = -1) override;

private:
    class StyleWriter;

    void sourceChanged(TokenSource::Change change);
    void textModified(int position, int modificationType, int linesAdded);
    void refreshStyles();
    using AttributeSet = std::bitset<256>;
    AttributeSet struckOutAttributes() const;
    int nextChangedLine(int line) const;
    void styleLines(long start, long end);
    bool styleNearView(long start, long end);
    bool startsInStateZero(int line, long start, long end);
    void forgetProvisionalBefore(int line);
    void catchUp();
    int styleOneLine(StyleWriter &writer, const char *&p, const char *limit, int state,
                     const AttributeSet &struckOut);
    long send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
    const char *rangePointer(long start, long length);

    const TokenSource &m_source;
    TokenSource::Subscription m_subscription;
    QByteArray m_language;
    QColor m_textColour;
    QColor m_paperColour;
    QFont m_font;

    // Lines [0, m_validLines) hold styles and end states that are right,
    // except the changed lines [m_dirtyFirst, m_dirtyLast].
    int m_validLines = 0;
    int m_dirtyFirst = -1;
    int m_dirtyLast = -1;
    bool m_lazyAttach = false;
    bool m_strikeOutUsed = false; // once used, styling clears the indicator first
    AttributeSet m_struckOut;     // the attributes drawn struck out
    qint64 m_tokenizedLines = 0;
    // Lines [m_provisionalFirst, m_provisionalEnd) are styled from a guessed
    // start state; -1 when there are none.
    int m_provisionalFirst = -1;
    int m_provisionalEnd = -1;
    QTimer *m_catchUp = nullptr;

    Utf8Line m_line;
    std::vector<Token> m_tokens;
    QByteArray m_textCopy; // where the buffer cannot be read in place
};

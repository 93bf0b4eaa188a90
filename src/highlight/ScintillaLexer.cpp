#include "highlight/ScintillaLexer.h"

#include "highlight/ColourMapping.h"
#include "highlight/Highlighter.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <cstring>

namespace {

constexpr int kFirstReservedStyle = QsciScintillaBase::STYLE_DEFAULT;
constexpr int kReservedStyles = QsciScintillaBase::STYLE_LASTPREDEFINED - QsciScintillaBase::STYLE_DEFAULT + 1;
constexpr size_t kFlushBytes = 1 << 18;
// Unstyled text above the lines shown up to which they are styled in order;
// further down they are styled provisionally (tokenizing 1 MB takes about
// 40 ms).
constexpr long kNearBytes = 1 << 20;
// A provisional stretch starts this many lines (at most this many bytes)
// above the first line shown, so that constructs of a few lines come right.
constexpr int kLeadLines = 100;
constexpr long kLeadBytes = 1 << 17;
// The idle slices that style the text above a provisional stretch.
constexpr int kCatchUpMilliseconds = 15;
constexpr int kCatchUpLines = 500;

long scintillaColour(const QColor &colour)
{
    return colour.red() | colour.green() << 8 | colour.blue() << 16;
}

// The bytes of a line break at p: CR LF, CR or LF, as Scintilla counts lines.
int lineBreakLength(const char *p, const char *limit)
{
    if (p >= limit)
        return 0;
    if (*p == '\r')
        return p + 1 < limit && p[1] == '\n' ? 2 : 1;
    return *p == '\n' ? 1 : 0;
}

const char *findLineBreak(const char *p, const char *limit)
{
    while (p < limit && *p != '\n' && *p != '\r')
        ++p;
    return p;
}

} // namespace

// Gathers the style bytes of consecutive lines and hands them to Scintilla
// in large pieces; draws the strike-out indicator over the same range.
class ScintillaLexer::StyleWriter {
public:
    StyleWriter(ScintillaLexer &lexer, long position)
        : m_lexer(lexer)
    {
        restart(position);
    }
    ~StyleWriter() { flush(); }

    void restart(long position)
    {
        flush();
        m_start = position;
        m_lexer.send(QsciScintillaBase::SCI_STARTSTYLING, static_cast<unsigned long>(position));
    }

    void addLine(const Utf8Line &line, const std::vector<Token> &tokens, int lineBreakBytes,
                 const AttributeSet &struckOut)
    {
        const size_t lineStart = m_styles.size();
        m_styles.resize(lineStart + static_cast<size_t>(line.byteLength() + lineBreakBytes));
        char *styles = m_styles.data() + lineStart;
        const bool anyStruckOut = struckOut.any();
        for (const Token &token : tokens) {
            const int from = line.byteOffset(token.start);
            const int to = line.byteOffset(token.end());
            std::memset(styles + from, styleOfAttribute(token.attribute), static_cast<size_t>(to - from));
            if (anyStruckOut && struckOut.test(static_cast<size_t>(styleOfAttribute(token.attribute))))
                m_strikeRuns.push_back({m_start + static_cast<long>(lineStart) + from, to - from, token.attribute});
        }
        std::memset(styles + line.byteLength(), kFirstReservedStyle, static_cast<size_t>(lineBreakBytes));
        if (m_styles.size() >= kFlushBytes)
            flush();
    }

    void flush()
    {
        if (m_styles.empty())
            return;
        m_lexer.editor()->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, m_styles.size(),
                                        static_cast<void *>(m_styles.data()));
        if (m_lexer.m_strikeOutUsed)
            drawStrikeOut();
        m_start += static_cast<long>(m_styles.size());
        m_styles.clear();
        m_strikeRuns.clear();
    }

private:
    struct Run {
        long start;
        int length;
        int attribute;
    };

    void drawStrikeOut()
    {
        m_lexer.send(QsciScintillaBase::SCI_SETINDICATORCURRENT, kStrikeOutIndicator);
        m_lexer.send(QsciScintillaBase::SCI_INDICATORCLEARRANGE, static_cast<unsigned long>(m_start),
                     static_cast<long>(m_styles.size()));
        for (const Run &run : m_strikeRuns) {
            const QColor colour = m_lexer.color(styleOfAttribute(run.attribute));
            m_lexer.send(QsciScintillaBase::SCI_SETINDICATORVALUE,
                         static_cast<unsigned long>(QsciScintillaBase::SC_INDICVALUEBIT | scintillaColour(colour)));
            m_lexer.send(QsciScintillaBase::SCI_INDICATORFILLRANGE, static_cast<unsigned long>(run.start), run.length);
        }
    }

    ScintillaLexer &m_lexer;
    long m_start = 0;
    std::vector<char> m_styles;
    std::vector<Run> m_strikeRuns;
};

ScintillaLexer::ScintillaLexer(const TokenSource &source, QObject *parent)
    : QsciLexerCustom(parent)
    , m_source(source)
    , m_textColour(QsciLexer::defaultColor())
    , m_paperColour(QsciLexer::defaultPaper())
    , m_font(QsciLexer::defaultFont())
{
    const auto *highlighter = dynamic_cast<const Highlighter *>(&source);
    m_language = highlighter ? highlighter->languageName().toUtf8() : QByteArray("MultiHighlighter");
    m_struckOut = struckOutAttributes();
    m_subscription = source.subscribe([this](TokenSource::Change change) { sourceChanged(change); });
    m_catchUp = new QTimer(this);
    m_catchUp->setInterval(0);
    connect(m_catchUp, &QTimer::timeout, this, &ScintillaLexer::catchUp);
}

ScintillaLexer::~ScintillaLexer() = default;

int ScintillaLexer::styleOfAttribute(int attribute)
{
    if (attribute < 0 || attribute >= kMaxAttributes)
        return kFirstReservedStyle;
    return attribute < kFirstReservedStyle ? attribute : attribute + kReservedStyles;
}

int ScintillaLexer::attributeOfStyle(int style)
{
    if (style < 0 || style > QsciScintillaBase::STYLE_MAX)
        return -1;
    if (style < kFirstReservedStyle)
        return style;
    return style < kFirstReservedStyle + kReservedStyles ? -1 : style - kReservedStyles;
}

const char *ScintillaLexer::language() const
{
    return m_language.constData();
}

QString ScintillaLexer::description(int style) const
{
    const int attribute = attributeOfStyle(style);
    if (attribute < 0 || attribute >= m_source.attributeCount())
        return QString();
    const QString &name = m_source.attribute(attribute).storageName;
    return name.isEmpty() ? QStringLiteral("Attribute %1").arg(attribute) : name;
}

QColor ScintillaLexer::color(int style) const
{
    const int attribute = attributeOfStyle(style);
    if (attribute < 0 || attribute >= m_source.attributeCount())
        return m_textColour;
    const ColourValue value = m_source.attribute(attribute).foreground;
    const QColor colour = toQColor(value, editor() ? editor()->palette() : QApplication::palette());
    return colour.isValid() ? colour : m_textColour;
}

QColor ScintillaLexer::paper(int style) const
{
    const int attribute = attributeOfStyle(style);
    if (attribute < 0 || attribute >= m_source.attributeCount())
        return m_paperColour;
    const ColourValue value = m_source.attribute(attribute).background;
    const QColor colour = toQColor(value, editor() ? editor()->palette() : QApplication::palette());
    return colour.isValid() ? colour : m_paperColour;
}

QFont ScintillaLexer::font(int style) const
{
    QFont result = m_font;
    const int attribute = attributeOfStyle(style);
    if (attribute < 0 || attribute >= m_source.attributeCount())
        return result;
    const int bits = m_source.attribute(attribute).style;
    result.setBold(bits & StyleBold);
    result.setItalic(bits & StyleItalic);
    result.setUnderline(bits & StyleUnderline);
    result.setStrikeOut(bits & StyleStrikeOut);
    return result;
}

bool ScintillaLexer::eolFill(int) const
{
    return false;
}

QColor ScintillaLexer::defaultColor(int style) const
{
    return color(style);
}

QColor ScintillaLexer::defaultPaper(int style) const
{
    return paper(style);
}

QFont ScintillaLexer::defaultFont(int style) const
{
    return font(style);
}

void ScintillaLexer::setColor(const QColor &colour, int)
{
    m_textColour = colour;
    refreshStyles();
}

void ScintillaLexer::setPaper(const QColor &colour, int)
{
    m_paperColour = colour;
    refreshStyles();
}

void ScintillaLexer::setFont(const QFont &font, int)
{
    m_font = font;
    refreshStyles();
}

void ScintillaLexer::setEditor(QsciScintilla *editor)
{
    if (QsciScintilla *old = this->editor())
        disconnect(old, &QsciScintillaBase::SCN_MODIFIED, this, nullptr);
    QsciLexerCustom::setEditor(editor);
    m_validLines = 0;
    m_dirtyFirst = m_dirtyLast = -1;
    forgetProvisionalBefore(std::numeric_limits<int>::max());
    if (!editor)
        return;
    // What is not shown is styled when it is reached, not in idle time.
    send(QsciScintillaBase::SCI_SETIDLESTYLING, QsciScintillaBase::SC_IDLESTYLING_NONE);
    connect(editor, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int, int linesAdded, int, int, int, int, int) {
                textModified(position, type, linesAdded);
            });
    send(QsciScintillaBase::SCI_INDICSETSTYLE, kStrikeOutIndicator, QsciScintillaBase::INDIC_STRIKE);
    // SC_INDICFLAG_VALUEFORE (spelled VALUEBEFORE in QScintilla's header):
    // each run of the indicator takes its colour from its value.
    send(QsciScintillaBase::SCI_INDICSETFLAGS, kStrikeOutIndicator, QsciScintillaBase::SC_INDICFLAG_VALUEBEFORE);
    // Attaching to an editor that holds text is followed at once by a request
    // to style all of it; what is shown gets styled when it is painted.
    m_lazyAttach = send(QsciScintillaBase::SCI_GETLENGTH) > 0;
    if (m_lazyAttach)
        QMetaObject::invokeMethod(this, [this] { m_lazyAttach = false; }, Qt::QueuedConnection);
}

void ScintillaLexer::restyleAll()
{
    m_validLines = 0;
    m_dirtyFirst = m_dirtyLast = -1;
    forgetProvisionalBefore(std::numeric_limits<int>::max());
    if (!editor())
        return;
    send(QsciScintillaBase::SCI_STARTSTYLING, 0);
    editor()->viewport()->update();
}

void ScintillaLexer::sourceChanged(TokenSource::Change change)
{
    refreshStyles();
    // Strike-out lies in the text as an indicator, drawn while styling.
    const AttributeSet struckOut = struckOutAttributes();
    if (change == TokenSource::Change::Tokens || struckOut.any() || struckOut != m_struckOut)
        restyleAll();
    m_struckOut = struckOut;
}

void ScintillaLexer::refreshStyles()
{
    if (!editor())
        return;
    auto refresh = [this](int style) {
        emit colorChanged(color(style), style);
        emit paperChanged(paper(style), style);
        emit fontChanged(font(style), style);
    };
    refresh(QsciScintillaBase::STYLE_DEFAULT);
    const int count = std::min(m_source.attributeCount(), kMaxAttributes);
    for (int attribute = 0; attribute < count; ++attribute)
        refresh(styleOfAttribute(attribute));
}

// By style number, which stays below 256.
ScintillaLexer::AttributeSet ScintillaLexer::struckOutAttributes() const
{
    AttributeSet result;
    const int count = std::min(m_source.attributeCount(), kMaxAttributes);
    for (int attribute = 0; attribute < count; ++attribute) {
        if (m_source.attribute(attribute).style & StyleStrikeOut)
            result.set(static_cast<size_t>(styleOfAttribute(attribute)));
    }
    return result;
}

void ScintillaLexer::textModified(int position, int modificationType, int linesAdded)
{
    if (!(modificationType & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT)))
        return;
    const int line = static_cast<int>(send(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    const int lastChanged = line + std::max(linesAdded, 0);
    if (m_dirtyFirst < 0) {
        m_dirtyFirst = line;
        m_dirtyLast = lastChanged;
    } else {
        // Changed lines after this edit moved with it.
        if (m_dirtyLast > line)
            m_dirtyLast = std::max(line, m_dirtyLast + linesAdded);
        m_dirtyFirst = std::min(m_dirtyFirst, line);
        m_dirtyLast = std::max(m_dirtyLast, lastChanged);
    }
    if (line < m_validLines)
        m_validLines = std::max(line + 1, m_validLines + linesAdded);

    if (m_provisionalFirst < 0)
        return;
    if (line >= m_provisionalEnd)
        return;
    if (line < m_provisionalFirst) {
        // Lines taken away up to or into the stretch: it is styled anew when shown.
        if (line - linesAdded >= m_provisionalFirst) {
            forgetProvisionalBefore(std::numeric_limits<int>::max());
            return;
        }
        m_provisionalFirst += linesAdded;
        m_provisionalEnd += linesAdded;
        // What was typed above may reach the stretch now: the text above is
        // styled after all.
        if (!m_source.linesStandAlone())
            m_catchUp->start();
        return;
    }
    // The changed line and those after it are styled again when shown.
    m_provisionalEnd = line;
    if (m_provisionalEnd <= m_provisionalFirst)
        forgetProvisionalBefore(std::numeric_limits<int>::max());
}

// Lines before `line` are no longer provisional (all of them with INT_MAX).
void ScintillaLexer::forgetProvisionalBefore(int line)
{
    if (m_provisionalFirst < 0)
        return;
    m_provisionalFirst = std::max(m_provisionalFirst, line);
    if (m_provisionalFirst >= m_provisionalEnd) {
        m_provisionalFirst = m_provisionalEnd = -1;
        m_catchUp->stop();
    }
}

// The first line from `line` on that is changed or was never styled.
int ScintillaLexer::nextChangedLine(int line) const
{
    if (line >= m_validLines)
        return line;
    if (m_dirtyFirst < 0)
        return m_validLines;
    if (line < m_dirtyFirst)
        return std::min(m_dirtyFirst, m_validLines);
    return line;
}

long ScintillaLexer::send(unsigned int message, unsigned long wParam, long lParam) const
{
    return editor()->SendScintilla(message, wParam, lParam);
}

const char *ScintillaLexer::rangePointer(long start, long length)
{
    if constexpr (sizeof(long) >= sizeof(void *)) {
        // Moves the buffer's gap only when it lies inside the range.
        return reinterpret_cast<const char *>(
            send(QsciScintillaBase::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), length));
    } else {
        m_textCopy.resize(length + 1);
        editor()->SendScintilla(QsciScintillaBase::SCI_GETTEXTRANGE, start, start + length, m_textCopy.data());
        return m_textCopy.constData();
    }
}

int ScintillaLexer::styleOneLine(StyleWriter &writer, const char *&p, const char *limit, int state,
                                 const AttributeSet &struckOut)
{
    const char *contentEnd = findLineBreak(p, limit);
    const int breakBytes = lineBreakLength(contentEnd, limit);
    m_line.decode(p, static_cast<int>(contentEnd - p));
    m_tokens.clear();
    const int endState = m_source.tokenizeLine(m_line.text(), state, m_tokens);
    ++m_tokenizedLines;
    writer.addLine(m_line, m_tokens, breakBytes, struckOut);
    p = contentEnd + breakBytes;
    return endState;
}

void ScintillaLexer::styleText(int start, int end)
{
    if (!editor())
        return;
    const long length = send(QsciScintillaBase::SCI_GETLENGTH);
    if (m_lazyAttach) {
        m_lazyAttach = false;
        if (start == 0 && end >= length)
            return;
    }
    end = static_cast<int>(std::min<long>(end, length));
    if (end <= start)
        return;
    if (styleNearView(start, end))
        return;
    styleLines(start, end);
}

// A request that ends among the lines shown while much unstyled text lies
// above them: the lines shown are styled provisionally, and Scintilla's mark
// of the styled text stays at `start`, so that it asks again for what lies
// between when that is shown.
bool ScintillaLexer::styleNearView(long start, long end)
{
    const long length = send(QsciScintillaBase::SCI_GETLENGTH);
    const int lineCount = static_cast<int>(send(QsciScintillaBase::SCI_GETLINECOUNT));
    const int lastLine = end >= length
        ? lineCount - 1
        : static_cast<int>(send(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(end - 1)));
    const long topVisible = send(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    const int firstShown = static_cast<int>(send(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE, static_cast<unsigned long>(topVisible)));
    const int lastShown = static_cast<int>(send(QsciScintillaBase::SCI_DOCLINEFROMVISIBLE,
        static_cast<unsigned long>(topVisible + send(QsciScintillaBase::SCI_LINESONSCREEN) + 1)));
    if (lastLine < firstShown || lastLine > lastShown)
        return false;
    auto lineStart = [&](int index) {
        return index >= lineCount ? length : send(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(index));
    };
    const int startLine = static_cast<int>(send(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start)));
    const int resume = nextChangedLine(startLine);
    if (firstShown <= resume || lineStart(firstShown) - lineStart(resume) <= kNearBytes)
        return false;

    int from;
    int state = 0;
    // Whether the text above has to be styled to know the stretch is right.
    bool catchUpNeeded = true;
    if (m_provisionalFirst >= 0 && m_provisionalFirst <= firstShown && firstShown <= m_provisionalEnd) {
        if (lastLine < m_provisionalEnd)
            return true; // shown as it was styled
        from = m_provisionalEnd;
        state = static_cast<int>(send(QsciScintillaBase::SCI_GETLINESTATE, static_cast<unsigned long>(from - 1)));
        catchUpNeeded = m_catchUp->isActive();
    } else {
        const long leadLimit = lineStart(firstShown) - kLeadBytes;
        from = std::max(resume + 1, firstShown - kLeadLines);
        while (from < firstShown && lineStart(from) < leadLimit)
            ++from;
        m_provisionalFirst = from;
        catchUpNeeded = !startsInStateZero(resume, lineStart(resume), lineStart(from));
    }

    const long position = lineStart(from);
    const long rangeEnd = lineStart(lastLine + 1);
    const char *p = rangePointer(position, rangeEnd - position);
    const char *const limit = p + (rangeEnd - position);
    const AttributeSet struckOut = struckOutAttributes();
    m_strikeOutUsed = m_strikeOutUsed || struckOut.any();
    {
        StyleWriter writer(*this, position);
        for (int line = from; line <= lastLine; ++line) {
            state = styleOneLine(writer, p, limit, state, struckOut);
            send(QsciScintillaBase::SCI_SETLINESTATE, static_cast<unsigned long>(line), state);
        }
    }
    m_provisionalEnd = lastLine + 1;
    send(QsciScintillaBase::SCI_STARTSTYLING, static_cast<unsigned long>(start));
    // Where nothing above reaches the lines shown, they are right as they
    // are: the text above waits until it is shown.
    if (catchUpNeeded)
        m_catchUp->start();
    return true;
}

// Whether the unstyled text [start, end), from the start of `line`, leaves
// the line after it in state 0: no line of the text ever leaves another
// state, or none of this text can (plain text without a block's marker).
bool ScintillaLexer::startsInStateZero(int line, long start, long end)
{
    if (m_source.linesStandAlone())
        return true;
    const long stateBefore =
        line > 0 ? send(QsciScintillaBase::SCI_GETLINESTATE, static_cast<unsigned long>(line - 1)) : 0;
    return stateBefore == 0 && end > start && m_source.linesStandAloneIn(QByteArrayView(rangePointer(start, end - start), end - start));
}

bool ScintillaLexer::catchingUp() const
{
    return m_catchUp->isActive();
}

// Styles the text above the provisional stretch a slice at a time, in order,
// until it reaches the stretch.
void ScintillaLexer::catchUp()
{
    if (!editor() || m_provisionalFirst < 0) {
        m_catchUp->stop();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    while (m_provisionalFirst >= 0 && clock.elapsed() < kCatchUpMilliseconds) {
        const long endStyled = send(QsciScintillaBase::SCI_GETENDSTYLED);
        const int line = static_cast<int>(send(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(endStyled)));
        const int upTo = std::min(nextChangedLine(line) + kCatchUpLines, m_provisionalEnd);
        if (upTo <= line) {
            forgetProvisionalBefore(std::numeric_limits<int>::max());
            break;
        }
        styleLines(send(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)),
                   send(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(upTo)));
    }
}

// Styles [start, end) in order from the state of the line before start.
void ScintillaLexer::styleLines(long start, long end)
{
    const long length = send(QsciScintillaBase::SCI_GETLENGTH);
    end = std::min(end, length);
    if (end <= start)
        return;
    const int lineCount = static_cast<int>(send(QsciScintillaBase::SCI_GETLINECOUNT));
    int line = static_cast<int>(send(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start)));
    // Whole lines; at the end of the text, the empty line after a final line
    // break too, so that it gets its state.
    const int lastLine = end >= length
        ? lineCount - 1
        : static_cast<int>(send(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(end - 1)));
    m_dirtyLast = std::min(m_dirtyLast, lineCount - 1);
    auto lineStart = [&](int index) {
        return index >= lineCount ? length : send(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(index));
    };
    long position = lineStart(line);
    const long rangeEnd = lineStart(lastLine + 1);
    const char *const text = rangePointer(position, rangeEnd - position);
    const char *const limit = text + (rangeEnd - position);
    const char *p = text;

    const AttributeSet struckOut = struckOutAttributes();
    m_strikeOutUsed = m_strikeOutUsed || struckOut.any();
    int state = line > 0 ? static_cast<int>(send(QsciScintillaBase::SCI_GETLINESTATE, static_cast<unsigned long>(line - 1))) : 0;
    StyleWriter writer(*this, position);
    bool stateChanged = false; // the line before ended otherwise than last time
    while (line <= lastLine) {
        // Lines styled already that did not change and start as before are
        // still right: skip to the next line that changed.
        const int resume = stateChanged ? line : nextChangedLine(line);
        if (resume > line) {
            const long resumeAt = lineStart(resume);
            writer.restart(resumeAt);
            if (resume > lastLine)
                break;
            line = resume;
            p = text + (resumeAt - position);
            state = static_cast<int>(send(QsciScintillaBase::SCI_GETLINESTATE, static_cast<unsigned long>(line - 1)));
        }

        // A provisional line's old state was guessed: compare with it all the same,
        // since a stretch styled from the right state ends where it did.
        const int endState = styleOneLine(writer, p, limit, state, struckOut);
        const int oldState = static_cast<int>(send(QsciScintillaBase::SCI_GETLINESTATE, static_cast<unsigned long>(line)));
        if (oldState != endState)
            send(QsciScintillaBase::SCI_SETLINESTATE, static_cast<unsigned long>(line), endState);
        stateChanged = oldState != endState;
        state = endState;
        ++line;
        if (m_dirtyFirst >= 0 && line > m_dirtyLast)
            m_dirtyFirst = m_dirtyLast = -1;
    }
    m_validLines = std::max(m_validLines, line);
    forgetProvisionalBefore(m_validLines);
}

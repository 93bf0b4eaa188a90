/*
 * Turns a token source's attributes into export looks and walks the lines as runs of alike-marked
 * text for the writers. The looks vector is indexed by token attribute in forEachRun, as are the
 * marks in writeRuns, so it must line up with the source's attributes. forEachRun tokenizes each
 * line and sorts each token into plain, blank or marked; RunJoiner merges neighbours of equal
 * attribute and hands each finished run to the caller's callback.
 */
#include "export/ExportJob.h"

#include "highlight/TokenSource.h"

std::vector<ExportLook> exportLooks(const TokenSource &source,
                                    const std::function<ColourValue(ColourValue)> &resolve)
{
    std::vector<ExportLook> looks;
    looks.reserve(static_cast<size_t>(source.attributeCount()));
    for (int i = 0; i < source.attributeCount(); ++i) {
        const Attribute &a = source.attribute(i);
        const auto explicitColour = [&](ColourValue c) {
            // kNoColour passes through untouched and explicit colours are kept as they are; only
            // system colours go through resolve.
            return c == kNoColour ? kNoColour : isSystemColour(c) ? resolve(c) : c;
        };
        looks.push_back({a.storageName, explicitColour(a.foreground), explicitColour(a.background),
                         a.style & kAllStyleBits});
    }
    return looks;
}

void writeRuns(QByteArray &out, const QStringList &lines, const TokenSource &source,
               const std::vector<ExportLook> &looks, const RunMarks &marks,
               const std::function<void(QStringView)> &text, const std::function<void()> &lineEnd,
               const std::function<bool(int)> &progress)
{
    forEachRun(
        lines, source, looks,
        [&](QStringView run, int attribute) {
            // A run of -1, or of an attribute with no entry in both marks vectors, is written
            // through text() with nothing around it.
            const bool marked = attribute >= 0 && size_t(attribute) < marks.opening.size()
                                && size_t(attribute) < marks.closing.size();
            if (marked)
                out += marks.opening[size_t(attribute)];
            text(run);
            if (marked)
                out += marks.closing[size_t(attribute)];
        },
        lineEnd, progress);
}

bool isPlainLook(const ExportLook &look)
{
    return look.foreground == kNoColour && look.background == kNoColour && look.style == 0;
}

bool showsOnBlanks(const ExportLook &look)
{
    return look.background != kNoColour || (look.style & (StyleUnderline | StyleStrikeOut));
}

namespace {

bool isBlank(QStringView text)
{
    for (QChar c : text)
        if (c != u' ' && c != u'\t')
            return false;
    return true;
}

// Joins one line's tokens into runs as forEachRun describes.
class RunJoiner {
public:
    RunJoiner(QStringView line, const std::function<void(QStringView, int)> &run)
        : m_line(line), m_run(run)
    {
    }

    // A token in the attribute its look marks it with (-1: plain).
    void add(int begin, int end, int attribute)
    {
        if (m_blanks) {
            // Blanks go with the run on both sides of them, or stay plain.
            push(m_blankBegin, m_blankEnd, m_open && m_current == attribute ? attribute : -1);
            m_blanks = false;
        }
        push(begin, end, attribute);
    }
    // Blanks that look alike in any run.
    void addBlanks(int begin, int end)
    {
        // Only the first blank token sets the start, so blank tokens that follow each other
        // collect into one span.
        if (!m_blanks)
            m_blankBegin = begin;
        m_blankEnd = end;
        m_blanks = true;
    }
    void finish()
    {
        if (m_blanks)
            push(m_blankBegin, m_blankEnd, -1);
        if (m_open)
            m_run(m_line.mid(m_begin, m_end - m_begin), m_current);
    }

private:
    void push(int begin, int end, int attribute)
    {
        // An equal attribute only moves the open run's end, so the run's text spans everything
        // from its first piece to this one.
        if (m_open && m_current == attribute) {
            m_end = end;
            return;
        }
        if (m_open)
            m_run(m_line.mid(m_begin, m_end - m_begin), m_current);
        m_open = true;
        m_begin = begin;
        m_end = end;
        m_current = attribute;
    }

    QStringView m_line;
    const std::function<void(QStringView, int)> &m_run;
    bool m_open = false;
    int m_begin = 0, m_end = 0, m_current = -1;
    bool m_blanks = false;
    int m_blankBegin = 0, m_blankEnd = 0;
};

} // namespace

bool forEachRun(const QStringList &lines, const TokenSource &source, const std::vector<ExportLook> &looks,
                const std::function<void(QStringView, int)> &run, const std::function<void()> &lineEnd,
                const std::function<bool(int)> &progress)
{
    constexpr qsizetype kLinesBetweenReports = 4096;
    // Per attribute: how its tokens are marked (-1: plain) and whether its
    // blanks may join the runs around them.
    std::vector<int> markedAs;
    std::vector<bool> blanksJoin;
    for (size_t i = 0; i < looks.size(); ++i) {
        // Plain looks map to -1, so a plain attribute's tokens merge with unknown tokens and
        // unjoined blanks into the same unmarked runs.
        markedAs.push_back(isPlainLook(looks[i]) ? -1 : int(i));
        blanksJoin.push_back(!showsOnBlanks(looks[i]));
    }
    std::vector<Token> tokens;
    int state = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (progress && i % kLinesBetweenReports == 0 && !progress(int(i * 100 / lines.size())))
            return false;
        const QStringView line = lines.at(i);
        tokens.clear();
        // The state one line ends in starts the next, so constructs that span lines carry over;
        // state 0 only seeds the first line.
        state = source.tokenizeLine(line, state, tokens);
        RunJoiner joiner(line, run);
        for (const Token &t : tokens) {
            const bool known = t.attribute >= 0 && size_t(t.attribute) < looks.size();
            if (!known)
                joiner.add(t.start, t.end(), -1);
            else if (blanksJoin[size_t(t.attribute)] && isBlank(line.mid(t.start, t.length)))
                joiner.addBlanks(t.start, t.end());
            else
                joiner.add(t.start, t.end(), markedAs[size_t(t.attribute)]);
        }
        joiner.finish();
        if (i + 1 < lines.size())
            lineEnd();
    }
    return true;
}

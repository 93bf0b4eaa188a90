/*
 * Splices several highlighters into one token source: a default highlighter colours a line until
 * some scheme's start expression matches, then that scheme's highlighter colours the text up to
 * the scheme's end expression, and the two matched markers get a marker attribute of their own.
 * rebuild lays out one attribute range per distinct highlighter, then the markers. It subscribes
 * to every highlighter so their changes pass on, and it joins the start expressions into one
 * search where it can. tokenizeLine carries the open scheme and both highlighters' states in a
 * State, which m_states turns into the int stored for each line. rebuild empties that table, so
 * ids from before a change of schemes no longer decode.
 */
#include "highlight/MultiHighlighter.h"

#include <QHashFunctions>

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

namespace {

// The ASCII character every match of the expression begins with, when its
// pattern plainly starts with one: not optional, no alternatives, no options
// that change what a character matches; otherwise nothing.
std::optional<char> firstCharacterOf(const QRegularExpression &expression)
{
    const QString pattern = expression.pattern();
    const QRegularExpression::PatternOptions changing =
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::ExtendedPatternSyntaxOption;
    // Case-insensitive matching or extended syntax could let the first character match others or
    // be skipped, and a '|' anywhere may give a branch that starts elsewhere, so any of these
    // gives up.
    if (pattern.isEmpty() || (expression.patternOptions() & changing) || pattern.contains(u'|'))
        return std::nullopt;
    const char16_t first = pattern.front().unicode();
    // A metacharacter or escape at the front means the first character is no plain literal;
    // non-ASCII is refused so that the answer fits in one UTF-8 byte.
    if (first >= 0x80 || QStringView(u"\\^$.|?*+()[]{}").contains(QChar(first)))
        return std::nullopt;
    // A quantifier that allows zero copies, as in "a?b" or "a*b", lets a match begin after the
    // character; "+" still needs one, so "a+b" keeps 'a'.
    if (pattern.size() > 1 && QStringView(u"?*{").contains(pattern[1]))
        return std::nullopt;
    return char(first);
}

} // namespace

bool MultiHighlighter::linesStandAloneIn(QByteArrayView utf8) const
{
    if (!m_default->linesStandAlone())
        return false;
    for (const Scheme &scheme : m_schemes) {
        const std::optional<char> first = firstCharacterOf(scheme.start);
        // A byte search is enough because in UTF-8 an ASCII byte only ever stands for that
        // character. For example, a scheme starting "<style>" cannot open a block in a text with
        // no '<', so the default highlighter's verdict holds; a scheme with no known first
        // character makes the answer false.
        if (!first || (!utf8.isEmpty() && std::memchr(utf8.data(), *first, size_t(utf8.size()))))
            return false;
    }
    return true;
}

namespace {

// A half-open span [start, end) of positions in the line.
struct Match {
    int start;
    int end;
};

// The first match of at least one character at or after `from`.
std::optional<Match> firstMatch(const QRegularExpression &expression, QStringView line, int from)
{
    const int length = static_cast<int>(line.size());
    while (from <= length) {
        const QRegularExpressionMatch match = expression.match(line, from);
        if (!match.hasMatch())
            return std::nullopt;
        const int start = static_cast<int>(match.capturedStart());
        const int end = static_cast<int>(match.capturedEnd());
        if (end > start)
            return Match{start, end};
        // An empty match is stepped over by one position and the search is repeated; "x*" on "ab"
        // matches empty at 0, 1 and 2, then from reaches 3 and the answer is none.
        from = start + 1;
    }
    return std::nullopt;
}

} // namespace

size_t qHash(const MultiHighlighter::State &state, size_t seed)
{
    // Mixes the same three fields that operator== compares, as hashing alongside that equality
    // requires.
    return qHashMulti(seed, state.scheme, state.outer, state.inner);
}

// Only the address is kept, so the highlighter has to stay alive while this object uses it;
// rebuild sets up attributes and subscriptions for the default alone.
MultiHighlighter::MultiHighlighter(const Highlighter &defaultHighlighter)
    : m_default(&defaultHighlighter)
{
    rebuild();
}

void MultiHighlighter::setDefaultHighlighter(const Highlighter &highlighter)
{
    // Setting the same highlighter again keeps stored states and subscriptions as they are.
    if (m_default == &highlighter)
        return;
    m_default = &highlighter;
    rebuild();
}

void MultiHighlighter::addScheme(Scheme scheme)
{
    // The highlighter is dereferenced when the attribute table is built and when a block is
    // tokenized.
    Q_ASSERT(scheme.highlighter);
    m_schemes.push_back(std::move(scheme));
    rebuild();
}

void MultiHighlighter::clearSchemes()
{
    m_schemes.clear();
    rebuild();
}

void MultiHighlighter::rebuild()
{
    // Everything below is derived from m_default and m_schemes alone, so each change to either
    // ends in rebuild.
    m_parts.clear();
    m_partSubscriptions.clear();
    int offset = 0;
    auto addPart = [&](const Highlighter *highlighter) {
        // A highlighter met again keeps its first range, so its attributes appear once; a default
        // with 11 attributes and an 8-attribute highlighter used by two schemes give offsets 0 and
        // 11, with markers from 19.
        const bool known = std::any_of(m_parts.begin(), m_parts.end(),
                                       [&](const Part &part) { return part.highlighter == highlighter; });
        if (known)
            return;
        m_parts.push_back(Part{highlighter, offset});
        offset += highlighter->attributeCount();
        // A change any part reports is passed on as this object's own change.
        m_partSubscriptions.push_back(highlighter->subscribe([this](Change change) { notify(change); }));
    };
    addPart(m_default);
    for (const Scheme &scheme : m_schemes)
        addPart(scheme.highlighter);
    m_markerOffset = offset;
    QStringList alternatives;
    bool joinable = !m_schemes.empty();
    for (const Scheme &scheme : m_schemes) {
        // Joining needs every expression valid and free of groups, since group i+1 must stand for
        // scheme i, and needs common options, since the alternation takes the first one's;
        // "<style>" and "<script>" become "(<style>)|(<script>)".
        joinable = joinable && scheme.start.isValid() && scheme.start.captureCount() == 0
            && scheme.start.patternOptions() == m_schemes.front().start.patternOptions();
        alternatives << QStringLiteral("(") + scheme.start.pattern() + QStringLiteral(")");
    }
    // A default-constructed expression has an empty pattern, which firstOpening takes as the sign
    // to search scheme by scheme.
    m_anyStart = joinable ? QRegularExpression(alternatives.join(u'|'), m_schemes.front().start.patternOptions())
                          : QRegularExpression();
    m_markers.clear();
    for (const Scheme &scheme : m_schemes)
        m_markers.push_back(Attribute{scheme.name, scheme.markerColour, kNoColour, StyleBold});
    // Stored states name schemes and parts that may have changed.
    m_states.clear();
    // Attribute indices and state ids may both have moved, so every line's tokens are stale.
    notify(Change::Tokens);
}

int MultiHighlighter::attributeCount() const
{
    return m_markerOffset + static_cast<int>(m_markers.size());
}

const Attribute &MultiHighlighter::attribute(int index) const
{
    // Markers lie above every part's range, so this test comes first.
    if (index >= m_markerOffset)
        return m_markers.at(static_cast<size_t>(index - m_markerOffset));
    // Parts are stored by rising offset, so the last part whose offset is at most index holds it;
    // with offsets 0 and 11, index 14 is attribute 3 of the second part.
    for (auto part = m_parts.rbegin(); part != m_parts.rend(); ++part) {
        if (index >= part->offset)
            return part->highlighter->attribute(index - part->offset);
    }
    return m_default->attribute(index); // a negative index: let it fail there
}

int MultiHighlighter::attributeOffset(const Highlighter &highlighter) const
{
    for (const Part &part : m_parts) {
        if (part.highlighter == &highlighter)
            return part.offset;
    }
    return -1;
}

int MultiHighlighter::markerAttribute(int scheme) const
{
    return m_markerOffset + scheme;
}

MultiHighlighter::State MultiHighlighter::decodeState(int state) const
{
    State decoded = m_states.keyOf(state);
    // An id stored before a rebuild may name a scheme that no longer exists; it falls back to the
    // state outside every block.
    if (decoded.scheme >= static_cast<int>(m_schemes.size()))
        decoded = State{};
    return decoded;
}

int MultiHighlighter::tokenizePart(const Highlighter &part, QStringView line, int from, int to, int state,
                                   std::vector<Token> &tokens) const
{
    // A piece inside the line is skipped when empty; the piece that ends the
    // line always goes, so the part sees every line end.
    if (from == to && to < line.size())
        return state;
    // The part tokenizes only its slice, starting from position 0 and attribute 0, so its new
    // tokens are moved afterwards to line positions and into its attribute range.
    const size_t first = tokens.size();
    const int endState = part.tokenizeLine(line.sliced(from, to - from), state, tokens);
    const int offset = attributeOffset(part);
    for (size_t i = first; i < tokens.size(); ++i) {
        tokens[i].start += from;
        tokens[i].attribute += offset;
    }
    return endState;
}

// The earliest start of a block at or after `from`; the first scheme wins
// a tie.
std::optional<MultiHighlighter::Opening> MultiHighlighter::firstOpening(QStringView line, int from) const
{
    if (m_anyStart.isValid() && !m_anyStart.pattern().isEmpty()) {
        const QRegularExpressionMatch match = m_anyStart.match(line, from);
        // Every scheme's expression is one of the alternatives, so no joined match means that none
        // of them matches from here.
        if (!match.hasMatch())
            return std::nullopt;
        if (match.capturedLength() > 0) {
            for (int i = 0; i < static_cast<int>(m_schemes.size()); ++i) {
                // At the earliest position the alternatives are tried in order, so the lowest
                // group that took part names the winning scheme, which is the tie rule.
                if (match.capturedStart(i + 1) >= 0)
                    return Opening{i, static_cast<int>(match.capturedStart()), static_cast<int>(match.capturedEnd())};
            }
        }
        // An empty match may hide a longer one of a later scheme at the same
        // place: search scheme by scheme.
    }
    std::optional<Opening> opening;
    for (size_t i = 0; i < m_schemes.size(); ++i) {
        const auto match = firstMatch(m_schemes[i].start, line, from);
        // Strict < keeps the earlier scheme on a tie.
        if (match && (!opening || match->start < opening->start))
            opening = Opening{static_cast<int>(i), match->start, match->end};
    }
    return opening;
}

int MultiHighlighter::tokenizeLine(QStringView line, int startState, std::vector<Token> &tokens) const
{
    State state = decodeState(startState);
    const int length = static_cast<int>(line.size());
    int pos = 0;
    for (;;) {
        if (state.scheme < 0) {
            const std::optional<Opening> opening = firstOpening(line, pos);
            // The default highlighter gets the text before the opening, or the rest of the line,
            // together with the state it ended its last piece in, even when that piece came before
            // a block on an earlier line.
            state.outer = tokenizePart(*m_default, line, pos, opening ? opening->start : length, state.outer, tokens);
            if (!opening)
                break;
            appendToken(tokens, opening->start, opening->end, markerAttribute(opening->scheme));
            state.scheme = opening->scheme;
            // Each block starts its highlighter at state 0.
            state.inner = 0;
            pos = opening->end;
        } else {
            const Scheme &scheme = m_schemes[static_cast<size_t>(state.scheme)];
            // Only the open scheme's end expression is sought; the start of another scheme inside
            // a block is just text to the inner highlighter.
            const auto closing = firstMatch(scheme.end, line, pos);
            state.inner = tokenizePart(*scheme.highlighter, line, pos, closing ? closing->start : length,
                                       state.inner, tokens);
            if (!closing)
                break;
            appendToken(tokens, closing->start, closing->end, markerAttribute(state.scheme));
            state.scheme = -1;
            // So "a<style>b</style>c" gives the default "a", a marker, the scheme's "b", a marker
            // and the default "c", and ends outside every block with the default's state after
            // "c".
            state.inner = 0;
            pos = closing->end;
        }
    }
    // Equal States get the same id, which the next line's call decodes.
    return m_states.idOf(state);
}

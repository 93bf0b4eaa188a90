/*
 * Finds occurrences of a search text in UTF-8 bytes, as plain text or as a regular expression.
 * Plain text is matched either as exact bytes or code point by code point after case folding. An
 * expression runs line by line on a UTF-16 copy of each line. The constructor picks the engine and
 * prepares its data, then findForward and findBackward clamp the range and call the plain scanners
 * or regexInLine, which maps UTF-16 offsets back to byte offsets. No match crosses a CR or LF.
 * Expression searches share one time budget through BudgetClock and spentBudget, and a keep-going
 * callback is polled every kLinesBetweenChecks lines. replacementFor builds the replacement text,
 * with group references expanded for expressions.
 */
#include "search/TextMatcher.h"

#include "search/Utf8.h"

#include <QChar>

#include <cstring>

namespace {

// QChar::toCaseFolded maps one code point to one code point, so a character whose full folding is
// several characters is compared in its single-character form.
char32_t folded(char32_t ch)
{
    return QChar::toCaseFolded(ch);
}

// The start of the line that holds at, and its end (the next CR or LF).
qsizetype lineStartOf(QByteArrayView text, qsizetype at)
{
    // Walks back one byte at a time. A position already at a line start is returned unchanged.
    while (at > 0 && !Utf8::isLineBreak(text[at - 1]))
        --at;
    return at;
}

qsizetype lineEndOf(QByteArrayView text, qsizetype at)
{
    const qsizetype n = text.size();
    const char *data = text.data();
    // Returns at itself when at already lies on a CR or LF.
    while (at < n && data[at] != '\r' && data[at] != '\n')
        ++at;
    return at;
}

// The line break after lineEnd (CR LF, CR or LF) is skipped.
qsizetype nextLineStart(QByteArrayView text, qsizetype lineEnd)
{
    // A CR LF pair counts as one break. In "a\r\nb", lineEnd 1 gives 3; in "a\rb" it gives 2.
    if (lineEnd < text.size() && text[lineEnd] == '\r')
        ++lineEnd;
    if (lineEnd < text.size() && text[lineEnd] == '\n')
        ++lineEnd;
    return lineEnd;
}

bool insideLineBreak(QByteArrayView text, qsizetype at)
{
    // True only between the CR and LF of a pair: in "a\r\nb" that is position 2.
    return at > 0 && at < text.size() && text[at] == '\n' && text[at - 1] == '\r';
}

} // namespace

TextMatcher::TextMatcher(const QString &searchText, const SearchOptions &options)
    : m_options(options)
{
    // With an empty text, m_isRegex stays false and m_utf8 stays empty, so both find methods
    // return nothing.
    if (searchText.isEmpty())
        return;
    if (options.regex) {
        // UseUnicodePropertiesOption makes classes such as \w and \d match Unicode characters, not
        // only ASCII.
        QRegularExpression::PatternOptions patternOptions = QRegularExpression::UseUnicodePropertiesOption;
        if (!options.matchCase)
            patternOptions |= QRegularExpression::CaseInsensitiveOption;
        // The step limit goes first, where the engine reads such settings.
        const QString limit = QStringLiteral("(*LIMIT_MATCH=%1)").arg(kStepLimit);
        m_regex = QRegularExpression(limit + searchText, patternOptions);
        m_isRegex = m_regex.isValid();
        if (!m_isRegex) {
            // The engine's error offset counts the limit prefix. Subtracting the prefix's length
            // gives the offset in the user's text, and +1 counts it from one. With a prefix of
            // length L and an error at L+3, the message says position 4. The clamp at 0 covers an
            // error inside the prefix.
            m_error = QStringLiteral("%1 (pozycja %2)")
                          .arg(m_regex.errorString())
                          .arg(std::max<qsizetype>(0, m_regex.patternErrorOffset() - limit.size()) + 1);
        } else {
            // optimize compiles the pattern now rather than on its first match.
            m_regex.optimize();
            const auto wrapped = [&](const QString &prefix) {
                QRegularExpression re(limit + prefix + QStringLiteral("(?:") + searchText + u')', patternOptions);
                if (re.isValid())
                    re.optimize();
                return re;
            };
            // \K leaves the skipped start places out of the match; the prefix
            // has no group, so the pattern's groups keep their numbers.
            m_window = wrapped(QStringLiteral("\\G[\\s\\S]{0,%1}?\\K").arg(kStartsPerCall - 1));
            // Anchored to exactly the given offset: one start place per call, for the fallback in
            // matchFrom.
            m_single = wrapped(QStringLiteral("\\G"));
            if (!m_window.isValid() || !m_single.isValid())
                m_window = m_single = QRegularExpression();
        }
        return;
    }
    // A line break can never lie inside a match.
    if (searchText.contains(u'\r') || searchText.contains(u'\n'))
        return;
    // Case-sensitive search compares these bytes directly.
    m_utf8 = searchText.toUtf8();
    if (!options.matchCase) {
        // toUcs4 joins each surrogate pair into one code point, so folding and comparison go
        // character by character.
        const QList<uint> codePoints = searchText.toUcs4();
        for (const uint ch : codePoints)
            m_folded.push_back(folded(ch));
        // front exists because searchText is non-empty and has no line break.
        const char32_t first = m_folded.front();
        // Every character whose folded form is the first one may begin a match.
        for (char32_t ch = 0; ch < 0x10000; ++ch) {
            if (QChar::isSurrogate(ch) || folded(ch) != first)
                continue;
            // Only characters below 0x10000 are tried here. A lone surrogate has no UTF-8 form, so
            // surrogates are skipped.
            const QByteArray bytes = QString(QChar(char16_t(ch))).toUtf8();
            m_leadBytes[static_cast<unsigned char>(bytes[0])] = true;
        }
        // These are the lead bytes of four-byte UTF-8 sequences, for characters above 0xFFFF that
        // the loop does not cover. Marking all of them means every such character is handed to
        // plainMatchAt.
        for (int lead = 0xF0; lead <= 0xF4; ++lead)
            m_leadBytes[lead] = true;
    }
}

// A match is a whole word when the character before start and the character at end are both not
// word characters. The text's start and end count as boundaries. "cat" in "a cat." passes, while
// in "cats" the trailing s fails it.
bool TextMatcher::wholeWordAt(QByteArrayView text, qsizetype start, qsizetype end) const
{
    int length = 0;
    if (start > 0 && Utf8::isWordCharacter(Utf8::decode(text, Utf8::previousStart(text, start), &length)))
        return false;
    return end >= text.size() || !Utf8::isWordCharacter(Utf8::decode(text, end, &length));
}

// Case-sensitive search compares the bytes. Otherwise each character in [at, to) is decoded and
// its folded form compared with the next folded search character. *end therefore comes from the
// decoded lengths and may differ from at + m_utf8.size().
bool TextMatcher::plainMatchAt(QByteArrayView text, qsizetype at, qsizetype to, qsizetype *end) const
{
    if (m_options.matchCase) {
        if (to - at < m_utf8.size() || std::memcmp(text.data() + at, m_utf8.constData(), m_utf8.size()) != 0)
            return false;
        *end = at + m_utf8.size();
        return true;
    }
    qsizetype p = at;
    for (const char32_t want : m_folded) {
        if (p >= to)
            return false;
        int length = 0;
        // Decoding over text.first(to) keeps a character from being read past the range.
        if (folded(Utf8::decode(text.first(to), p, &length)) != want)
            return false;
        p += length;
    }
    *end = p;
    return true;
}

// Returns the first match starting at or after from and ending by to.
std::optional<TextMatcher::Match> TextMatcher::plainForward(QByteArrayView text, qsizetype from,
                                                            qsizetype to) const
{
    const auto *data = reinterpret_cast<const unsigned char *>(text.data());
    qsizetype end = 0;
    if (m_options.matchCase) {
        const qsizetype n = m_utf8.size();
        qsizetype at = from;
        while (to - at >= n) {
            // memmem returns the first byte-exact occurrence. When the whole-word test rejects it,
            // the scan resumes one byte later, so overlapping occurrences are still tried.
            const void *hit = memmem(data + at, size_t(to - at), m_utf8.constData(), size_t(n));
            if (!hit)
                return std::nullopt;
            at = static_cast<const unsigned char *>(hit) - data;
            if (!m_options.wholeWord || wholeWordAt(text, at, at + n))
                return Match{at, at + n, {}};
            ++at;
        }
        return std::nullopt;
    }
    for (qsizetype at = from; at < to; ++at) {
        // Continuation bytes are never marked, so a match never starts in the middle of a
        // character.
        if (!m_leadBytes[data[at]])
            continue;
        if (plainMatchAt(text, at, to, &end) && (!m_options.wholeWord || wholeWordAt(text, at, end)))
            return Match{at, end, {}};
    }
    return std::nullopt;
}

// Returns the match that starts latest in [from, to) and still ends by to.
std::optional<TextMatcher::Match> TextMatcher::plainBackward(QByteArrayView text, qsizetype from,
                                                             qsizetype to) const
{
    const auto *data = reinterpret_cast<const unsigned char *>(text.data());
    qsizetype end = 0;
    if (m_options.matchCase) {
        const qsizetype n = m_utf8.size();
        qsizetype last = to - n; // the last start that fits
        const unsigned char first = static_cast<unsigned char>(m_utf8[0]);
        while (last >= from) {
            // memrchr finds the last copy of the first byte in [from, last], and plainMatchAt
            // checks the rest. If it fails, last moves before that hit. For example, to 10 and n 3
            // search starts up to 7.
            const void *hit = memrchr(data + from, first, size_t(last - from + 1));
            if (!hit)
                return std::nullopt;
            const qsizetype at = static_cast<const unsigned char *>(hit) - data;
            if (plainMatchAt(text, at, to, &end) && (!m_options.wholeWord || wholeWordAt(text, at, end)))
                return Match{at, end, {}};
            last = at - 1;
        }
        return std::nullopt;
    }
    // Scanning down from to - 1, the first start that matches is the latest one.
    for (qsizetype at = to - 1; at >= from; --at) {
        if (!m_leadBytes[data[at]])
            continue;
        if (plainMatchAt(text, at, to, &end) && (!m_options.wholeWord || wholeWordAt(text, at, end)))
            return Match{at, end, {}};
    }
    return std::nullopt;
}

namespace {

// The next start place after a UTF-16 offset: never inside a surrogate pair.
qsizetype nextPlace(const QString &line, qsizetype at)
{
    return at < line.size() && line[at].isHighSurrogate() ? at + 2 : at + 1;
}

} // namespace

// The engine tries every start place from the offset to the end of the line
// in one call, each with the full step limit: a call on a long line could
// run for minutes. A long line is therefore tried a stretch of start places
// at a time, which finds the same first match, and the budget is looked at
// between the calls.
QRegularExpressionMatch TextMatcher::matchFrom(const QString &line, qsizetype offset) const
{
    // With no window pattern, or with at most kStartsPerCall code units left, one plain call does
    // the job.
    if (!m_window.isValid() || line.size() - offset <= kStartsPerCall)
        return m_regex.match(line, offset);
    QRegularExpressionMatch m;
    for (qsizetype at = offset; at <= line.size();) {
        qsizetype next = at + kStartsPerCall;
        // The stretch end moves past a low surrogate so that no stretch ends inside a pair.
        if (next < line.size() && line[next].isLowSurrogate())
            ++next;
        // An invalid result means the engine failed, for example on the step limit. A valid result
        // with no match means none of the stretch's places match.
        m = m_window.match(line, at);
        if (!m.isValid()) {
            // Too many steps for the stretch as a whole: one place at a time,
            // each with the step limit the plain call gives it.
            for (qsizetype place = at; place < next && place <= line.size(); place = nextPlace(line, place)) {
                m = m_single.match(line, place);
                // An invalid result is returned as it is, so that regexInLine can record that the
                // engine gave up.
                if (!m.isValid() || m.hasMatch() || spentBudget())
                    return m;
            }
        }
        // When the budget is spent this returns even without a match. The caller checks
        // m_overBudget before using m.
        if (m.hasMatch() || spentBudget())
            return m;
        at = next;
    }
    return m;
}

// Adds the time of earlier searches (m_spent) to the time of the running one. m_searchStarted is
// set only while a BudgetClock lives, so outside a search only an earlier overrun counts. This
// method never clears the flag once it is set.
bool TextMatcher::spentBudget() const
{
    if (!m_overBudget && m_searchStarted
        && m_spent + (std::chrono::steady_clock::now() - *m_searchStarted) > m_options.regexBudget)
        m_overBudget = true;
    return m_overBudget;
}

// The time of one search by expression counts towards the matcher's budget.
class TextMatcher::BudgetClock {
public:
    // It writes through a const reference, so the timing members it touches are mutable and can
    // change inside const find methods.
    explicit BudgetClock(const TextMatcher &matcher) : m_matcher(matcher)
    {
        m_matcher.m_searchStarted = std::chrono::steady_clock::now();
    }
    ~BudgetClock()
    {
        // Adding the elapsed time and resetting the start lets later searches continue the same
        // budget.
        m_matcher.m_spent += std::chrono::steady_clock::now() - *m_matcher.m_searchStarted;
        m_matcher.m_searchStarted.reset();
    }
    BudgetClock(const BudgetClock &) = delete;
    BudgetClock &operator=(const BudgetClock &) = delete;

private:
    const TextMatcher &m_matcher;
};

// Searches one line, from the byte offset from, for matches that end by to. It returns the first
// such match, or the last one when last is set, as byte offsets with the captured texts.
std::optional<TextMatcher::Match> TextMatcher::regexInLine(QByteArrayView text, qsizetype lineStart,
                                                           qsizetype lineEnd, qsizetype from,
                                                           qsizetype to, bool last,
                                                           bool allowEmpty) const
{
    const QString line = QString::fromUtf8(text.sliced(lineStart, lineEnd - lineStart));
    // Offsets in the line's UTF-16 text and in its bytes, walked forward together.
    qsizetype unit = 0;
    qsizetype byte = lineStart;
    // Turns a UTF-16 offset into a byte offset incrementally, adding Utf8::lengthOf of the stretch
    // between the old and new offsets. When the target lies behind the current offset, it restarts
    // from the line start.
    auto advanceTo = [&](qsizetype target) {
        if (target < unit) { // a match may begin before where the last one ended (\K)
            unit = 0;
            byte = lineStart;
        }
        byte += Utf8::lengthOf(QStringView(line).sliced(unit, target - unit));
        unit = target;
    };
    qsizetype offset = 0;
    // Steps to from character by character. A four-byte character is two UTF-16 units: in "aé😀b"
    // the b is at byte 7 and unit 4.
    while (byte < from && unit < line.size()) {
        int length = 0;
        Utf8::decode(text, byte, &length);
        byte += length;
        unit += length == 4 ? 2 : 1;
    }
    offset = unit;
    std::optional<Match> found;
    while (offset <= line.size()) {
        const QRegularExpressionMatch m = matchFrom(line, offset);
        // A result from the call that ran out of budget is not used.
        if (m_overBudget)
            break;
        if (!m.isValid()) {
            // The engine failed, usually on the step limit. m_gaveUp makes both find methods stop
            // the whole search.
            m_gaveUp = true;
            break;
        }
        if (!m.hasMatch())
            break;
        const qsizetype start16 = m.capturedStart(0);
        const qsizetype end16 = m.capturedEnd(0);
        advanceTo(start16);
        const qsizetype start8 = byte;
        advanceTo(end16);
        const qsizetype end8 = byte;
        // This match ends past the range, so the line is done. With last set, the match already
        // found is kept.
        if (end8 > to)
            break;
        // An empty match is not accepted here. The next try starts one character on, which is two
        // units over a surrogate pair.
        if (start16 == end16 && !allowEmpty) {
            offset = end16 + (end16 < line.size() && line[end16].isHighSurrogate() ? 2 : 1);
            continue;
        }
        found = Match{start8, end8, m.capturedTexts()};
        if (!last)
            break;
        // Go on from the end of this match; after an empty one, one character further.
        offset = end16 > start16 ? end16
                                 : end16 + (end16 < line.size() && line[end16].isHighSurrogate() ? 2 : 1);
    }
    return found;
}

std::optional<TextMatcher::Match> TextMatcher::findForward(QByteArrayView text, qsizetype from,
                                                           qsizetype to, bool allowEmpty) const
{
    // The clamps keep from inside the text and keep to no smaller than from.
    from = std::clamp<qsizetype>(from, 0, text.size());
    to = std::clamp<qsizetype>(to, from, text.size());
    // Between CR and LF is no place in any line.
    if (insideLineBreak(text, from))
        ++from;
    // Plain search needs no line splitting, because the search text holds no line break.
    if (!m_isRegex) {
        if (m_utf8.isEmpty())
            return std::nullopt;
        return plainForward(text, from, to);
    }
    // Once the budget is spent, this matcher makes no more expression searches.
    if (m_overBudget)
        return std::nullopt;
    const BudgetClock clock(*this);
    // The search begins at the start of the line that holds from, so anchors and lookbehind see
    // the whole line. regexInLine then skips ahead to from.
    qsizetype lineStart = lineStartOf(text, from);
    for (int line = 1;; ++line) {
        const qsizetype lineEnd = lineEndOf(text, std::max(lineStart, from));
        if (auto m = regexInLine(text, lineStart, lineEnd, from, to, false, allowEmpty))
            return m;
        // Every kLinesBetweenChecks lines, the callback is asked about the position of the current
        // line's end.
        if (m_gaveUp || spentBudget() || (line % kLinesBetweenChecks == 0 && !keepGoing(lineEnd)))
            return std::nullopt;
        const qsizetype next = nextLineStart(text, lineEnd);
        // The search stops at the end of the text, or when the next line would start past to.
        if (lineEnd >= text.size() || next > to)
            return std::nullopt;
        lineStart = next;
        // From here on, every line is searched from its start.
        from = next;
    }
}

std::optional<TextMatcher::Match> TextMatcher::findBackward(QByteArrayView text, qsizetype from,
                                                            qsizetype to, bool allowEmpty) const
{
    from = std::clamp<qsizetype>(from, 0, text.size());
    to = std::clamp<qsizetype>(to, from, text.size());
    // A to that lies between CR and LF moves back before the CR: in "a\r\nb", 2 becomes 1.
    if (insideLineBreak(text, to) && to > from)
        --to;
    if (!m_isRegex) {
        if (m_utf8.isEmpty())
            return std::nullopt;
        return plainBackward(text, from, to);
    }
    if (m_overBudget)
        return std::nullopt;
    const BudgetClock clock(*this);
    // Starts with the line that holds to and moves to earlier lines. The first line that yields a
    // match gives its last match.
    qsizetype lineStart = lineStartOf(text, to);
    for (int line = 1;; ++line) {
        const qsizetype lineEnd = lineEndOf(text, lineStart);
        // Only the line that holds from is cut short at the front.
        const qsizetype start = std::max(lineStart, from);
        if (auto m = regexInLine(text, lineStart, lineEnd, start, to, true, allowEmpty))
            return m;
        // lineStart <= from means the line that holds from has been searched, so there is nothing
        // earlier to search.
        if (m_gaveUp || spentBudget() || lineStart <= from
            || (line % kLinesBetweenChecks == 0 && !keepGoing(lineStart)))
            return std::nullopt;
        // The line before: back over its line break.
        qsizetype previousEnd = lineStart - 1;
        // In "a\r\nb" with lineStart 3, previousEnd goes from 2 to 1, and lineStartOf(1) gives 0.
        if (text[previousEnd] == '\n' && previousEnd > 0 && text[previousEnd - 1] == '\r')
            --previousEnd;
        lineStart = lineStartOf(text, previousEnd);
    }
}

// The callback gets the position. Once it answers false, m_stopped stays set and later calls
// return false without asking again.
bool TextMatcher::keepGoing(qsizetype position) const
{
    if (m_keepGoing && !m_keepGoing(position))
        m_stopped = true;
    return !m_stopped;
}

QByteArray TextMatcher::replacementFor(const Match &match, const QString &replacement) const
{
    if (!m_options.regex)
        return replacement.toUtf8();
    QString out;
    out.reserve(replacement.size());
    const qsizetype n = replacement.size();
    auto group = [&](int index) {
        if (index >= 0 && index < match.groups.size())
            out += match.groups[index];
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = replacement[i];
        if (c == u'\\' && i + 1 < n) {
            const QChar next = replacement[i + 1];
            if (next.isDigit()) {
                group(next.digitValue());
                ++i;
                continue;
            }
            if (next == u'\\') {
                out += u'\\';
                ++i;
                continue;
            }
        } else if (c == u'$' && i + 1 < n) {
            const QChar next = replacement[i + 1];
            if (next == u'$') {
                out += u'$';
                ++i;
                continue;
            }
            if (next.isDigit()) {
                int index = next.digitValue();
                ++i;
                // With groups 0 to 2, "$12" gives group 1 followed by "2", because 12 is not below
                // the group count of 3.
                if (i + 1 < n && replacement[i + 1].isDigit()
                    && index * 10 + replacement[i + 1].digitValue() < match.groups.size()) {
                    index = index * 10 + replacement[i + 1].digitValue();
                    ++i;
                }
                group(index);
                continue;
            }
            if (next == u'{') {
                // Without a closing brace the branch falls through, and the $ is copied as it is.
                const qsizetype close = replacement.indexOf(u'}', i + 2);
                if (close > 0) {
                    const QString name = replacement.mid(i + 2, close - i - 2);
                    bool isNumber = false;
                    const int index = name.toInt(&isNumber);
                    if (isNumber) {
                        group(index);
                    } else {
                        // namedCaptureGroups is indexed by group number, so a name's position is
                        // its group number. An unknown name gives -1, which group ignores.
                        const int named = m_regex.namedCaptureGroups().indexOf(name);
                        group(named);
                    }
                    i = close;
                    continue;
                }
            }
        }
        out += c;
    }
    return out.toUtf8();
}

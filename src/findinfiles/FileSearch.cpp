/*
 * Searches one file's text and gathers its matches by line for the results. searchFile tells the
 * file's kind, gives up on binary files, and lets the raw prefilter rule a file out before any
 * decoding. Otherwise it decodes the file and hands the UTF-8 to collectHits; searchUtf8 goes to
 * collectHits directly. collectHits walks allMatches in order with a LineCursor. It keeps the
 * first kKeptLines lines with their match positions in UTF-16 units, and trims long lines to a
 * stretch around their first match.
 */
#include "findinfiles/FileSearch.h"

#include "findinfiles/FileText.h"

#include <algorithm>
#include <cstring>

namespace {

bool isBreak(char c)
{
    return c == '\r' || c == '\n';
}

// Goes through a text's lines forward, counting them.
class LineCursor {
public:
    explicit LineCursor(QByteArrayView text) : m_text(text) {}

    // Moves to the line that holds position (never backwards).
    void moveTo(qsizetype position)
    {
        const char *data = m_text.data();
        // The test is > and not >=, so a position on the break itself (at m_end) stays on this
        // line. Setting m_end to -1 makes lineEnd scan again from the new start.
        while (position > lineEnd()) {
            // Past this line's end lies its break: CR LF, CR or LF.
            const bool crLf = data[m_end] == '\r' && m_end + 1 < m_text.size() && data[m_end + 1] == '\n';
            // Skipping two bytes for CR LF makes it end one line, not two.
            m_start = m_end + (crLf ? 2 : 1);
            m_end = -1;
            ++m_line;
        }
    }
    int line() const { return m_line; }
    qsizetype start() const { return m_start; }
    // Scans to the next break only once per line and caches the result in m_end.
    qsizetype lineEnd()
    {
        if (m_end < 0) {
            const char *data = m_text.data();
            qsizetype at = m_start;
            const qsizetype n = m_text.size();
            while (at < n && !isBreak(data[at]))
                ++at;
            m_end = at;
        }
        return m_end;
    }

private:
    QByteArrayView m_text;
    qsizetype m_start = 0;
    qsizetype m_end = -1;
    int m_line = 1;
};

// Skips continuation bytes (10xxxxxx). A lead byte of 0xF0 or above starts a four-byte character,
// which takes a surrogate pair. For "aé😀" the count is 1 + 1 + 2 = 4.
qsizetype utf16Length(QByteArrayView utf8)
{
    qsizetype units = 0;
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if ((b & 0xC0) != 0x80)
            units += b >= 0xF0 ? 2 : 1;
    }
    return units;
}

FileHits collectHits(const TextMatcher &matcher, QByteArrayView utf8, FileCodePage codePage)
{
    FileHits hits;
    hits.codePage = codePage;
    LineCursor cursor(utf8);
    LineHit *current = nullptr;
    qsizetype currentStart = -1;
    for (const TextMatcher::Match &m : allMatches(matcher, utf8)) {
        ++hits.count;
        cursor.moveTo(m.start);
        if (cursor.start() != currentStart) {
            if (hits.lines.size() >= FileHits::kKeptLines) {
                // Once the kept lines are full, currentStart still moves, so later matches on the
                // same dropped line also reach continue; hits.count has already counted them.
                current = nullptr;
                currentStart = cursor.start();
                continue;
            }
            hits.lines.append(LineHit{cursor.line(), {}, 0, {}});
            // The pointer is taken after append, because appending may move the list's items.
            current = &hits.lines.last();
            currentStart = cursor.start();
            const QByteArrayView line = utf8.sliced(currentStart, cursor.lineEnd() - currentStart);
            current->text = QString::fromUtf8(line);
        }
        if (!current)
            continue;
        // Positions are counted from the line's start in the full line, before any trimming.
        const int start = int(utf16Length(utf8.sliced(currentStart, m.start - currentStart)));
        const int length = int(utf16Length(utf8.sliced(m.start, m.end - m.start)));
        current->matches.append({start, length});
    }
    // Long lines (a whole page on one line) show a stretch around the first match.
    for (LineHit &line : hits.lines) {
        if (line.text.size() <= FileHits::kShownUnits)
            continue;
        // The stretch starts a quarter of kShownUnits before the first match. For a 1000-unit line
        // whose match is at 500, from = 400 and length = min(400, 600) = 400.
        int from = std::max(0, line.matches.front().first - FileHits::kShownUnits / 4);
        // Stepping back keeps a surrogate pair whole at the stretch's start.
        if (from > 0 && line.text[from].isLowSurrogate())
            --from;
        int length = std::min<int>(FileHits::kShownUnits, int(line.text.size()) - from);
        // A high surrogate at the end is dropped only when the stretch stops before the line's
        // end, where its pair would be cut off.
        if (length > 0 && from + length < line.text.size() && line.text[from + length - 1].isHighSurrogate())
            --length;
        line.text = line.text.mid(from, length);
        line.shownFrom = from;
    }
    return hits;
}

} // namespace

QList<TextMatcher::Match> allMatches(const TextMatcher &matcher, QByteArrayView utf8)
{
    QList<TextMatcher::Match> matches;
    qsizetype at = 0;
    while (at < utf8.size()) {
        // Each search resumes at the previous match's end, which keeps the matches apart and in
        // order.
        auto m = matcher.findForward(utf8, at, utf8.size());
        if (!m)
            break;
        at = m->end;
        matches.append(std::move(*m));
    }
    return matches;
}

FileSearcher::FileSearcher(const QString &searchText, const SearchOptions &options)
    : m_matcher(searchText, options), m_prefilter(searchText, options)
{
}

FileHits FileSearcher::searchFile(QByteArrayView bytes) const
{
    const FileKind kind = detectFileKind(bytes);
    if (kind.binary) {
        FileHits hits;
        hits.binary = true;
        return hits;
    }
    // The prefilter sees the raw bytes after the mark. A No answer returns empty hits without
    // decoding, with the code page as detected: an 8-bit file is not refined to ISO 8859-2 here.
    if (m_prefilter.look(bytes.sliced(kind.markBytes), kind.codePage) == RawPrefilter::Answer::No) {
        FileHits hits;
        hits.codePage = kind.codePage;
        return hits;
    }
    const FileText text = readFileText(bytes, kind);
    return collectHits(m_matcher, text.utf8, text.kind.codePage);
}

FileHits FileSearcher::searchUtf8(QByteArrayView utf8, FileCodePage codePage) const
{
    return collectHits(m_matcher, utf8, codePage);
}

/*
 * Rewrites a file's bytes with every match replaced, in the file's own code page. The text is read
 * as UTF-8 and all matches are found there. Each match's ends are mapped back to source bytes
 * through one forward-only SourceOffsets walk, and the bytes between matches are copied unchanged.
 * lineOf gives the line of a match whose replacement cannot be encoded.
 */
#include "findinfiles/FileReplace.h"

#include "findinfiles/FileSearch.h"
#include "findinfiles/FileText.h"

namespace {

int lineOf(QByteArrayView utf8, qsizetype position)
{
    int line = 1;
    for (qsizetype i = 0; i < position; ++i) {
        if (utf8[i] == '\n' || (utf8[i] == '\r' && (i + 1 >= utf8.size() || utf8[i + 1] != '\n')))
            ++line;
    }
    return line;
}

} // namespace

FileReplacement replaceInFile(QByteArrayView bytes, const TextMatcher &matcher, const QString &replacement)
{
    FileReplacement result;
    const FileText text = readFileText(bytes);
    if (text.kind.binary)
        return result;
    const QList<TextMatcher::Match> matches = allMatches(matcher, text.utf8);
    if (matches.isEmpty())
        return result;
    SourceOffsets offsets = text.offsets();
    const qsizetype mark = text.kind.markBytes;
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 8);
    out.append(bytes.first(mark));
    qsizetype copied = 0; // of text.source
    for (const TextMatcher::Match &m : matches) {
        // Matches come in order and never overlap, so these offsets only move forward, as
        // SourceOffsets needs.
        const qsizetype start = offsets.sourceOf(m.start);
        const qsizetype end = offsets.sourceOf(m.end);
        QString unencodable;
        const auto encoded = encodeFromUtf8(matcher.replacementFor(m, replacement), text.kind.codePage,
                                            &unencodable);
        // One unencodable replacement abandons the whole file: count returns to 0 and bytes stays
        // empty, so nothing gets written.
        if (!encoded) {
            result.unencodable = unencodable;
            result.unencodableLine = lineOf(text.utf8, m.start);
            result.count = 0;
            return result;
        }
        out.append(text.source.sliced(copied, start - copied));
        out.append(*encoded);
        copied = end;
        ++result.count;
    }
    out.append(text.source.sliced(copied));
    result.bytes = std::move(out);
    return result;
}

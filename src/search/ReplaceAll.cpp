/*
 * Implements replaceAll. It collects the matches of a range, forwards or backwards, skipping empty
 * matches that touch an earlier one. It then builds the text from the first match to the last,
 * with each match replaced, and records cut points so the caller can apply it in pieces. Nothing
 * is built if progress or the matcher stopped the run.
 */
#include "search/ReplaceAll.h"

#include "search/Utf8.h"

#include <vector>

namespace {

// Progress is told about every this many bytes of text passed.
constexpr qsizetype kProgressStep = 1 << 20;

} // namespace

ReplaceAllResult replaceAll(const TextMatcher &matcher, QByteArrayView text, qsizetype from,
                            qsizetype to, const QString &replacement, bool backwards,
                            const std::function<bool(int percent)> &progress)
{
    ReplaceAllResult result;
    std::vector<TextMatcher::Match> matches;
    // The span is at least 1, so the percentage never divides by zero.
    const qsizetype span = std::max<qsizetype>(1, to - from);
    qsizetype nextReport = kProgressStep;
    // Progress is reported at most once per kProgressStep bytes. For example, 1,048,576 bytes
    // passed of 4,194,304 reports 25.
    auto goOn = [&](qsizetype passed) {
        if (!progress || passed < nextReport)
            return true;
        nextReport = passed + kProgressStep;
        return progress(int(passed * 100 / span));
    };
    if (backwards) {
        qsizetype at = to;
        while (at >= from) {
            auto m = matcher.findBackward(text, from, at, true);
            if (!m)
                break;
            // An empty match moves the search back one character, or to -1 at offset 0, which ends
            // the loop. A non-empty match moves it to its start, so the next match found ends at
            // or before it.
            at = m->start == m->end ? (m->start > 0 ? Utf8::previousStart(text, m->start) : -1)
                                    : m->start;
            // The empty match at the start of the non-empty match found just before is skipped.
            if (m->start == m->end && !matches.empty() && matches.back().start == m->start)
                continue; // an empty match right before a match already found
            matches.push_back(std::move(*m));
            if (!goOn(to - at)) {
                result.stopped = true;
                return result;
            }
        }
        std::reverse(matches.begin(), matches.end());
    } else {
        qsizetype at = from;
        while (at <= to) {
            auto m = matcher.findForward(text, at, to, true);
            if (!m)
                break;
            if (m->end > m->start) {
                at = m->end;
            } else {
                // An empty match at the end of the text puts at past to, which ends the loop.
                if (m->start >= text.size())
                    at = text.size() + 1;
                else {
                    int length = 0;
                    Utf8::decode(text, m->start, &length);
                    at = m->start + length;
                }
                // An empty match right after a match stands for nothing new.
                if (!matches.empty() && matches.back().end == m->start)
                    continue;
            }
            matches.push_back(std::move(*m));
            if (!goOn(at - from)) {
                result.stopped = true;
                return result;
            }
        }
    }
    // The matcher may have refused to go on (keep-going or give-up) without any match being
    // returned. Such a run builds nothing.
    if (matcher.stopped()) {
        result.stopped = true;
        return result;
    }
    if (matches.empty())
        return result;
    result.count = int(matches.size());
    result.start = matches.front().start;
    result.end = matches.back().end;
    // One pass: the text between the matches, each match's replacement.
    const QByteArray plain = matcher.replacementFor({}, replacement);
    // A replacement with no "$" or "\" is taken to be the same for every match, so the text built
    // once from an empty match is reused.
    const bool same = !replacement.contains(u'$') && !replacement.contains(u'\\');
    qsizetype copied = result.start;
    qsizetype growth = 0;
    for (const auto &m : matches)
        growth += plain.size() - (m.end - m.start);
    result.text.reserve(result.end - result.start + std::max<qsizetype>(0, growth) + 16);
    qsizetype nextCut = result.start + ReplaceAllResult::kCutStep;
    for (const auto &m : matches) {
        // A cut is recorded before the first match that lies kCutStep or more past the last cut.
        // It pairs the old and new offsets of the text already copied, so each cut falls between
        // matches.
        if (m.start >= nextCut) {
            result.cuts.append({copied, result.text.size()});
            nextCut = copied + ReplaceAllResult::kCutStep;
        }
        // The text between matches is copied unchanged. Text after the last match lies outside
        // [start, end) and is left alone.
        result.text.append(text.sliced(copied, m.start - copied));
        result.text.append(same ? plain : matcher.replacementFor(m, replacement));
        copied = m.end;
    }
    return result;
}

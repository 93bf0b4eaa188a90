#pragma once

#include "search/TextMatcher.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

// Every match of a range replaced in one pass over the text: the new text of
// the part from the first match to the last, to put in place as one edit.
struct ReplaceAllResult {
    int count = 0;       // the matches replaced
    qsizetype start = 0; // the part of the old text that the new text replaces
    qsizetype end = 0;
    QByteArray text;
    bool stopped = false; // progress asked to stop; nothing is to be changed
    // Places between two matches, about every kCutStep bytes of old text, as
    // (offset in the old text, offset in text): the change may be made a
    // piece at a time, from one cut to the next.
    QList<QPair<qsizetype, qsizetype>> cuts;
    static constexpr qsizetype kCutStep = qsizetype(1) << 20;
};

// Matches in [from, to) of text, found forwards or backwards (the two differ
// only where matches overlap). progress hears the share done, 0..100, now
// and then, and may answer false to stop.
ReplaceAllResult replaceAll(const TextMatcher &matcher, QByteArrayView text, qsizetype from,
                            qsizetype to, const QString &replacement, bool backwards,
                            const std::function<bool(int percent)> &progress = {});

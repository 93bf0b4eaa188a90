#pragma once

#include "findinfiles/FileCodePage.h"
#include "search/TextMatcher.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// A file's bytes with every match replaced, in the file's own code page.
// Only the matched bytes change: the mark, the line breaks and every byte
// between matches stay as they were, also bytes the code page leaves undefined.
struct FileReplacement {
    QByteArray bytes;
    int count = 0;        // the matches replaced
    // Set when a replacement holds a character the code page cannot hold:
    // nothing is to be written then.
    QString unencodable;
    int unencodableLine = 0; // the line of the match it was to go into, from 1
    bool ok() const { return unencodable.isEmpty(); }
};

FileReplacement replaceInFile(QByteArrayView bytes, const TextMatcher &matcher,
                              const QString &replacement);

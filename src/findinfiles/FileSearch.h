#pragma once

#include "findinfiles/FileCodePage.h"
#include "findinfiles/RawPrefilter.h"
#include "search/SearchOptions.h"
#include "search/TextMatcher.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

// One line of a file that holds matches, as the results show it.
struct LineHit {
    int line = 0;        // from 1; CR LF, a lone CR and a lone LF each end a line
    QString text;        // the line, or a stretch of it around its first match when long
    int shownFrom = 0;   // where text begins in the line, in UTF-16 units
    // The matches, as (start, length) in UTF-16 units of the whole line.
    QList<QPair<int, int>> matches;
};

// What a search found in one file.
struct FileHits {
    FileCodePage codePage = FileCodePage::Windows1250;
    bool binary = false;
    int count = 0;        // every match, also on lines past kKeptLines
    QList<LineHit> lines; // the first kKeptLines lines with matches
    static constexpr int kKeptLines = 1000;
    // Lines longer than this show a stretch of this many units around their first match.
    static constexpr int kShownUnits = 400;
};

// Searches files for a text with the options of "Znajdź..." (case, whole
// words, a regular expression; no match holds a line break). A searcher
// serves one thread: each worker takes a copy.
class FileSearcher {
public:
    FileSearcher(const QString &searchText, const SearchOptions &options);

    bool isValid() const { return m_matcher.isValid(); }
    QString errorText() const { return m_matcher.errorText(); }
    const TextMatcher &matcher() const { return m_matcher; }

    // A whole file's bytes.
    FileHits searchFile(QByteArrayView bytes) const;
    // Text already in UTF-8 (an open document's), counted as codePage.
    FileHits searchUtf8(QByteArrayView utf8, FileCodePage codePage) const;

private:
    TextMatcher m_matcher;
    RawPrefilter m_prefilter;
};

// Every match of a UTF-8 text, in order, none empty and none overlapping.
QList<TextMatcher::Match> allMatches(const TextMatcher &matcher, QByteArrayView utf8);

#pragma once

#include <QString>

// What a search in files counted, for the results panel's summary line.
struct SearchTally {
    int total = 0;         // files the walk gave
    int searched = 0;      // files read and searched
    int withHits = 0;
    int hits = 0;
    int binary = 0;        // skipped: NUL bytes in the first block
    int unreadable = 0;    // skipped: could not be read (files and folders)
    int vanished = 0;      // skipped: gone before they were read
    qint64 milliseconds = 0;
    bool cancelled = false;
};

// "Przeszukano 3 z 4 plików" while a search runs.
QString progressText(int searched, int total);

// "Przeszukano 120 plików, trafienia w 3 plikach: 7; pominięto 2 pliki
// (binarne: 1, nieczytelne: 1); 0,25 s".
QString summaryText(const SearchTally &tally);

// What a replacement in files did.
struct ReplaceTally {
    int replaced = 0;      // matches replaced
    int files = 0;         // files written or changed in their windows
    int changedSince = 0;  // skipped: changed since the search
    int unencodable = 0;   // stopped: a character the code page cannot hold
    int failed = 0;        // could not be read or written
};

// "Zamieniono 7 wystąpień w 3 plikach; nie zmieniono 2 plików (...)".
QString replaceSummaryText(const ReplaceTally &tally);

// The question before a replacement: "Zamienić 7 wystąpień w 3 plikach?".
QString replaceQuestion(int hits, int files);

// The Polish form of a counted noun: one (1), few (2-4, 22-24...), many.
QString countedNoun(int n, const QString &one, const QString &few, const QString &many);

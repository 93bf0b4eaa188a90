#pragma once

#include "findinfiles/FileCodePage.h"
#include "search/SearchOptions.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <vector>

// Where the first of bytes stands in data, or -1.
qsizetype findAnyByte(const unsigned char *data, qsizetype n, const std::vector<unsigned char> &bytes);

// A run of bytes to look for where each place may hold any byte of a set:
// the bytes of a text's characters in every case they fold to.
class BytePattern {
public:
    bool isEmpty() const { return m_sets.empty(); }
    // Appends a character: the bytes of each of its forms, all the same length.
    void append(const std::vector<QByteArray> &forms);
    qsizetype size() const { return qsizetype(m_sets.size()); }
    // Picks the place to scan for: the one whose bytes are least common in text.
    void chooseAnchor();
    bool occursIn(QByteArrayView text) const;

private:
    std::vector<std::array<bool, 256>> m_sets;
    int m_anchor = 0;
    QByteArray m_exact;    // the run, when each place holds one byte only
    std::vector<unsigned char> m_anchorBytes; // the anchor set's bytes
};

// Looks for a plain search text in a file's bytes before anything is decoded:
// most files of a folder hold no match, and those are told without building
// their text. It may say "maybe" where the decoded text holds no match (the
// matcher decides then), never "no" where it holds one.
class RawPrefilter {
public:
    RawPrefilter(const QString &searchText, const SearchOptions &options);

    enum class Answer { No, Maybe, CannotTell };
    // text: the file's bytes after the mark, in the code page of its kind (an
    // 8-bit file in either 8-bit code page).
    Answer look(QByteArrayView text, FileCodePage codePage) const;

private:
    bool strayLetterIn(QByteArrayView text) const;

    bool m_active = false; // a plain, non-empty search text
    // Per encoding, the longest run of the text's characters whose forms all
    // have bytes of one length there (most texts: the whole text).
    BytePattern m_eightBit; // either 8-bit code page
    BytePattern m_utf8;
    BytePattern m_utf16le;
    BytePattern m_utf16be;
    // Bytes a UTF-8 file may hold outside any sequence that read as
    // Windows-1250 give a character of the text (see decodeCharacter).
    std::array<bool, 256> m_strayLetters{};
    std::vector<unsigned char> m_strayBytes; // the same bytes, listed
};

#pragma once

#include "findinfiles/FileCodePage.h"
#include "search/SearchOptions.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <vector>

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
    bool eightBitMayHold(QByteArrayView text) const;

    bool m_active = false;   // a plain, non-empty search text
    bool m_matchCase = false;
    QByteArray m_utf8;       // the text in UTF-8 (case-sensitive search)
    QByteArray m_utf16le;    // and in UTF-16 (case-sensitive search)
    QByteArray m_utf16be;
    // Per character of the text, the bytes of either 8-bit code page that match it.
    std::vector<std::array<bool, 256>> m_eightBit;
    int m_firstByte = -1;    // the only byte the first set holds, or -1
};

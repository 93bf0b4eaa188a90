#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// How the search in files reads a file's bytes: the encodings a text file is
// opened in, and an 8-bit file told apart as Windows-1250 or ISO 8859-2.
enum class FileCodePage { Windows1250, Iso88592, Utf8, Utf16Le, Utf16Be };

struct FileKind {
    FileCodePage codePage = FileCodePage::Windows1250;
    int markBytes = 0;   // the byte-order mark, kept and never searched
    bool binary = false; // NUL bytes in the first block of a file that is no UTF-16
};

// The bytes looked at for the kind of a file, as the program's open does.
constexpr qsizetype kFirstBlock = 16384;

// A byte-order mark, valid UTF-8 or UTF-16 as the program's open tells them
// (and UTF-16 without a mark, told by its NUL bytes); otherwise an 8-bit file,
// or a binary one when its first block holds a NUL byte. An 8-bit file is
// Windows-1250 until eightBitCodePage() says otherwise.
FileKind detectFileKind(QByteArrayView bytes);

// An 8-bit file's code page from the six letters whose bytes differ between
// the two (ą ś ź Ą Ś Ź): the one whose letters are more frequent, Windows-1250
// when neither shows.
FileCodePage eightBitCodePage(QByteArrayView bytes);

// "Windows-1250", "ISO 8859-2", "UTF-8", "UTF-16LE", "UTF-16BE".
QString codePageName(FileCodePage codePage);

// One character of text in the code page at bytes[at]: its code point and
// how many bytes it took. A byte no valid UTF-8 sequence starts is read as
// Windows-1250 (as the program's open reads it); a lone surrogate or an odd
// last byte of UTF-16 is U+FFFD.
char32_t decodeCharacter(QByteArrayView bytes, qsizetype at, FileCodePage codePage, int *length);

// How many bytes the character takes in UTF-8.
inline int utf8Length(char32_t ch)
{
    return ch < 0x80 ? 1 : ch < 0x800 ? 2 : ch < 0x10000 ? 3 : 4;
}

// The text (the bytes after the mark) as UTF-8, line breaks as they stand.
// (Valid UTF-8 needs no decoding: callers search such text where it lies.)
QByteArray decodeToUtf8(QByteArrayView text, FileCodePage codePage);

// Whether text is valid UTF-8 throughout, so that it needs no decoding.
bool isValidUtf8(QByteArrayView text);

// UTF-8 text in the code page; nothing, with *unencodable set to the first
// character it has no bytes for, when one cannot be written.
std::optional<QByteArray> encodeFromUtf8(QByteArrayView utf8, FileCodePage codePage,
                                         QString *unencodable);

// Walks a file's text and its UTF-8 decoding together, so that places found
// in the decoding name their bytes in the file. Places asked for must not go
// backwards.
class SourceOffsets {
public:
    SourceOffsets(QByteArrayView text, FileCodePage codePage, bool identity)
        : m_text(text), m_codePage(codePage), m_identity(identity) {}
    // The offset in text of the character that starts at utf8Offset.
    qsizetype sourceOf(qsizetype utf8Offset);

private:
    QByteArrayView m_text;
    FileCodePage m_codePage;
    bool m_identity;
    qsizetype m_source = 0;
    qsizetype m_utf8 = 0;
};

/*
 * Finds the first character of the editor's UTF-8 text that the Windows-1250 table cannot hold,
 * with the line it stands on, and names the code page that a save mode writes.
 * firstUnsavableCharacter walks the bytes itself: ASCII bytes only move the line count on, and
 * every other sequence is decoded by decodeAt and looked up with Windows1250::fromUnicode.
 */
#include "program/textfile/UnsavableCharacter.h"

#include "platform/codepage/Windows1250.h"

namespace {

// The code point of the UTF-8 sequence at data[i] and its length; a broken
// sequence counts as one unsavable byte.
char32_t decodeAt(QByteArrayView data, qsizetype i, int *length)
{
    const auto byte = [&](qsizetype k) { return static_cast<unsigned char>(data[k]); };
    const unsigned char lead = byte(i);
    // The lead byte alone sets the length: from 0xF0 up it needs three continuation bytes, from
    // 0xE0 two and from 0xC0 one. A byte below 0xC0 is a stray continuation and is not decoded.
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    char32_t code = extra == 3 ? lead & 0x07 : extra == 2 ? lead & 0x0F : lead & 0x1F;
    // A sequence that would run past the end is broken too. With 5 bytes and a lead at index 3
    // that needs two more, 3 + 2 >= 5 gives one byte of U+FFFD.
    if (extra == 0 || i + extra >= data.size()) {
        *length = 1;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            *length = 1;
            return 0xFFFD;
        }
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    *length = extra + 1;
    return code;
}

} // namespace

std::optional<UnsavableCharacter> firstUnsavableCharacter(QByteArrayView editorUtf8, SaveMode saveMode)
{
    if (saveMode == SaveModeUtf8)
        return std::nullopt;
    int line = 1;
    const qsizetype size = editorUtf8.size();
    for (qsizetype i = 0; i < size;) {
        const auto byte = static_cast<unsigned char>(editorUtf8[i]);
        if (byte < 0x80) {
            // A CR LF pair ends one line.
            if (byte == '\n' || (byte == '\r' && (i + 1 >= size || editorUtf8[i + 1] != '\n')))
                ++line;
            ++i;
            continue;
        }
        int length = 1;
        const char32_t code = decodeAt(editorUtf8, i, &length);
        // Code points above U+FFFF are unsavable outright, so the char16_t cast only ever sees
        // values that fit it.
        if (code > 0xFFFF || Windows1250::fromUnicode(char16_t(code)) < 0) {
            // A broken sequence is reported as U+FFFD rather than as its raw byte, which is not
            // valid UTF-8 on its own.
            const QString character = length == 1 ? QString(QChar(0xFFFD))
                                                  : QString::fromUtf8(editorUtf8.sliced(i, length));
            return UnsavableCharacter{character, line};
        }
        i += length;
    }
    return std::nullopt;
}

QString saveModeName(SaveMode saveMode)
{
    switch (saveMode) {
    case SaveModeIso88592:
        return QStringLiteral("ISO 8859-2");
    case SaveModeUtf8:
        return QStringLiteral("UTF-8");
    // Any value other than the two above is named Windows-1250, as encodeForSave writes
    // Windows-1250 for it.
    default:
        return QStringLiteral("Windows-1250");
    }
}

#pragma once

#include "highlight/Attribute.h"

#include <QByteArray>
#include <QStringView>

// Small pieces the three writers share.
namespace textout {

// Appends a character (a whole code point) as UTF-8.
void appendUtf8(QByteArray &out, char32_t ch);
// "#RRGGBB" of an explicit colour.
QByteArray hexColour(ColourValue colour);
// Runs f(code point) over a text, pairing surrogates; a lone surrogate
// comes out as U+FFFD.
template <typename F>
void forEachCodePoint(QStringView text, F &&f)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0xD800 || u > 0xDFFF) {
            f(char32_t(u));
        } else if (u < 0xDC00 && i + 1 < n && text[i + 1].unicode() >= 0xDC00
                   && text[i + 1].unicode() <= 0xDFFF) {
            f(char32_t(0x10000 + ((u - 0xD800) << 10) + (text[i + 1].unicode() - 0xDC00)));
            ++i;
        } else {
            f(char32_t(0xFFFD));
        }
    }
}

} // namespace textout

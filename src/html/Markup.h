#pragma once

#include <QString>

// Markup to put in place of the selection, and where the caret lands in it:
// caret counts UTF-16 units from the start of text (a line break is "\r\n").
struct Markup {
    QString text;
    qsizetype caret = 0;

    bool operator==(const Markup &) const = default;
};

// Markup with the caret after the whole text.
inline Markup caretAtEnd(QString text)
{
    const qsizetype length = text.size();
    return Markup{std::move(text), length};
}

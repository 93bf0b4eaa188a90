/*
 * Builds the before and after texts of "Ujmij" from a quick choice, and wraps a text in them, with
 * CR LF around it for own lines.
 */
#include "search/Enclose.h"

namespace Enclose {

Enclosure fromQuickChoice(const QString &choice)
{
    if (choice.size() == 1)
        return {choice, choice, false};
    if (choice.size() == 2)
        return {choice.left(1), choice.right(1), false};
    // A choice of three or more characters also gives an empty enclosure.
    return {};
}

QString apply(const QString &text, const Enclosure &enclosure)
{
    const QString nl = enclosure.ownLines ? QStringLiteral("\r\n") : QString();
    return enclosure.before + nl + text + nl + enclosure.after;
}

} // namespace Enclose

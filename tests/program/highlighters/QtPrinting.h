/*
 * Gives googletest PrintTo overloads so that failed comparisons of QString, QStringList and
 * Attribute values print readable text.
 */
#pragma once

#include "highlight/Attribute.h"

#include <QString>
#include <QStringList>

#include <ostream>

// Readable failure messages for the Qt values the tests compare.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
// The items are joined with " | " inside brackets, so an empty list prints as [].
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']';
}
inline void PrintTo(const Attribute &a, std::ostream *os)
{
    *os << a.storageName.toStdString() << "{fg " << a.foreground << ", bg " << a.background << ", style "
        << a.style << '}';
}

#pragma once

#include "platform/codepage/Windows1250.h"

#include <QByteArray>
#include <QString>

#include <ostream>

// Test cases are written as readable text; the tools see its Windows-1250 bytes.
inline QByteArray cp(const QString &text) { return Windows1250::encode(text); }
inline QString text(const QByteArray &bytes) { return Windows1250::decode(bytes); }

// So that a failed comparison shows the texts, line breaks and all.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"'
        << s.toUtf8().replace("\r", "\\r").replace("\n", "\\n").replace(QByteArray(1, '\0'), "\\0").toStdString()
        << '"';
}
inline void PrintTo(const QByteArray &b, std::ostream *os) { PrintTo(text(b), os); }

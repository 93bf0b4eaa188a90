/*
 * Helpers shared by the text-file tests: readable gtest printers, a byte-literal builder that
 * keeps embedded NULs, lookup of fixture files, and a collector for what a decoder hands the
 * editor.
 */
#pragma once

#include "program/textfile/LineFormat.h"
#include "program/textfile/TextLoad.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <gtest/gtest.h>

#include <ostream>

// Prints at most the first 200 bytes, both raw and as hex, and marks longer arrays with an
// ellipsis, so a multi-megabyte mismatch stays readable.
inline void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << '"' << bytes.left(200).toStdString() << "\" (hex " << bytes.left(200).toHex(' ').toStdString()
        << (bytes.size() > 200 ? " ...)" : ")");
}

inline void PrintTo(LineFormat format, std::ostream *os)
{
    // Indexed by the enum's integer value, so this order must follow the declaration order of
    // LineFormat.
    static const char *const names[] = {"CrLf", "Lf", "Cr", "LineSeparator"};
    *os << names[int(format)];
}

// Bytes with embedded NULs need their length stated.
template <std::size_t N>
QByteArray bytes(const char (&literal)[N])
{
    // N counts the literal's terminating NUL, so N - 1 is the written length; bytes("a\0b") gives
    // three bytes where a plain conversion would stop at one.
    return QByteArray(literal, N - 1);
}

inline QString testDataPath(const QString &name)
{
    const QString dir = qEnvironmentVariable("KALVERO_TEST_DATA", QStringLiteral(CODEPAGES_TEST_DATA));
    return dir + QStringLiteral("/data/") + name;
}

inline QByteArray readTestData(const char *name)
{
    QFile file(testDataPath(QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name << ": " << file.errorString().toStdString();
    return file.readAll();
}

// What a decoder handed to the editor, piece by piece.
struct CollectedText {
    QByteArray text;
    QList<QByteArray> pieces;

    EditorTextSink sink()
    {
        // Each call is kept twice: as its own piece, for tests about piece boundaries, and
        // appended to the whole text.
        return [this](const char *data, qsizetype size) {
            pieces.append(QByteArray(data, size));
            text.append(data, size);
        };
    }
};

#pragma once

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

// What poppler's tools read from a PDF file.
namespace PdfReading {

// The text of every page; a message naming the failure when it cannot be read.
inline QString text(const QString &pdf)
{
    if (!QFile::exists(pdf))
        return QStringLiteral("no file ") + pdf;
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The number of pages, -1 when it is no PDF.
inline int pages(const QString &pdf)
{
    if (!QFile::exists(pdf))
        return -1;
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(p.readAll()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

inline QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace PdfReading

/*
 * Reads a whole doc file, decodes it as Windows-1250 and makes every line break a single '\n';
 * when opening or reading fails it writes the program's error text to *error and returns nothing.
 */
#include "about/DocFile.h"

#include "platform/codepage/Windows1250.h"
#include "program/textfile/TextFile.h"

#include <QFile>

namespace DocFile {

std::optional<QString> read(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = fileErrorText(QStringLiteral("Nie można otworzyć pliku"), path, file.errorString());
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = fileErrorText(QStringLiteral("Nie można odczytać pliku"), path, file.errorString());
        return std::nullopt;
    }
    QString text = Windows1250::decode(bytes);
    // CR LF is replaced first so that it becomes one '\n', not two: a, CR LF, b, CR, c ends as a,
    // LF, b, LF, c.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

} // namespace DocFile

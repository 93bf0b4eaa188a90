/*
 * Lists the HTML skeleton templates and reads one of them from the program's resource file as
 * lines: the bytes are decoded as Windows-1250 and one final line break is trimmed before the
 * split.
 */
#include "html/HtmlTemplates.h"

#include "platform/codepage/Windows1250.h"
#include "program/Resources.h"

#include <QFile>
#include <QRegularExpression>

namespace HtmlTemplates {

const QList<Entry> &all()
{
    static const QList<Entry> entries = {
        {"mHTML401STemp", QStringLiteral("HTML 4.01 Strict"), QStringLiteral("HTML401Strict")},
        {"mHTML401TTemp", QStringLiteral("HTML 4.01 Transitional"), QStringLiteral("HTML401Trans")},
        {"mXHTML10STemp", QStringLiteral("XHTML 1.0 Strict"), QStringLiteral("XHTML10Strict")},
    };
    return entries;
}

QString resourcePath(const QString &resourceName)
{
    return QStringLiteral(":/kvr/HTML/") + resourceName;
}

QStringList lines(QByteArrayView bytes)
{
    QString text = Windows1250::decode(bytes);
    // Only one trailing break is removed, so "a\r\nb\r\n" gives a and b, while "a\n\n" gives a and
    // one empty line; empty bytes give a single empty line.
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    else if (text.endsWith(u'\r') || text.endsWith(u'\n'))
        text.chop(1);
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineBreak);
}

std::optional<QStringList> read(const QString &resourceName, QString *error)
{
    QFile file(resourcePath(resourceName));
    // A failed resource load and a failed open both return no lines and the same message; error
    // may be null.
    if (!Resources::load() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Nie znaleziono szablonu \"%1\" w pliku zasobów kvr.rcc!!!")
                         .arg(resourceName);
        return std::nullopt;
    }
    return lines(file.readAll());
}

} // namespace HtmlTemplates

/*
 * Converts between Windows-1250 file bytes and the editor's UTF-8 buffer. The bytes are decoded to
 * characters first, so line breaks are then handled character by character.
 */
#include "document/TextCodec.h"

#include "platform/codepage/Windows1250.h"

#include <QString>

namespace TextCodec {

QByteArray toEditorText(QByteArrayView fileBytes)
{
    const QString text = Windows1250::decode(fileBytes);
    QString out;
    out.reserve(text.size() + text.size() / 32);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            out += QStringLiteral("\r\n");
            // A CR LF pair is taken as one break: "a\r\nb" gives one CR LF, not two.
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n') {
            out += QStringLiteral("\r\n");
        } else {
            out += c;
        }
    }
    return out.toUtf8();
}

QByteArray fromEditorText(QByteArrayView editorUtf8, bool unixLineEnds)
{
    QString text = QString::fromUtf8(editorUtf8);
    // Only CR LF pairs are replaced, so a lone CR or LF in the buffer goes out unchanged.
    if (unixLineEnds)
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return Windows1250::encode(text);
}

} // namespace TextCodec

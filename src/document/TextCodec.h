#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Bytes of a text file to the editor's buffer (UTF-8, CR LF between lines)
// and back.
namespace TextCodec {

// Windows-1250 bytes to editor text; CR LF, LF and CR all become CR LF.
QByteArray toEditorText(QByteArrayView fileBytes);

// Editor text to Windows-1250 bytes ('?' for characters outside the code
// page), with CR LF or, for Unix line ends, LF between lines.
QByteArray fromEditorText(QByteArrayView editorUtf8, bool unixLineEnds);

} // namespace TextCodec

#pragma once

class QByteArray;
class QUrl;
class QWidget;

// The HTML preview lives in a module of its own, loaded when the first
// preview opens, so that the web engine (and the OpenGL context it makes)
// costs nothing at start-up and is linked into nothing else.
namespace PreviewModule {

// Shows the browser window on the preview file and returns when it has
// closed. charset names the character set of the file's bytes.
using ShowFunction = void (*)(QWidget *parent, const QUrl &file, const QByteArray &charset);
inline constexpr const char *showSymbol = "kalveroShowPreview";
inline constexpr const char *baseName = "kalvero_preview"; // libkalvero_preview.so

} // namespace PreviewModule

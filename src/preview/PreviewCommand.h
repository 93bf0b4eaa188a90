#pragma once

#include <QString>

class Editor;
class QWidget;
struct Settings;
struct TextFileFormat;

// "Podgląd HTML...": the editor's text, unsaved changes included, written to
// the preview file and shown in the browser window; the file goes when the
// window closes. The document is neither saved nor marked.
namespace PreviewCommand {

void mViewHTMLClick(Editor &editor, const TextFileFormat &format, const Settings &settings);

// Where the preview module is looked for: beside the executable, then in
// the program folder.
QString modulePath();

} // namespace PreviewCommand

#pragma once

#include <QString>

class DocumentText;
class QWidget;
struct Settings;
struct TextFileFormat;

// "Podgląd HTML...": the document's text, unsaved changes included, written
// to the preview file and shown in the browser window over parent; the file
// goes when the window closes. The document is neither saved nor marked.
namespace PreviewCommand {

void mViewHTMLClick(const DocumentText &text, QWidget *parent, const TextFileFormat &format,
                    const Settings &settings);

// Where the preview module is looked for: beside the executable, then in
// the program folder.
QString modulePath();

} // namespace PreviewCommand

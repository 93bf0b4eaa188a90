#pragma once

#include <QString>

class DocumentText;
class LongWork;
class QWidget;
struct Settings;
struct SaveOptions;

// "Podgląd HTML...": the document's text, unsaved changes included, written
// to the preview file as a save would write it (save: the document's save
// mode and line ends) and shown in the browser window over parent in the
// character set of those bytes, whatever the page declares; the file goes
// when the window closes. The document is neither saved nor marked. With
// work, a big text's file is written through it (progress, "Anuluj").
namespace PreviewCommand {

void mViewHTMLClick(const DocumentText &text, QWidget *parent, const SaveOptions &save,
                    const Settings &settings, LongWork *work = nullptr);

// Where the preview module is looked for: beside the executable, then in
// the program folder.
QString modulePath();

} // namespace PreviewCommand

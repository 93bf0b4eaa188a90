#pragma once

#include <functional>

class QMenu;
class QWidget;
class TextDocument;
class TokenSource;
struct ExportFormat;

// What the document shows now: its highlighter, or the multi-highlighter.
using HighlighterOfDocument = std::function<const TokenSource *()>;

// The submenu "Eksportuj" (mExport) with "HTML...", "RTF..." and "TeX..."
// (mExportHTML, mExportRTF, mExportTeX), exporting the document's whole text
// coloured by its current highlighter. parent owns the menu, and the save
// dialog and error box stand over it.
QMenu *createExportMenu(TextDocument &document, HighlighterOfDocument highlighter, QWidget *parent);

// One export: the save dialog, the name rule, the writer, the file. An empty
// text or no highlighter writes nothing; a file that cannot be written gets
// the standard error box. A big text is written through the document's long
// work (progress in the status bar, "Anuluj" stops it and writes nothing).
void exportDocument(const ExportFormat &format, TextDocument &document, const TokenSource *highlighter,
                    QWidget *parent);

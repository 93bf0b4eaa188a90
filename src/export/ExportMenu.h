#pragma once

#include <functional>

class Editor;
class QMenu;
class QWidget;
class TokenSource;
struct ExportFormat;

// What the document shows now: its highlighter, or the multi-highlighter.
using HighlighterOfDocument = std::function<const TokenSource *()>;

// The submenu "Eksportuj" (mExport) with "HTML...", "RTF..." and "TeX..."
// (mExportHTML, mExportRTF, mExportTeX), exporting the editor's whole text
// coloured by the document's current highlighter. parent owns the menu.
QMenu *createExportMenu(Editor *editor, HighlighterOfDocument highlighter, QWidget *parent);

// One export: the save dialog, the name rule, the writer, the file. An empty
// text or no highlighter writes nothing; a file that cannot be written gets
// the standard error box.
void exportDocument(const ExportFormat &format, Editor *editor, const TokenSource *highlighter,
                    QWidget *parent);

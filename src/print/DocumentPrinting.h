#pragma once

#include "print/PageRenderer.h"
#include "print/PrintSettings.h"

#include <QObject>

#include <functional>

class QAction;
class QWidget;
class TextDocument;
class TokenSource;
struct ProgramValues;

// A text document's print settings (cEditPrint) and its print commands:
// "Ustawienia strony...", "Ustawienia drukarki...", "Podgląd wydruku..." and
// "Drukuj..." with the file toolbar's "Drukuj" and "Podgląd wydruku".
class DocumentPrinting : public QObject {
    Q_OBJECT
public:
    struct Source {
        std::function<const TokenSource *()> highlighter; // what the document shows
        std::function<QFont()> font;                      // the editor's font (required)
        std::function<QString()> title;                   // the document's FileName
    };

    DocumentPrinting(TextDocument &document, Source source, const ProgramValues &values, QWidget *window);

    PrintSettings cEditPrint;

    QAction *mPageSetup = nullptr;
    QAction *mPrintSetup = nullptr;
    QAction *mPrintPreview = nullptr;
    QAction *mPrint = nullptr;
    QAction *tPrintPreview = nullptr;
    QAction *tPrint = nullptr;

    // What the print component takes from the document each time: its text,
    // highlighter, the editor's font and tab width, and the title.
    PrintDocument takeEditor() const;

    void mPageSetupClick();
    void mPrintClick();
    void mPrintSetupClick();
    void mPrintPreviewClick();

private:
    TextDocument &m_document;
    Source m_source;
    QWidget *m_window;
};

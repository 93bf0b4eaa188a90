#pragma once

#include "search/EditorSearch.h"

#include <QObject>

class DocumentText;
class ProgramContext;
class QWidget;
class TextDocument;

// The search commands of one text document: the dialogs, "Znajdź
// następny"/"Znajdź poprzedni", go to line, enclosing and the series of
// replacements. They act on the document's text; the settings and
// histories are the program's.
class DocumentSearch : public QObject {
    Q_OBJECT
public:
    // window: the document window (the dialogs' parent; its client area
    // holds the replace question). Long searches and replacements run as the
    // document's long work.
    DocumentSearch(TextDocument &document, ProgramContext &context, QWidget *window);

    void mFindClick();
    void mReplaceClick();
    void mFindNextClick();
    void mFindPrevClick();
    void mGoToLineClick();
    void mBracketClick();
    void mMultiReplaceClick();

    // False until a dialog search ran: the next search covers the whole scope.
    bool continueFromCaret() const { return m_continueFromCaret; }
    // The engine the editor searches with: the regular-expression one after a
    // dialog search or replacement with "Wyrażenie regularne".
    bool regexEngine() const { return m_regexEngine; }

private:
    void showDialog(bool replacing);
    // One search or replacement with the stored settings.
    void runSearch(bool replacing, bool backwards);
    SearchOutcome callSearchReplace(const QString &searchText, const QString &replaceText,
                                    const SearchOptions &options);
    // Asks whether to replace the occurrence selected on screen; the
    // replacement itself is the caller's (searchReplace) to make.
    ReplaceAction cEditReplaceText(const QString &searchText, const QString &replaceText, int line,
                                   int column);
    QString wordAtCaret() const;

    DocumentText &text() const;

    TextDocument &m_document;
    ProgramContext &m_context;
    QWidget *m_window;
    bool m_continueFromCaret = false;
    bool m_regexEngine = false;
};

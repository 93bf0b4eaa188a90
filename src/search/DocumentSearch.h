#pragma once

#include "search/EditorSearch.h"

#include <QObject>

class Editor;
class ProgramContext;
class QWidget;

// The search commands of one text document: the dialogs, "Znajdź
// następny"/"Znajdź poprzedni", go to line, enclosing and the series of
// replacements. They act on the document's editor; the settings and
// histories are the program's.
class DocumentSearch : public QObject {
    Q_OBJECT
public:
    // window: the document window (the dialogs' parent; its client area
    // holds the replace question); busy runs long replacements.
    DocumentSearch(Editor *editor, ProgramContext &context, QWidget *window, BusyRunner busy = {});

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
    ReplaceAction cEditReplaceText(const QString &searchText, const QString &replaceText, int line,
                                   int column);
    QString wordAtCaret() const;

    Editor *m_editor;
    ProgramContext &m_context;
    QWidget *m_window;
    BusyRunner m_busy;
    bool m_continueFromCaret = false;
    bool m_regexEngine = false;
};

#pragma once

#include <QList>
#include <QObject>
#include <QMenu>
#include <QPointer>

#include "highlight/ScintillaLexer.h"

#include <memory>

class Editor;
class Highlighter;
class HighlighterSet;
class MultiHighlighter;
class QAction;
class QActionGroup;
class QMenu;
class ScintillaLexer;
struct Settings;
class TokenSource;

// A text document's choice of highlighter: the ten highlighter actions, the
// "Kolorowanie składni" menu with "Multi Highlighting", and the document's
// multi-highlighter cMultiHigh, whose default highlighter always holds the
// document's choice. The editor shows cMultiHigh while multi-highlighting is
// on and the chosen highlighter itself while it is off.
class DocumentHighlighting : public QObject {
    Q_OBJECT
public:
    // Multi-highlighting is the program-wide option of settings.
    DocumentHighlighting(Editor *editor, const HighlighterSet &set, Settings &settings,
                         QObject *parent);
    ~DocumentHighlighting() override;

    QMenu *menu() const { return m_menu; }                    // "Kolorowanie składni"
    QList<QAction *> toolbarActions() const { return m_toolbar; } // HTML, C++, ... Generic
    QAction *action(const QString &componentName) const;     // actCPP for "hlCPP", ...
    QAction *mMultiHigh = nullptr;

    // At creation: hlGen chosen, the multi-highlighter shown when on.
    void setUp(bool multiHigh);
    // In OpenFile: the highlighter for the file's extension (with its dot).
    void chooseForExtension(const QString &extension);
    // A file of this extension would be shown as plain text: words and
    // spaces, nothing of a language.
    bool showsPlainText(const QString &extension) const;
    // The "Multi Highlighting" item or the options dialog switched it.
    void setMultiHigh(bool on);

    // The document's choice, and what the editor shows now.
    const Highlighter &choice() const;
    const TokenSource *shown() const { return m_shown; }
    MultiHighlighter &cMultiHigh() const { return *m_multi; }

signals:
    // The choice changed: the save dialog's file type follows it.
    void choiceChanged();

private:
    void show(const TokenSource &source);
    void actionExecuted(QAction *action);

    QPointer<Editor> m_editor; // the window may take its editor down first
    const HighlighterSet &m_set;
    Settings &m_settings;
    std::unique_ptr<MultiHighlighter> m_multi;
    const TokenSource *m_shown = nullptr;
    QPointer<ScintillaLexer> m_lexer;
    QActionGroup *m_group = nullptr;
    QPointer<QMenu> m_menu;
    QList<QAction *> m_toolbar;
};

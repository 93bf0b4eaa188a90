#pragma once

#include "document/Templates.h"

#include <QList>
#include <QObject>

class Editor;
class QKeyEvent;
struct Settings;

// The typing aids of a document's editor, reading the program-wide settings
// at the moment of the key:
// - Ctrl+Enter types "<br />" (XHTML on) or "<br>" (off) and a line break,
//   Ctrl+Space types "&nbsp;", both over the selection; only with exactly
//   Ctrl held, and the character of the key itself is never typed;
// - with AutoBracket on, the openers [ ( " < { ' ` replace the selection by
//   their pair and leave the caret between the two;
// - Shift+Space expands the abbreviation in front of the caret from the
//   template list as one undo step; the space is never typed.
// Every change goes through the editor's own change notification.
class EditingAids : public QObject {
    Q_OBJECT
public:
    // Watches editor (and is owned by it).
    EditingAids(Editor *editor, const Settings &settings, QList<Template> templates);

    // The aids with the template list of SynAC.txt in the program folder
    // (none when the file is missing or unreadable).
    static EditingAids *attach(Editor *editor, const Settings &settings);

    const QList<Template> &templates() const { return m_templates; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleKey(const QKeyEvent &key);
    bool wantsShortcut(const QKeyEvent &key) const;
    void closeBracket(QChar opener);
    void expandTemplate();

    Editor *m_editor;
    const Settings &m_settings;
    QList<Template> m_templates;
};

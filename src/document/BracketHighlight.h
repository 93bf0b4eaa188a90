#pragma once

#include <QObject>
#include <QPointer>

class DocumentHighlighting;
class Editor;
struct Settings;

// Paints the bracket pair at the caret red on yellow: only ( ) [ ] { }, only
// a bracket the highlighter draws as a symbol (not one in a string or a
// comment), and none while text is selected or the option is off.
class BracketHighlight : public QObject {
    Q_OBJECT
public:
    BracketHighlight(Editor *editor, const DocumentHighlighting &highlighting,
                     const Settings &settings, QObject *parent);

    // Repaints for the caret where it is now.
    void update();
    // The positions painted now (buffer positions), -1 when none.
    qsizetype bracket() const { return m_painted[0]; }
    qsizetype partner() const { return m_painted[1]; }

private:
    QString attributeNameAt(qsizetype position);
    void paint(qsizetype position, int slot);
    void clear();

    QPointer<Editor> m_editor;
    const DocumentHighlighting &m_highlighting;
    const Settings &m_settings;
    qsizetype m_painted[2] = {-1, -1};
};

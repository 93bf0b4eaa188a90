#pragma once

#include "document/EditorOptions.h"

#include <QDialog>
#include <QPushButton>

#include <array>

class QCheckBox;
class QComboBox;
class QKeySequenceEdit;
class QLabel;
class QSpinBox;
class QTableWidget;

// A button that shows a colour and lets the user pick another one, or go
// back to the colour it started with (a system colour follows the palette).
class OptionColourButton : public QPushButton {
    Q_OBJECT
public:
    OptionColourButton(ColourValue colour, ColourValue defaultColour, QWidget *parent = nullptr);

    ColourValue colour() const { return m_colour; }
    void setColour(ColourValue colour);

signals:
    void colourChanged();

private:
    void chooseColour();

    ColourValue m_colour;
    ColourValue m_default;
};

// "Ustawienia Edytora": every member of the editor option set on four pages
// (options, font and colours, gutter, keys).
class TfEditorOptions : public QDialog {
    Q_OBJECT
public:
    explicit TfEditorOptions(const EditorOptions &options, QWidget *parent = nullptr);

    // Shows the dialog; options changes only when it is confirmed.
    static bool edit(EditorOptions &options, QWidget *parent);

    // The option set the controls show.
    EditorOptions options() const;

private:
    struct FontControls {
        QComboBox *family = nullptr;
        QSpinBox *size = nullptr;
        std::array<QCheckBox *, 4> styles{}; // bold, italic, underline, strike-out
    };

    QWidget *createOptionsPage();
    QWidget *createLookPage();
    QWidget *createGutterPage();
    QWidget *createKeysPage();
    QWidget *createFontControls(FontControls &controls, const EditorOptions::FontSpec &font,
                                const QString &name);
    EditorOptions::FontSpec fontOf(const FontControls &controls, ColourValue colour) const;
    QSpinBox *spinBox(const QString &name, int value, int low, int high);
    QCheckBox *checkBox(const QString &name, const QString &caption, bool checked);
    QComboBox *caretBox(const QString &name, EditorOptions::CaretShape shape);
    void updatePreview();

    // The key page.
    void showKeystroke(int row);
    void assignKey(bool alternate);
    void clearKeys();
    void restoreDefaultKeys();

    EditorOptions m_options; // members the controls do not show keep their values
    QList<QCheckBox *> m_flagBoxes;   // one per flag bit, in bit order
    QList<QCheckBox *> m_bookMarkBoxes;
    QCheckBox *m_wantTabs = nullptr;
    QCheckBox *m_hideSelection = nullptr;
    QSpinBox *m_tabWidth = nullptr;
    QSpinBox *m_extraLineSpacing = nullptr;
    QSpinBox *m_rightEdge = nullptr;
    QSpinBox *m_maxUndo = nullptr;
    QSpinBox *m_maxScrollWidth = nullptr;
    QComboBox *m_insertCaret = nullptr;
    QComboBox *m_overwriteCaret = nullptr;

    FontControls m_font;
    QLabel *m_preview = nullptr;
    OptionColourButton *m_textColour = nullptr;
    OptionColourButton *m_background = nullptr;
    OptionColourButton *m_selectedText = nullptr;
    OptionColourButton *m_selectedBackground = nullptr;
    OptionColourButton *m_rightEdgeColour = nullptr;

    QCheckBox *m_gutterVisible = nullptr;
    QCheckBox *m_lineNumbers = nullptr;
    QSpinBox *m_gutterDigits = nullptr;
    FontControls m_gutterFont;
    OptionColourButton *m_gutterText = nullptr;
    OptionColourButton *m_gutterColour = nullptr;

    QList<EditorOptions::Keystroke> m_keystrokes;
    QTableWidget *m_keyTable = nullptr;
    QKeySequenceEdit *m_keyEdit = nullptr;
    QLabel *m_keyNote = nullptr;
};

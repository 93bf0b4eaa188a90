#pragma once

#include "highlight/Attribute.h"
#include "program/HighlighterRegistry.h"

#include <QColor>
#include <QDialog>
#include <QToolButton>

#include <functional>
#include <optional>

class Editor;
class HighlighterSet;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QToolBar;

// A tool button showing a colour integer as a swatch; "no colour" is a white
// square struck through in red.
class ColourButton : public QToolButton {
    Q_OBJECT
public:
    explicit ColourButton(QWidget *parent = nullptr);

    ColourValue colour() const { return m_colour; }
    void setColour(ColourValue colour);

private:
    ColourValue m_colour = kNoColour;
};

// "Kolorowanie składni": the colour editor of the highlighters' attributes.
// Every change goes to the shared highlighter at once, so the preview and
// all open documents show it; only "Zapisz" writes the scheme files.
class TfColEdit : public QDialog {
    Q_OBJECT
public:
    explicit TfColEdit(const HighlighterList &highlighters, QWidget *parent = nullptr);
    ~TfColEdit() override;

    // The menu command: shows the editor modally over the highlighters of the
    // main window; "Zapisz" writes their scheme files, a failure shows in the
    // standard error box.
    static void run(const HighlighterSet &highlighters, QWidget *parent);

    // The colour dialog, preset with the button's colour; nothing when the
    // user cancels. Tests put their own answer here.
    std::function<std::optional<QColor>(const QColor &initial)> dlgColor;

    // The highlighter chosen in cLangs and the attribute chosen in
    // cAttributes (-1 when none).
    Highlighter *selectedHighlighter() const;
    int selectedAttribute() const;

    // The steps of the editor, run by its controls.
    void cLangsSelect();
    void cAttributesClick();
    void btnBoldClick();
    void btnItalicClick();
    void btnUnderClick();
    void btnStrikeClick();
    void btnForgroundClick();
    void btnBackgroundClick();

    QComboBox *cLangs;
    QListWidget *cAttributes;
    Editor *cPreview;
    QToolBar *tbStyle;
    QToolButton *btnBold;
    QToolButton *btnItalic;
    QToolButton *btnUnder;
    QToolButton *btnStrike;
    ColourButton *btnForground;
    ColourButton *btnBackground;
    QLabel *lNote;
    QPushButton *btnOK;
    QPushButton *btnCancel;

private:
    QToolButton *styleButton(const char *name, const char *icon);
    void styleClicked(const QToolButton *button, StyleBit bit);
    void colourClicked(ColourButton *button, bool foreground);

    HighlighterList m_highlighters;
};

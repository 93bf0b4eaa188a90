#pragma once

#include "highlight/Attribute.h"

#include <QList>
#include <QString>

// The editor option set: the group of editor settings the program writes and
// reads as a whole (kalvero.edo in the program folder). The initial values
// are the editor as designed. Colours are the colour integers of
// Attribute.h, so that system colours stay system colours.
struct EditorOptions {
    // Option flags of the editor.
    enum Flag : unsigned {
        eoAutoIndent = 1u << 0,        // a new line starts with the indentation of the line above
        eoDragDropEditing = 1u << 1,   // selected text can be dragged and dropped
        eoShowSpecialChars = 1u << 2,  // spaces, tabs and line ends are drawn
        eoTabsToSpaces = 1u << 3,      // the Tab key and indenting insert spaces
        eoTabIndent = 1u << 4,         // Tab inside the indentation indents the line
        eoSmartTabDelete = 1u << 5,    // Backspace inside the indentation unindents
        eoScrollPastEol = 1u << 6,     // the caret may stand past the end of a line
        eoScrollPastEof = 1u << 7,     // the last line may scroll up to the top
    };
    static constexpr unsigned kAllFlags = (1u << 8) - 1;

    enum BookMarkFlag : unsigned {
        bmEnableKeys = 1u << 0,    // Ctrl+Shift+digit sets bookmark, Ctrl+digit goes to it
        bmGlyphsVisible = 1u << 1, // the bookmark's digit is drawn in the margin
    };
    static constexpr unsigned kAllBookMarkFlags = 3;

    enum class CaretShape { VerticalLine, HorizontalLine, HalfBlock, Block };

    struct FontSpec {
        QString family;
        int size = 10; // points
        int style = 0; // StyleBit of Attribute.h
        ColourValue colour = systemColour(8); // text

        bool operator==(const FontSpec &) const = default;
    };

    struct GutterSpec {
        bool visible = true;
        int digits = 3; // the width, in digits of the gutter font
        bool lineNumbers = false;
        FontSpec font;
        ColourValue colour = systemColour(15); // background

        bool operator==(const GutterSpec &) const = default;
    };

    struct SelectionColours {
        ColourValue foreground = systemColour(14);
        ColourValue background = systemColour(13);

        bool operator==(const SelectionColours &) const = default;
    };

    // One editor command and the keys bound to it: Qt key combinations
    // (key code plus modifier bits), 0 for none.
    struct Keystroke {
        QString command; // the command's name in EditorCommands
        int key = 0;
        int alternateKey = 0;

        bool operator==(const Keystroke &) const = default;
    };

    EditorOptions();

    unsigned Options = eoAutoIndent | eoDragDropEditing;
    unsigned BookMarkOptions = bmEnableKeys | bmGlyphsVisible;
    ColourValue Color = systemColour(5); // the editor's background
    // Courier New of height -13 pixels, that is 10 points on a 96 dpi screen.
    FontSpec Font{QStringLiteral("Courier New"), 10, 0, systemColour(8)};
    int ExtraLineSpacing = 0; // pixels added to every line
    // The gutter's designed font is a small bitmap terminal font; the generic
    // monospace family of 8 points stands in for it.
    GutterSpec Gutter{true, 3, false, FontSpec{QStringLiteral("Monospace"), 8, 0, systemColour(8)},
                      systemColour(15)};
    int RightEdge = 80; // column of the right edge line; 0: no line
    ColourValue RightEdgeColor = rgbColour(0xC0, 0xC0, 0xC0);
    bool WantTabs = true; // Tab is typed into the text instead of moving the focus
    CaretShape InsertCaret = CaretShape::VerticalLine;
    CaretShape OverwriteCaret = CaretShape::Block;
    bool HideSelection = false; // the selection is hidden while the editor has no focus
    int MaxScrollWidth = 1024;  // characters the view scrolls sideways
    int MaxUndo = 1024;         // 0 keeps no undo history
    SelectionColours SelectedColor;
    int TabWidth = 8;
    // Every command of EditorCommands, in its order.
    QList<Keystroke> Keystrokes;

    bool operator==(const EditorOptions &) const = default;

    // The key bindings of the designed editor.
    static QList<Keystroke> defaultKeystrokes();

    // The option set as the text of kalvero.edo.
    QString serialize() const;
    // Reads the text of kalvero.edo. Every value that is missing, unknown or
    // out of range keeps its designed default, key by key; nothing is reported.
    static EditorOptions parse(const QString &text);

    // The file: UTF-8, so that any font name survives. A missing or
    // unreadable file gives the designed defaults.
    static EditorOptions load(const QString &path);
    // Replaces the file; false with *error set when it cannot be written.
    bool save(const QString &path, QString *error) const;

    // The limits parse and the options dialog keep values in.
    static constexpr int kMinFontSize = 1, kMaxFontSize = 400;
    static constexpr int kMaxExtraLineSpacing = 100;
    static constexpr int kMinGutterDigits = 1, kMaxGutterDigits = 20;
    static constexpr int kMaxRightEdge = 10000;
    static constexpr int kMaxScrollWidthLimit = 100000;
    static constexpr int kMaxUndoLimit = 1000000;
    static constexpr int kMinTabWidth = 1, kMaxTabWidth = 64;
};

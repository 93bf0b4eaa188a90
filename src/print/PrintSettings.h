#pragma once

#include "highlight/Attribute.h"

#include <QString>

#include <vector>

struct ProgramValues;

// The unit systems the page setup shows margins in, in the order of its list.
enum class MarginUnit { Millimetres, Centimetres, Inches, ThousandthsOfInch };

// Converts between millimetres, in which margins are kept, and a unit.
double millimetresTo(MarginUnit unit, double millimetres);
double millimetresFrom(MarginUnit unit, double value);

// Page margins, kept in millimetres.
struct Margins {
    MarginUnit unit = MarginUnit::Millimetres; // shown in the page setup
    double left = 13, right = 13, top = 25, bottom = 30;
    double header = 15, footer = 19; // distance of the header / footer from the page edge
    double leftHFTextIndent = 2, rightHFTextIndent = 2;
    double hfInternalMargin = 0.5;
    double gutter = 0;
    bool mirrorMargins = false;

    // The ten values in the page setup's reading order: Left, Right, Top,
    // Bottom, Gutter, Header, Footer, LeftHFTextIndent, RightHFTextIndent,
    // HFInternalMargin.
    static constexpr int kCount = 10;
    double &value(int index);
    double value(int index) const;
};

// A font as the print settings keep it (the widgets turn it into a QFont).
struct PrintFont {
    QString family = QStringLiteral("Arial");
    double pointSize = 10;
    int style = 0; // StyleBit flags
    ColourValue colour = rgbColour(0, 0, 0);
    bool operator==(const PrintFont &) const = default;
};

enum class ItemAlignment { Left, Center, Right };

// One text of a header or footer line.
struct HeaderFooterItem {
    QString text;
    PrintFont font;
    ItemAlignment alignment = ItemAlignment::Left;
    int lineNumber = 1; // 1, 2, ...: the items of one line share it
    bool operator==(const HeaderFooterItem &) const = default;
};

enum FrameType { FrameLine = 1, FrameBox = 2, FrameShaded = 4 };

struct HeaderFooter {
    int frameTypes = 0; // FrameType flags
    ColourValue lineColor = rgbColour(0, 0, 0);
    ColourValue shadedColor = rgbColour(0xC0, 0xC0, 0xC0); // silver
    PrintFont defaultFont;
    bool mirrorPosition = false; // left and right items change places on even pages
    std::vector<HeaderFooterItem> items;

    // The number of lines: the highest line number in use.
    int lineCount() const;
    // Renumbers the lines in use 1, 2, ... keeping their order.
    void renumberLines();
};

// The print settings of one document (cEditPrint).
struct PrintSettings {
    int copies = 1;
    Margins margins;
    bool lineNumbers = false;
    bool lineNumbersInMargin = false;
    bool highlight = true;
    bool colors = false;
    bool wrap = true;
    int tabWidth = 8; // the editor's tab width replaces it when printing
    ColourValue color = rgbColour(0xFF, 0xFF, 0xFF); // background of the printed text
    HeaderFooter header;
    HeaderFooter footer;
};

// The settings a new document window starts with, its footer naming this
// version of the program.
PrintSettings defaultPrintSettings(const ProgramValues &values);

/*
 * Converts margins between millimetres and the page setup's units, gives indexed access to the ten
 * margin values, keeps header and footer line numbers dense, and builds the header and footer a
 * new document prints with by default.
 */
#include "print/PrintSettings.h"

#include "program/ProgramValues.h"

#include <algorithm>
#include <map>

double millimetresTo(MarginUnit unit, double millimetres)
{
    switch (unit) {
    case MarginUnit::Millimetres: return millimetres;
    case MarginUnit::Centimetres: return millimetres / 10;
    case MarginUnit::Inches: return millimetres / 25.4;
    // Example: 25.4 mm is 1 inch, or 1000 thousandths of an inch.
    case MarginUnit::ThousandthsOfInch: return millimetres * 1000 / 25.4;
    }
    return millimetres;
}

double millimetresFrom(MarginUnit unit, double value)
{
    switch (unit) {
    case MarginUnit::Millimetres: return value;
    case MarginUnit::Centimetres: return value * 10;
    case MarginUnit::Inches: return value * 25.4;
    case MarginUnit::ThousandthsOfInch: return value * 25.4 / 1000;
    }
    return value;
}

double &Margins::value(int index)
{
    double *const values[kCount] = {&left,   &right,  &top,  &bottom, &gutter,
                                    &header, &footer, &leftHFTextIndent,
                                    &rightHFTextIndent, &hfInternalMargin};
    // An index out of range is clamped instead of failing: -1 reads left, 12 reads
    // hfInternalMargin.
    return *values[std::clamp(index, 0, kCount - 1)];
}

double Margins::value(int index) const
{
    // The const overload reuses the non-const table; the cast only builds pointers, and nothing is
    // written through them.
    return const_cast<Margins *>(this)->value(index);
}

int HeaderFooter::lineCount() const
{
    int lines = 0;
    for (const HeaderFooterItem &item : items)
        lines = std::max(lines, item.lineNumber);
    return lines;
}

void HeaderFooter::renumberLines()
{
    std::map<int, int> renumbered;
    for (const HeaderFooterItem &item : items)
        renumbered.emplace(item.lineNumber, 0);
    int next = 1;
    for (auto &[old, now] : renumbered)
        now = next++;
    for (HeaderFooterItem &item : items)
        item.lineNumber = renumbered[item.lineNumber];
}

PrintSettings defaultPrintSettings(const ProgramValues &values)
{
    PrintSettings s;
    s.header.frameTypes = FrameBox | FrameShaded;
    s.footer.frameTypes = FrameLine;
    const PrintFont font = s.header.defaultFont;
    PrintFont small = font;
    small.pointSize = 6;
    // Items that share a line number print as one line, so these four items make a two-line
    // header.
    s.header.items = {
        {QString(), font, ItemAlignment::Left, 1},
        {QStringLiteral("Strona: $PAGENUM$ z $PAGECOUNT$"), font, ItemAlignment::Right, 1},
        {QStringLiteral("$TITLE$"), font, ItemAlignment::Left, 2},
        {QStringLiteral("Data: $DATE$. Czas: $TIME$"), small, ItemAlignment::Right, 2},
    };
    s.footer.items = {
        {QStringLiteral("$PAGENUM$/$PAGECOUNT$"), font, ItemAlignment::Right, 1},
        {QStringLiteral("Wydruk z programu Kalvero ") + values.VersionYear + QStringLiteral(" v.")
             + values.VersionNumber + u' ' + values.VersionSuffix,
         small, ItemAlignment::Left, 1},
    };
    return s;
}

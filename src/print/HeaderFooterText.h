#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

// What the macros of header and footer texts stand for on one page.
struct MacroValues {
    int pageNumber = 1;
    QString pageCount; // the number of pages, or a stand-in while still counting
    QString title;
    QDateTime now;
    QLocale locale; // the system's date and time formats
};

// Replaces $PAGENUM$, $PAGECOUNT$, $TITLE$, $DATE$, $TIME$, $DATETIME$ and
// $TIMEDATE$ (the names without regard to case); any other text between
// dollar signs stays as it is.
QString expandMacros(const QString &text, const MacroValues &values);

// A margin as the page setup shows it: up to 15 significant digits, the
// locale's decimal separator, no trailing zeros.
QString marginText(double value, const QLocale &locale);
// A margin typed in the page setup, in the locale's number format; nothing
// for a text that is no number (an empty one included).
std::optional<double> parseMargin(const QString &text, const QLocale &locale);

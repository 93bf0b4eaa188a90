#pragma once

#include <QPageRanges>

#include <functional>

class PageRenderer;
class QPrinter;
class QWidget;

// One print, on a printer of its own: the file it goes to named, the pages
// printed, and the user told when they cannot be.

// Asks for the PDF file a print goes to, offering the printer's last one;
// the dialog asks before replacing a file. False when cancelled.
bool askPrintFile(QPrinter &printer, QWidget *parent);

// Prints the pages of `pages` (all when empty) on the printer, laying out
// what is left first; keepGoing(percent) as printPages() takes it. A print
// that cannot be made, or has no page in the range, is told to the user.
// Returns whether pages were printed.
bool printAndTell(PageRenderer &renderer, QPrinter &printer, const QPageRanges &pages, QWidget *parent,
                  const std::function<bool(int percent)> &keepGoing = {});

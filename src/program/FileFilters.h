#pragma once

#include <QString>
#include <QStringList>

// File filters in the "Description|mask;mask|Description|mask" form the
// program's open and save dialogs are built from.
namespace FileFilters {

// The filters of the nine highlighters that have one, in the order of the
// highlighter list (C/C++, CSS, Fortran, HTML, Java, JavaScript, Pascal, PHP,
// TeX).
QStringList highlighterFilters();

// The filters joined with "|" (each followed by one "|").
QString filterFromList(const QStringList &filters);

// The dialogs' filter string: the highlighter filters, then "All files (*.*)|*.*".
QString openFilter(const QStringList &filters = highlighterFilters());

// The same filter string as Qt name filters ("C++ Files (*.c *.cpp *.h *.hpp)"),
// one per entry, in order.
QStringList toNameFilters(const QString &filter);

} // namespace FileFilters

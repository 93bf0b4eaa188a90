#pragma once

#include <QByteArray>
#include <QList>
#include <QStringList>

// The file of a series of replacements ("multisrch.opt" and the lists saved
// with "Zapisz"): Windows-1250, one line per grid row with the header first,
// CR LF after every line, the cells joined with ";". A cell holding ";",
// beginning with a double quote or holding an odd number of them is written
// in double quotes with its own double quotes doubled.
namespace ListFile {

using Rows = QList<QStringList>;

QByteArray write(const Rows &rows);

// Lines end at CR LF, CR or LF; fields split at ";" outside double quotes (a
// quote switches in and out, counted over the whole line); a field that
// begins with a quote is unquoted up to its first single closing quote.
Rows read(const QByteArray &bytes);

} // namespace ListFile

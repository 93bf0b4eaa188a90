#pragma once

#include <QString>
#include <QStringList>

// The explorer's file masks.
namespace FileMasks {

// The mask list of the explorer: the filter string split at every "|"
// (empty pieces kept), without the descriptions (the pieces at even places
// from 0), so "HTML|*.htm;*.html|All files (*.*)|*.*" gives "*.htm;*.html"
// and "*.*".
QStringList fromFilter(const QString &filter);

// Whether a file name fits a mask of ";"-separated patterns with "*" and
// "?", letters of either case alike ("*.HTM" fits "*.htm"); "*.*" and "*"
// fit every name, also one without a dot.
bool matches(const QString &mask, const QString &fileName);

} // namespace FileMasks

#pragma once

#include <QString>

// The extension the save dialog's file type forces on the chosen name.
namespace SaveExt {

// File types 1..9 (the highlighter filters) force their extension, 10 ("All
// files") forces none (empty); any other number returns unchanged.
QString forFileType(int fileType, const QString &unchanged);

// Replaces the extension of the name part of path by ext, or appends ext when
// the name has none. An empty ext leaves path as it is.
QString apply(const QString &path, const QString &ext);

} // namespace SaveExt

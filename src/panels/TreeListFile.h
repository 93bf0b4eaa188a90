#pragma once

#include "panels/SnippetTree.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The list files pHTML.lst and pCSS.lst: one snippet tree as UTF-8 text.
//
//   kalvero-snippet-tree 1
//   -_0 <a |></a>
//   	-2 href="|"
//   end
//
// One line per item, parents before their children. The tabs at the start
// give the item's depth (a child is one deeper than its parent). Then a word
// without spaces: "+" expanded or "-" collapsed, "_" when a line is drawn
// under the row, and the picture's number when the item has one. One space,
// then the text, where "\\", "\t", "\r" and "\n" stand for a backslash, a
// tab, CR and LF. The last line "end" tells a whole file from one cut short.
namespace TreeListFile {

QByteArray write(const SnippetForest &tree);

// The tree, or nothing with *error saying what is wrong and where (a file
// cut short, a bad line, text that is not UTF-8).
std::optional<SnippetForest> read(QByteArrayView data, QString *error);

} // namespace TreeListFile

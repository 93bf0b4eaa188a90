#pragma once

#include <QList>
#include <QString>

// One item of a snippet tree (the HTML and CSS panels): its snippet text, its
// picture (-1: none), whether it is expanded, whether a line is drawn under
// its row, and its children.
struct SnippetNode {
    QString text;
    int icon = -1;
    bool expanded = false;
    bool divider = false;
    QList<SnippetNode> children;
};
// Declared apart: a defaulted one would meet QList<SnippetNode> before the
// type is complete, and QList would then refuse to compare them.
bool operator==(const SnippetNode &a, const SnippetNode &b);

using SnippetForest = QList<SnippetNode>;

namespace SnippetTrees {

// The trees the program starts with when it reads no list file.
SnippetForest builtInHtml();
SnippetForest builtInCss();

} // namespace SnippetTrees

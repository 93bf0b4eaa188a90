/*
 * Builds the CSS panel as a snippet tree panel with the built-in CSS tree, its object names,
 * caption and no icons.
 */
#include "panels/CssPanel.h"

CssPanel::CssPanel(ActiveDocument activeDocument, QWidget *parent)
    : SnippetTreePanel({.panelName = "pnlCSS",
                        .caption = QStringLiteral("CSS / CSS2"),
                        .treeName = "pCSSList",
                        .builtIn = SnippetTrees::builtInCss(),
                        .icons = {}},
                       std::move(activeDocument), parent)
{
}

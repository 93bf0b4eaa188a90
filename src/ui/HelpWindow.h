#pragma once

#include <QString>

class QWidget;

// The program's help: HTML pages under doc/help/ beside the program, shown in
// one help window.
namespace HelpWindow {

// The page of a help context (1: the main page, 20: the options dialog).
QString pageForContext(int context);

// Shows the page of the context, or an error box when the page is missing.
void showContext(int context, QWidget *parent);

} // namespace HelpWindow

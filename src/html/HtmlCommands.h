#pragma once

#include "html/QuickTags.h"

class DocumentText;
class QString;
class QWidget;
class TokenSource;
struct Markup;
struct Settings;

// The HTML commands of a text document, on its text. Each insertion is one
// undoable edit that keeps every character of the selection. parent is the
// window their dialogs and error boxes stand over.
namespace HtmlCommands {

// Puts markup in place of the selection and the caret where it says.
void insert(DocumentText &text, const Markup &markup);

// The quick tags. On a column block the tags and entities go on each row's
// piece (one undo step) and the rows stay in place; the line break with a
// new line and the META line would move the rows, so there they change
// nothing and say that they need a normal selection.
void mInsBoldClick(DocumentText &text, QuickTags::Emphasis kind);
void tInsTagBRClick(DocumentText &text, const Settings &settings);
void tInsTagBRnlClick(DocumentText &text, QWidget *parent, const Settings &settings);
void tInsTagSPANClick(DocumentText &text, int tag); // the fast tag of that item number
void tAmpNBSPClick(DocumentText &text, int tag);    // the entity of that item number
void mMetaIsoClick(DocumentText &text, QWidget *parent);
// Replaces the whole text with the template (one undoable edit, so the
// document counts as modified); a missing template leaves the text as it
// was and says which one is missing.
bool insertTemplate(DocumentText &text, QWidget *parent, const QString &resourceName);

// The element dialogs: each is made for this one use; Cancel changes nothing.
// The table dialog refuses on OK a table the memory cannot hold.
void mInsTableClick(DocumentText &text, QWidget *parent);
void mInsAnchorClick(DocumentText &text, QWidget *parent);
void mInsPicClick(DocumentText &text, QWidget *parent, const Settings &settings);
void mInsDivClick(DocumentText &text, QWidget *parent);
// html colours the builder's preview (none: plain).
void mInsFormClick(DocumentText &text, QWidget *parent, const TokenSource *html);

} // namespace HtmlCommands

#pragma once

#include "html/QuickTags.h"

class Editor;
class QString;
class TokenSource;
struct Markup;
struct Settings;

// The HTML commands of a text document, on its editor. Each insertion is one
// undoable edit that keeps every character of the selection.
namespace HtmlCommands {

// Puts markup in place of the selection and the caret where it says.
void insert(Editor &editor, const Markup &markup);

void mInsBoldClick(Editor &editor, QuickTags::Emphasis kind);
void tInsTagBRClick(Editor &editor, const Settings &settings);
void tInsTagBRnlClick(Editor &editor, const Settings &settings);
void tInsTagSPANClick(Editor &editor, int tag); // the fast tag of that item number
void tAmpNBSPClick(Editor &editor, int tag);    // the entity of that item number
void mMetaIsoClick(Editor &editor);
// Replaces the whole text with the template (one undoable edit, so the
// document counts as modified); a missing template leaves the text as it
// was and says which one is missing.
bool insertTemplate(Editor &editor, const QString &resourceName);

// The element dialogs: each is made for this one use; Cancel changes nothing.
void mInsTableClick(Editor &editor);
void mInsAnchorClick(Editor &editor);
void mInsPicClick(Editor &editor, const Settings &settings);
void mInsDivClick(Editor &editor);
// html colours the builder's preview (none: plain).
void mInsFormClick(Editor &editor, const TokenSource *html);

} // namespace HtmlCommands

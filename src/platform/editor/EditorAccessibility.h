#pragma once

// What assistive technology sees of an Editor.
//
// The editor control's own accessible converts the caret's place into a
// character count from the start of the text on every caret move: in a big
// text that is a scan of megabytes per key. While no assistive technology
// listens, an Editor gets a plain accessible instead; once one starts, the
// plain ones are dropped and the control's full text access takes over,
// behind a guard that answers "no text" where the memory left cannot hold
// what a client asked for (nothing a client asks may end the program).
// Installed once, by the first Editor.
void installEditorAccessibility();

// True once assistive technology listens to the program.
bool assistiveTechnologyListens();

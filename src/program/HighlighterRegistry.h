#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class Highlighter;

// The program's list of highlighters, sorted by language name, and what is
// derived from it: the file filters of the open and save dialogs, the
// highlighter of a file extension and the colour scheme files.

struct HighlighterEntry {
    QString languageName;
    Highlighter *highlighter = nullptr;
};
using HighlighterList = std::vector<HighlighterEntry>;

// Clears the list unless append is set, then adds the owner's highlighters
// from the last to the first, skipping a language name already listed
// (compared without regard to case), and sorts the list by language name
// without regard to case.
void BuildHighlighterList(const std::vector<Highlighter *> &owner, HighlighterList &list,
                          bool append = false);

// The non-empty filters of the list, each followed by "|" unless the text
// already ends with one.
QString FilterFromList(const HighlighterList &list);

// The dialogs' filter string: FilterFromList, then "All files (*.*)|*.*".
QString OpenFilter(const HighlighterList &list);

// The non-empty filters of the list, in its order.
QStringList HighlighterFilters(const HighlighterList &list);

// The first highlighter whose mask list (the filter after its first "|")
// holds the extension (".htm", compared in lower case) followed by ";" or
// the end of the list; only the first occurrence of the extension counts.
// nullptr for an empty extension or when none matches.
Highlighter *HighlighterForExt(const HighlighterList &list, const QString &extension);

// The 1-based entry of OpenFilter a save dialog starts on for a document
// with this highlighter: the position of its filter in filters, or the
// "All files" entry after them when it has none (the plain-text highlighter).
int FilterIndexOf(const QStringList &filters, const Highlighter &highlighter);

// The colour scheme file of a highlighter: folder + "syntax" + component
// name + ".ini" (folder ends with '/').
QString ColourSchemeFile(const QString &folder, const Highlighter &highlighter);

// Applies the highlighter's scheme file in folder. Each attribute takes its
// section (named by its storage name) when that section holds any key, and
// then only the keys present: Background, Foreground (colour integers) and
// Style (bits 1 bold, 2 italic, 4 underline, 8 strike-out). A missing file,
// section or key, or a value that is not a whole number, leaves the value
// as it is.
void LoadColourScheme(Highlighter &highlighter, const QString &folder);
void LoadColourSchemes(const HighlighterList &list, const QString &folder);

// Writes Background, Foreground and Style of every attribute into the
// highlighter's scheme file, keeping whatever else the file holds. Returns
// false and the reason (naming the file) when a file cannot be written; the
// other files are still written.
bool SaveColourScheme(const Highlighter &highlighter, const QString &folder, QString *error);
bool SaveColourSchemes(const HighlighterList &list, const QString &folder, QString *error);

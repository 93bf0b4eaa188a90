#pragma once

#include "program/ProgramContext.h"
#include "search/SearchOptions.h"

#include <QString>

#include <functional>

class DocumentText;

// The answers to the question before a replacement.
enum class ReplaceAction { Cancel, Skip, Replace, ReplaceAll };

// Asked before each replacement of a prompting run, with the occurrence
// selected on screen; line and column from 1.
using ReplaceQuestion = std::function<ReplaceAction(const QString &searchText,
                                                    const QString &replaceText, int line,
                                                    int column)>;

// Runs work that may be long (replacing all, a regular expression's search):
// big work while the window keeps painting, telling its share done, small
// work on the spot; the work answers false when it was stopped.
using BusyRunner = std::function<bool(const QString &what,
                                      const std::function<bool(const std::function<bool(int)> &)> &work)>;

struct SearchOutcome {
    int found = 0;  // occurrences found (replaced or not)
    QString error;  // a bad or too complex regular expression; nothing changed then
    bool stopped = false; // the user stopped a long search or replacement
};

// Search and replace in a document's text. Without replace it selects the first
// occurrence in the direction from the start point (the caret at its end, or
// at its start backwards) and scrolls to it. With replace it visits every
// occurrence from the start point to the end of the scope: without prompt
// all replacements are one undoable step; with prompt each confirmed one is a
// step, and everything after "yes to all" one more. The scope is the
// selection with selectedOnly (when something is selected; see
// ProgramContext::SearchBounds), otherwise the whole text; the start point is
// the scope's start (its end backwards) with entireScope, else the caret.
SearchOutcome searchReplace(DocumentText &text, const QString &searchText, const QString &replaceText,
                            const SearchOptions &options, ProgramContext::SearchBounds &bounds,
                            const ReplaceQuestion &ask = {}, const BusyRunner &busy = {});

// The error text of an expression that gave up on a line.
extern const QString TooComplexMessage;
// The error text of a search by expression that took longer than its budget
// (SearchOptions::regexBudget), naming it.
QString overBudgetMessage(std::chrono::milliseconds budget);

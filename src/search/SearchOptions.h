#pragma once

#include <chrono>

// The option set of a search or replacement. A replacement visits every
// occurrence in its scope; prompt asks before each one.
struct SearchOptions {
    bool matchCase = false;
    bool wholeWord = false;   // the regular-expression engine ignores it
    bool backwards = false;
    bool entireScope = false; // from the start (or end) of the scope, not from the caret
    bool selectedOnly = false;
    bool replace = false;
    bool prompt = false;
    bool regex = false;       // the regular-expression engine, not the plain one
    // The time the whole command may spend searching by expression.
    std::chrono::milliseconds regexBudget{30'000};
};

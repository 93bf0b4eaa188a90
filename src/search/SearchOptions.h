#pragma once

// The option set of a search or replacement. A replacement run always has
// replace and replaceAll together; prompt asks before each occurrence.
struct SearchOptions {
    bool matchCase = false;
    bool wholeWord = false;   // the regular-expression engine ignores it
    bool backwards = false;
    bool entireScope = false; // from the start (or end) of the scope, not from the caret
    bool selectedOnly = false;
    bool replace = false;
    bool replaceAll = false;
    bool prompt = false;
    bool regex = false;       // the regular-expression engine, not the plain one
};

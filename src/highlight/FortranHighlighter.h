#pragma once

#include "highlight/Highlighter.h"

// hlFor, Fortran 77 to 2008, fixed form (.f, .for, .f77) and free form
// (.f90) with one object. The tokenizer sees lines, not files, so it tells
// the forms apart line by line (see README.md, "Fortran"):
// - a '*' in column 1 makes a comment line; so does a 'C' or 'c' in column 1
//   unless the line reads as a free-form statement (a statement keyword
//   beginning with c, such as "call" or "contains", or an assignment such
//   as "c = 1" or "count(i) = 0");
// - a '!' outside a string starts a comment anywhere;
// - blanks in columns 1 to 5 and, in column 6, a character that is no
//   blank, no '0', no letter and not followed by a digit mark a fixed-form
//   continuation line (Symbol);
// - a '#' in column 1 makes a preprocessor line.
// Keywords and the dot operators (.and., .eq., .true., ...) are found
// without regard to case. Strings ('...' and "...", a doubled quote for a
// quote) continue on the next line when their line ends in '&' (free form).
// Numbers: 42, 1.0d0, 1.0e-3_dp, .5, BOZ constants (b'101', z"FF").
class FortranHighlighter : public Highlighter {
public:
    enum AttributeIndex {
        Comment,
        Identifier,
        Number,
        Preprocessor,
        ReservedWord,
        Space,
        String,
        Symbol,
    };

    // Only strings continued with '&' run on to the next line.
    enum State {
        Normal,
        SingleQuoted,
        DoubleQuoted,
    };

    FortranHighlighter();

    int tokenizeLine(QStringView line, int startState, std::vector<Token> &tokens) const override;
};

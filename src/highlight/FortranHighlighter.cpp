/*
 * Splits one Fortran line into tokens with a LineCursor and returns the state the next line starts
 * in. tokenizeLine first settles how the line begins: inside a string carried over from the line
 * before, as a '#' preprocessor line, as a column-1 comment line, or with a fixed-form
 * continuation mark. Then one loop takes a token at a time: blanks, '!' comments, strings, dot
 * words, numbers, words and single symbols. The three KeywordSet tables are built once, on first
 * use, and compare without regard to case. Only a string left open with a trailing '&' returns
 * something other than Normal, and the quote kind is kept so that the next call closes the string
 * with the right quote.
 */
#include "highlight/FortranHighlighter.h"

#include "highlight/KeywordSet.h"
#include "highlight/LineCursor.h"

using namespace charclass;

namespace {

using A = FortranHighlighter::AttributeIndex;

// Whole words found here become ReservedWord whatever their case; any other word is an Identifier.
const KeywordSet &keywords()
{
    static const KeywordSet set{
        {
            u"abstract", u"allocatable", u"allocate", u"assign", u"assignment", u"associate",
            u"asynchronous", u"backspace", u"bind", u"block", u"blockdata", u"call", u"case",
            u"character", u"class", u"close", u"codimension", u"common", u"complex", u"concurrent",
            u"contains", u"contiguous", u"continue", u"critical", u"cycle", u"data", u"deallocate",
            u"default", u"deferred", u"dimension", u"do", u"double", u"doubleprecision", u"elemental",
            u"else", u"elseif", u"elsewhere", u"end", u"endassociate", u"endblock", u"endblockdata",
            u"endcritical", u"enddo", u"endenum", u"endfile", u"endforall", u"endfunction", u"endif",
            u"endinterface", u"endmodule", u"endprocedure", u"endprogram", u"endselect",
            u"endsubmodule", u"endsubroutine", u"endtype", u"endwhere", u"entry", u"enum",
            u"enumerator", u"equivalence", u"error", u"exit", u"extends", u"external", u"final",
            u"flush", u"forall", u"format", u"function", u"generic", u"go", u"goto", u"if", u"implicit",
            u"import", u"impure", u"in", u"include", u"inout", u"inquire", u"integer", u"intent",
            u"interface", u"intrinsic", u"kind", u"len", u"lock", u"logical", u"module", u"namelist",
            u"non_intrinsic", u"non_overridable", u"none", u"nopass", u"nullify", u"only", u"open",
            u"operator", u"optional", u"out", u"parameter", u"pass", u"pause", u"pointer",
            u"precision", u"print", u"private", u"procedure", u"program", u"protected", u"public",
            u"pure", u"read", u"real", u"recursive", u"result", u"return", u"rewind", u"save",
            u"select", u"sequence", u"stop", u"submodule", u"subroutine", u"sync", u"target", u"then",
            u"to", u"type", u"unlock", u"use", u"value", u"volatile", u"wait", u"where", u"while",
            u"write",
        },
        KeywordSet::Case::Insensitive};
    return set;
}

// The dot operators and logical constants, between their dots.
const KeywordSet &dotWords()
{
    // Looked up by dotWordLength with the dots stripped, so ".AND." and ".and." both match "and".
    static const KeywordSet set{
        {u"and", u"or", u"not", u"eqv", u"neqv", u"eq", u"ne", u"lt", u"le", u"gt", u"ge", u"true",
         u"false"},
        KeywordSet::Case::Insensitive};
    return set;
}

// Statements of free-form code that may begin in column 1 with a 'c'.
const KeywordSet &statementsWithC()
{
    // Only these words keep a column-1 'c' line from being a comment, and only when the character
    // after the word fits a statement (see isColumnOneComment).
    static const KeywordSet set{
        {u"call", u"case", u"character", u"class", u"close", u"codimension", u"common", u"complex",
         u"contains", u"continue", u"critical", u"cycle"},
        KeywordSet::Case::Insensitive};
    return set;
}

// Only space and tab count here.
bool isLineBlank(char16_t ch) { return ch == u' ' || ch == u'\t'; }

// Whether a line with 'C', 'c' or '*' in column 1 is a fixed-form comment
// line rather than free-form code starting there.
bool isColumnOneComment(const LineCursor &c)
{
    const char16_t first = c.at(0);
    if (first == u'*')
        return true;
    if (first != u'c' && first != u'C')
        return false;
    // end becomes the length of the leading word: 4 for "call foo(x)", 5 for "count(i) = 0".
    int end = 0;
    while (isWordChar(c.at(end)))
        ++end;
    const QStringView word = c.text(0, end);
    const char16_t after = c.at(end);
    // "call foo" and "cycle" alone read as code; a '\0' after the word means the word runs to the
    // line's end. "c this is a comment" does not match, since "c" is not in the set.
    if (statementsWithC().contains(word)
        && (after == u'\0' || isLineBlank(after) || after == u'(' || after == u'*' || after == u',' || after == u':'))
        return false;
    int rest = end;
    while (isLineBlank(c.at(rest)))
        ++rest;
    // "c = 1" skips the blank after "c" and meets a single '='; "c == d" stays a comment.
    if (c.at(rest) == u'=' && c.at(rest + 1) != u'=')
        return false; // c = 1
    // Scans the rest of the line for an '=' that is not part of "==" or "/=": "count(i) = 0" is
    // code, but "c(a==b)" is not.
    if (after == u'(' || after == u'%') {
        // count(i) = 0, c%x = 1: code when an assignment follows.
        for (int i = end; i < c.length(); ++i) {
            if (c.at(i) == u'=' && c.at(i + 1) != u'=' && c.at(i - 1) != u'=' && c.at(i - 1) != u'/')
                return false;
        }
    }
    // Anything else that starts with 'c', 'C' or '*' is a comment. For example "CALCULATE X" has a
    // word outside the set, no '=' after it and no '(' or '%'.
    return true;
}

// A fixed-form continuation mark in column 6 after five blanks.
bool hasContinuationMark(const LineCursor &c)
{
    // Columns 1 to 5 must be exactly spaces; a tab there means no mark.
    for (int i = 0; i < 5; ++i) {
        if (c.at(i) != u' ')
            return false;
    }
    const char16_t mark = c.at(5);
    // Column 6 must hold a printable ASCII character other than '0', '!' and a letter, with no
    // digit in column 7. "     &    2.5E-3" qualifies with '&'; "     12" does not, because '2'
    // follows '1'.
    return mark > u' ' && mark != u'0' && mark != u'!' && !isAsciiLetter(mark) && mark < 0x80 && !isDigit(c.at(6));
}

// The length of a dot word (".and.") at `at`, or 0.
int dotWordLength(const LineCursor &c, int at)
{
    // The length counts both dots: for ".and." at 0, end stops at 4 and the result is 5. For "a.b"
    // no closing dot follows, so the result is 0.
    if (c.at(at) != u'.')
        return 0;
    int end = at + 1;
    while (isAsciiLetter(c.at(end)))
        ++end;
    if (c.at(end) != u'.' || !dotWords().contains(c.text(at + 1, end)))
        return 0;
    return end + 1 - at;
}

// A string from just after its opening quote (or from the line's start
// inside a continued one) to just past its closing quote; true when the
// line ends inside it with '&' as its last character but blanks, so that
// it goes on.
bool quoted(LineCursor &c, char16_t quote)
{
    // A doubled quote stands for one quote in the text. On "'X''s value'" the first pair is
    // stepped over and the scan goes on; a single quote is stepped past and ends the string.
    while (!c.atEnd()) {
        if (c.current() == quote) {
            if (c.next() != quote) {
                ++c.pos;
                return false;
            }
            ++c.pos;
        }
        ++c.pos;
    }
    // Reached only when no closing quote is found. Trailing blanks are skipped, so "'abc &  "
    // still continues; without a final '&' the String token runs to the line's end and the next
    // line starts Normal.
    int last = c.length() - 1;
    while (last >= 0 && isLineBlank(c.at(last)))
        --last;
    return c.at(last) == u'&';
}

void number(LineCursor &c)
{
    // Takes digits, an optional fraction, an exponent and a kind suffix. The fraction is skipped
    // when the dot opens a dot word, so "1.eq.2" stops after the 1 and leaves ".eq." to the
    // dot-word branch.
    c.skipWhile(isDigit);
    if (c.current() == u'.' && dotWordLength(c, c.pos) == 0) {
        ++c.pos;
        c.skipWhile(isDigit);
    }
    // The exponent letter counts only when a digit, or a sign and a digit, follows it: "1.0D0" and
    // "2.5E-3" qualify. In "1.0e" the 'e' is left for the word branch.
    const char16_t exponent = lower(c.current());
    if ((exponent == u'e' || exponent == u'd' || exponent == u'q')
        && (isDigit(c.next()) || ((c.next() == u'+' || c.next() == u'-') && isDigit(c.next(2))))) {
        c.pos += 2;
        c.skipWhile(isDigit);
    }
    if (c.current() == u'_' && isWordChar(c.next())) {
        ++c.pos;
        c.skipWhile(isWordChar); // the kind: 1.0_dp, 42_8
    }
}

// Listed in storage-name order, which the Highlighter constructor asserts. Each position matches
// FortranHighlighter::AttributeIndex, the index the tokens use.
std::vector<Attribute> defaultAttributes()
{
    return {
        {QStringLiteral("Comment"), rgbColour(0, 128, 0), kNoColour, StyleItalic},
        {QStringLiteral("Identifier"), kNoColour, kNoColour, 0},
        {QStringLiteral("Number"), rgbColour(128, 0, 0), kNoColour, 0},
        {QStringLiteral("Preprocessor"), rgbColour(128, 0, 128), kNoColour, 0},
        {QStringLiteral("ReservedWord"), rgbColour(0, 0, 128), kNoColour, StyleBold},
        {QStringLiteral("Space"), kNoColour, kNoColour, 0},
        {QStringLiteral("String"), rgbColour(0, 0, 255), kNoColour, 0},
        {QStringLiteral("Symbol"), kNoColour, kNoColour, 0},
    };
}

} // namespace

// The sample is the colour editor's preview. It mixes fixed-form lines (a column-1 'C', a column-6
// '&', a statement label) with free-form lines (a '#' line, '!' comments, a string continued with
// '&').
FortranHighlighter::FortranHighlighter()
    : Highlighter({QStringLiteral("hlFor"), QStringLiteral("Fortran"),
                   QStringLiteral("Fortran Files (*.f,*.f77,*.f90,*.for)|*.f;*.f77;*.f90;*.for")},
                  defaultAttributes(),
                  QStringLiteral("C     Kolorowanie składni Fortranu 77\r\n"
                                 "      PROGRAM SAMPLE\r\n"
                                 "      REAL*8 X\r\n"
                                 "      X = 1.0D0 +\r\n"
                                 "     &    2.5E-3\r\n"
                                 "   10 IF (X .GT. 0) PRINT *, 'X''s value'\r\n"
                                 "      END\r\n"
                                 "! Fortran 90 w postaci swobodnej\r\n"
                                 "#define DEBUG 1\r\n"
                                 "module sample_mod\r\n"
                                 "  integer, parameter :: dp = kind(1.0d0)\r\n"
                                 "  real(dp) :: y = 1.0e-3_dp  ! komentarz\r\n"
                                 "  character(len=*), parameter :: s = \"dwa &\r\n"
                                 "    &wiersze\"\r\n"
                                 "end module\r\n"))
{
}

int FortranHighlighter::tokenizeLine(QStringView line, int startState, std::vector<Token> &tokens) const
{
    LineCursor c(line, tokens);
    // A free-form continuation line may begin with blanks and '&'. Without that '&' the string
    // resumes at column 0, and the leading blanks belong to it.
    if (startState == SingleQuoted || startState == DoubleQuoted) {
        // A continued string goes on after the '&' that may begin the line.
        c.skipBlanks();
        if (c.current() != u'&')
            c.pos = 0;
        else
            ++c.pos;
        const bool continued = quoted(c, startState == SingleQuoted ? u'\'' : u'"');
        // One String token from column 0 covers the blanks, the '&' and the text. If the string
        // still does not close, the same quote state passes on.
        c.add(0, A::String);
        if (continued)
            return startState;
    } else if (c.current() == u'#') {
        c.toEnd();
        c.add(0, A::Preprocessor);
        return Normal;
    } else if (isColumnOneComment(c)) {
        c.toEnd();
        c.add(0, A::Comment);
        return Normal;
    } else if (hasContinuationMark(c)) {
        c.pos = 5;
        c.add(0, A::Space);
        c.stepChar();
        c.add(5, A::Symbol);
    }
    while (!c.atEnd()) {
        const int start = c.pos;
        const char16_t ch = c.current();
        if (isBlank(ch)) {
            c.skipBlanks();
            c.add(start, A::Space);
        } else if (ch == u'!') {
            c.toEnd();
            c.add(start, A::Comment);
        } else if (ch == u'\'' || ch == u'"') {
            // The opening quote is stepped over so that quoted() does not take it for the closing
            // one.
            ++c.pos;
            const bool continued = quoted(c, ch);
            c.add(start, A::String);
            if (continued)
                return ch == u'\'' ? SingleQuoted : DoubleQuoted;
        } else if (const int dotWord = dotWordLength(c, c.pos)) {
            c.pos += dotWord;
            c.add(start, A::ReservedWord);
        } else if (isDigit(ch) || (ch == u'.' && isDigit(c.next()))) {
            number(c);
            c.add(start, A::Number);
        } else if (isWordStart(ch)) {
            c.skipWhile(isWordChar);
            const QStringView word = c.text(start, c.pos);
            const char16_t quote = c.current();
            // A one-letter word b, o, z or x directly before a quote is a BOZ constant. Its
            // continuation result is ignored, so it never carries over to the next line.
            if (word.size() == 1 && QStringView(u"bozxBOZX").contains(ch) && (quote == u'\'' || quote == u'"')) {
                // A BOZ constant: b'1010', o'17', z'FF'.
                ++c.pos;
                quoted(c, quote);
                c.add(start, A::Number);
            } else {
                // Matched as whole words: "endif" and both halves of "end if" are keywords, but
                // "ending" is not.
                c.add(start, keywords().contains(word) ? A::ReservedWord : A::Identifier);
            }
        } else {
            // Any other character, such as an operator, '(' or '&', becomes a one-character
            // Symbol.
            c.stepChar();
            c.add(start, A::Symbol);
        }
    }
    return Normal;
}

/*
 * Splits one line of Object Pascal into tokens whose attributes are listed in defaultAttributes in
 * AttributeIndex order. tokenizeLine first finishes a comment or directive left open by the line
 * before. It then dispatches on the current character to small scanners (closeComment, quoted,
 * decimal) that move one shared LineCursor, and ends each token at the cursor's new position. Only
 * an unclosed { } or (* *) comment or directive carries over to the next line as the returned
 * state; strings and all else end with their line.
 */
#include "highlight/PascalHighlighter.h"

#include "highlight/KeywordSet.h"
#include "highlight/LineCursor.h"

using namespace charclass;

namespace {

using A = PascalHighlighter::AttributeIndex;

const KeywordSet &keywords()
{
    // Built once on first use and looked up without regard to case, so "BEGIN" and "Begin" are
    // both reserved.
    static const KeywordSet set{
        {
            u"and", u"array", u"as", u"asm", u"begin", u"case", u"class", u"const", u"constructor",
            u"destructor", u"dispinterface", u"div", u"do", u"downto", u"else", u"end", u"except",
            u"exports", u"file", u"finalization", u"finally", u"for", u"function", u"goto", u"if",
            u"implementation", u"in", u"inherited", u"initialization", u"inline", u"interface", u"is",
            u"label", u"library", u"mod", u"nil", u"not", u"object", u"of", u"on", u"operator", u"or",
            u"out", u"packed", u"procedure", u"program", u"property", u"raise", u"record", u"repeat",
            u"resourcestring", u"set", u"shl", u"shr", u"string", u"then", u"threadvar", u"to", u"try",
            u"type", u"unit", u"until", u"uses", u"var", u"while", u"with", u"xor",
            // directives that are seldom names
            u"absolute", u"abstract", u"assembler", u"cdecl", u"deprecated", u"dynamic", u"export",
            u"external", u"forward", u"overload", u"override", u"pascal", u"private", u"protected",
            u"public", u"published", u"register", u"reintroduce", u"safecall", u"sealed", u"static",
            u"stdcall", u"strict", u"virtual",
        },
        KeywordSet::Case::Insensitive};
    return set;
}

bool isOctalDigit(char16_t ch) { return ch >= u'0' && ch <= u'7'; }
bool isBinaryDigit(char16_t ch) { return ch == u'0' || ch == u'1'; }

// From inside a comment or directive to just past `closing`; false at the
// line's end.
bool closeComment(LineCursor &c, QStringView closing)
{
    // On false the cursor stands at the line's end, so the caller's token covers the rest of the
    // line.
    while (!c.atEnd()) {
        if (c.lookingAt(closing)) {
            c.pos += static_cast<int>(closing.size());
            return true;
        }
        ++c.pos;
    }
    return false;
}

// A string from its opening quote; two quotes stand for one.
void quoted(LineCursor &c)
{
    // Steps over the opening quote.
    ++c.pos;
    while (!c.atEnd()) {
        if (c.current() == u'\'') {
            // A quote followed by another is an escaped quote and both are skipped, so 'It''s' is
            // one string ended by its last quote; a string with no closing quote stops at the
            // line's end with no state kept.
            if (c.next() != u'\'') {
                ++c.pos;
                return;
            }
            ++c.pos;
        }
        ++c.pos;
    }
}

// A decimal number from its first digit: Float when it has a fraction or
// an exponent.
int decimal(LineCursor &c)
{
    c.skipWhile(isDigit);
    bool real = false;
    // A '.' counts only before a digit, so in "1..10" the 1 ends as a Number and the dots are
    // scanned as symbols.
    if (c.current() == u'.' && isDigit(c.next())) {
        ++c.pos;
        c.skipWhile(isDigit);
        real = true;
    }
    if ((c.current() == u'e' || c.current() == u'E')
        && (isDigit(c.next()) || ((c.next() == u'+' || c.next() == u'-') && isDigit(c.next(2))))) {
        // The step of two covers the 'e' and its sign or first digit; "2.5E-3" is a Float, while
        // in "1E" the 1 is a Number and "E" is scanned next as a word.
        c.pos += 2;
        c.skipWhile(isDigit);
        real = true;
    }
    return real ? A::Float : A::Number;
}

std::vector<Attribute> defaultAttributes()
{
    // Kept in AttributeIndex order, which is alphabetical, so a new entry goes in at the same
    // position in both. Character codes, numbers of every base and strings share one blue.
    const ColourValue numberBlue = rgbColour(0, 0, 255);
    return {
        {QStringLiteral("Char"), numberBlue, kNoColour, 0},
        {QStringLiteral("Comment"), rgbColour(0, 128, 0), kNoColour, StyleItalic},
        {QStringLiteral("Directive"), rgbColour(0, 128, 128), kNoColour, 0},
        {QStringLiteral("Float"), numberBlue, kNoColour, 0},
        {QStringLiteral("Hexadecimal"), numberBlue, kNoColour, 0},
        {QStringLiteral("Identifier"), kNoColour, kNoColour, 0},
        {QStringLiteral("Number"), numberBlue, kNoColour, 0},
        {QStringLiteral("ReservedWord"), rgbColour(0, 0, 128), kNoColour, StyleBold},
        {QStringLiteral("Space"), kNoColour, kNoColour, 0},
        {QStringLiteral("String"), numberBlue, kNoColour, 0},
        {QStringLiteral("Symbol"), kNoColour, kNoColour, 0},
    };
}

} // namespace

// Passes the identifiers, the file filter, the attributes and a sample text holding each kind of
// token, a brace comment over two lines among them.
PascalHighlighter::PascalHighlighter()
    : Highlighter({QStringLiteral("hlPas"), QStringLiteral("ObjectPascal"),
                   QStringLiteral("Pascal Files (*.pas;*.pp;*.dpr;*.dpk;*.inc)|*.pas;*.pp;*.dpr;*.dpk;*.inc")},
                  defaultAttributes(),
                  QStringLiteral("{$MODE DELPHI} // Kolorowanie składni Pascala\r\n"
                                 "program Sample;\r\n"
                                 "{ Komentarz w klamrach,\r\n"
                                 "  w dwóch wierszach }\r\n"
                                 "(* komentarz w nawiasach *)\r\n"
                                 "var\r\n"
                                 "  Total: Integer = $FF + 10;\r\n"
                                 "  Ratio: Double = 2.5E-3;\r\n"
                                 "begin\r\n"
                                 "  WriteLn('It''s ', Total, #13#10, Ratio);\r\n"
                                 "end.\r\n"))
{
}

int PascalHighlighter::tokenizeLine(QStringView line, int startState, std::vector<Token> &tokens) const
{
    LineCursor c(line, tokens);
    switch (startState) {
    // A comment or directive from the line before runs from position 0 to its closer and keeps its
    // kind; with no closer on this line the same state goes on.
    case BraceComment:
    case BraceDirective: {
        const bool closed = closeComment(c, u"}");
        c.add(0, startState == BraceComment ? A::Comment : A::Directive);
        if (!closed)
            return startState;
        break;
    }
    case ParenComment:
    case ParenDirective: {
        const bool closed = closeComment(c, u"*)");
        c.add(0, startState == ParenComment ? A::Comment : A::Directive);
        if (!closed)
            return startState;
        break;
    }
    default:
        break;
    }
    while (!c.atEnd()) {
        const int start = c.pos;
        const char16_t ch = c.current();
        if (isBlank(ch)) {
            c.skipBlanks();
            c.add(start, A::Space);
        } else if (ch == u'/' && c.next() == u'/') {
            c.toEnd();
            c.add(start, A::Comment);
        } else if (ch == u'{' || (ch == u'(' && c.next() == u'*')) {
            const bool brace = ch == u'{';
            c.pos += brace ? 1 : 2;
            // A '$' straight after "{" or "(*" makes a directive, as in "{$MODE DELPHI}"; a '('
            // without '*' is left to the symbol branch.
            const bool directive = c.current() == u'$';
            const bool closed = closeComment(c, brace ? u"}" : u"*)");
            c.add(start, directive ? A::Directive : A::Comment);
            if (!closed)
                return brace ? (directive ? BraceDirective : BraceComment) : (directive ? ParenDirective : ParenComment);
        } else if (ch == u'\'') {
            quoted(c);
            c.add(start, A::String);
        } else if (ch == u'#' && (isDigit(c.next()) || (c.next() == u'$' && isHexDigit(c.next(2))))) {
            // '#' is a character code only before a decimal digit, or before '$' and a hex digit,
            // as in #13 or #$0D; otherwise it falls through to the symbol branch.
            ++c.pos;
            if (c.current() == u'$') {
                ++c.pos;
                c.skipWhile(isHexDigit);
            } else {
                c.skipWhile(isDigit);
            }
            c.add(start, A::Char);
        } else if (ch == u'$' && isHexDigit(c.next())) {
            ++c.pos;
            c.skipWhile(isHexDigit);
            c.add(start, A::Hexadecimal);
        } else if (ch == u'%' && isBinaryDigit(c.next())) {
            ++c.pos;
            c.skipWhile(isBinaryDigit);
            c.add(start, A::Number);
        } else if (ch == u'&' && isOctalDigit(c.next())) {
            // Octal is tested first, so "&7" is a Number while "&end" is an Identifier rather than
            // a reserved word.
            ++c.pos;
            c.skipWhile(isOctalDigit);
            c.add(start, A::Number);
        } else if (ch == u'&' && isWordStart(c.next())) {
            ++c.pos;
            c.skipWhile(isWordChar);
            c.add(start, A::Identifier);
        } else if (isWordStart(ch)) {
            c.skipWhile(isWordChar);
            c.add(start, keywords().contains(c.text(start, c.pos)) ? A::ReservedWord : A::Identifier);
        } else if (isDigit(ch)) {
            c.add(start, decimal(c));
        } else {
            // Anything else becomes a Symbol token.
            c.stepChar();
            c.add(start, A::Symbol);
        }
    }
    // Strings and numbers never run on, so a line that closes its comments hands Normal to the
    // next.
    return Normal;
}

/*
 * Splits one line of Java into coloured tokens and returns what the line ends inside, which the
 * caller passes as the next line's start state. tokenizeLine first finishes a block comment or
 * text block carried over from the previous line. It then loops over the rest of the line,
 * dispatching on the first character to helpers that move a LineCursor past one token, and adds
 * each token with the attribute that the helper or the keyword set chooses. Only block comments,
 * documentation comments and text blocks carry over to the next line; every other token ends at
 * the line's end at the latest.
 */
#include "highlight/JavaHighlighter.h"

#include "highlight/KeywordSet.h"
#include "highlight/LineCursor.h"

using namespace charclass;

namespace {

using A = JavaHighlighter::AttributeIndex;

// Built once on the first call and shared by every line; words are matched case-sensitively, the
// KeywordSet default.
const KeywordSet &keywords()
{
    static const KeywordSet set{
        u"abstract", u"assert", u"boolean", u"break", u"byte", u"case", u"catch", u"char", u"class",
        u"const", u"continue", u"default", u"do", u"double", u"else", u"enum", u"extends", u"final",
        u"finally", u"float", u"for", u"goto", u"if", u"implements", u"import", u"instanceof", u"int",
        u"interface", u"long", u"native", u"new", u"package", u"private", u"protected", u"public",
        u"return", u"short", u"static", u"strictfp", u"super", u"switch", u"synchronized", u"this",
        u"throw", u"throws", u"transient", u"try", u"void", u"volatile", u"while", u"_",
        // literals
        u"true", u"false", u"null",
        // contextual keywords of Java 10 to 17
        u"var", u"yield", u"record", u"sealed", u"permits",
    };
    return set;
}

// '$' may appear anywhere in a Java name, as may every unit from 0x80 through isWordChar.
bool isJavaWordChar(char16_t ch) { return isWordChar(ch) || ch == u'$'; }
bool isJavaWordStart(char16_t ch) { return isWordStart(ch) || ch == u'$'; }

// From inside a comment to just past its "*/"; false at the line's end.
bool closeBlockComment(LineCursor &c)
{
    while (!c.atEnd()) {
        if (c.current() == u'*' && c.next() == u'/') {
            c.pos += 2;
            return true;
        }
        ++c.pos;
    }
    return false;
}

// From inside a text block to just past its closing """; a backslash
// escapes the character after it.
bool closeTextBlock(LineCursor &c)
{
    while (!c.atEnd()) {
        if (c.current() == u'\\') {
            // Skipping two units keeps an escaped quote such as \" from counting toward the
            // closing """.
            c.pos += 2;
        } else if (c.lookingAt(u"\"\"\"")) {
            c.pos += 3;
            return true;
        } else {
            ++c.pos;
        }
    }
    // After a backslash as the line's last unit, pos is one past the length; toEnd puts it back at
    // the end before the caller adds the token.
    c.toEnd();
    return false;
}

// A string or character literal from its opening quote; one without its
// closing quote ends with the line.
void quoted(LineCursor &c)
{
    const char16_t quote = c.current();
    ++c.pos;
    while (!c.atEnd()) {
        const char16_t ch = c.current();
        if (ch == quote) {
            ++c.pos;
            return;
        }
        // A backslash skips the unit after it, so \' or \" does not close the literal; toEnd below
        // pulls pos back if that skip overshot the line.
        c.pos += ch == u'\\' ? 2 : 1;
    }
    c.toEnd();
}

// A number from its first digit (or the '.' before one): letters, digits,
// '_' and '.', with a sign after an exponent letter.
void number(LineCursor &c)
{
    // Only 0x or 0X is taken as a prefix; binary and octal forms reach the loop as plain digits
    // and letters. In hex 'e' is a digit, so only 'p' starts an exponent.
    const bool hex = c.current() == u'0' && (c.next() == u'x' || c.next() == u'X');
    c.pos += hex ? 2 : 1;
    while (!c.atEnd()) {
        const char16_t ch = c.current();
        const bool exponent = hex ? (ch == u'p' || ch == u'P') : (ch == u'e' || ch == u'E');
        // Example 2.5e-3: '2', '.' and '5' pass as word characters, then 'e' with '-' after it
        // skips both, and '3' ends the run; without the sign check the '-' would end the number.
        if (exponent && (c.next() == u'+' || c.next() == u'-'))
            c.pos += 2;
        else if (isWordChar(ch) || ch == u'.')
            ++c.pos;
        else
            break;
    }
}

// An annotation from its '@': the (qualified) name after it.
int annotation(LineCursor &c)
{
    ++c.pos;
    // "interface" is nine units, so the check at pos + 9 keeps "@interfaces" from matching; the
    // token, added from the '@', becomes a keyword.
    if (c.lookingAt(u"interface") && !isJavaWordChar(c.at(c.pos + 9))) {
        c.pos += 9;
        return A::ReservedWord;
    }
    // A '@' with no name after it is coloured as a symbol on its own.
    if (!isJavaWordStart(c.current()))
        return A::Symbol;
    c.skipWhile([](char16_t ch) { return isJavaWordChar(ch) || ch == u'.'; });
    return A::Annotation;
}

std::vector<Attribute> defaultAttributes()
{
    const ColourValue literalBlue = rgbColour(0, 0, 255);
    // Entries follow the order of AttributeIndex, one per value; char and string literals share
    // one blue.
    return {
        {QStringLiteral("Annotation"), rgbColour(100, 100, 100), kNoColour, 0},
        {QStringLiteral("Char"), literalBlue, kNoColour, 0},
        {QStringLiteral("Comment"), rgbColour(0, 128, 0), kNoColour, StyleItalic},
        {QStringLiteral("Documentation"), rgbColour(63, 95, 191), kNoColour, StyleItalic},
        {QStringLiteral("Identifier"), kNoColour, kNoColour, 0},
        {QStringLiteral("Number"), rgbColour(128, 0, 0), kNoColour, 0},
        {QStringLiteral("ReservedWord"), rgbColour(0, 0, 128), kNoColour, StyleBold},
        {QStringLiteral("Space"), kNoColour, kNoColour, 0},
        {QStringLiteral("String"), literalBlue, kNoColour, 0},
        {QStringLiteral("Symbol"), kNoColour, kNoColour, 0},
    };
}

} // namespace

// The base receives the name, display name and file filter, the attributes, and a Java sample with
// CRLF line ends that has a documentation comment, an annotation, a text block and several number
// forms.
JavaHighlighter::JavaHighlighter()
    : Highlighter({QStringLiteral("hlJava"), QStringLiteral("Java"), QStringLiteral("Java Files (*.java)|*.java")},
                  defaultAttributes(),
                  QStringLiteral("/** Dokumentacja klasy. */\r\n"
                                 "@FunctionalInterface\r\n"
                                 "public sealed interface Shape permits Circle {\r\n"
                                 "    // Kolorowanie składni Javy\r\n"
                                 "    record Circle(double r) implements Shape {}\r\n"
                                 "    static String describe(Object o) {\r\n"
                                 "        char c = 'x';\r\n"
                                 "        var text = \"\"\"\r\n"
                                 "            blok \"tekstu\"\r\n"
                                 "            \"\"\";\r\n"
                                 "        return text + 0x1F + 1_000L + 2.5e-3;\r\n"
                                 "    }\r\n"
                                 "}\r\n"))
{
}

int JavaHighlighter::tokenizeLine(QStringView line, int startState, std::vector<Token> &tokens) const
{
    LineCursor c(line, tokens);
    if (startState == BlockComment || startState == DocComment) {
        const bool closed = closeBlockComment(c);
        c.add(0, startState == DocComment ? A::Documentation : A::Comment);
        if (!closed)
            return startState;
    } else if (startState == TextBlock) {
        const bool closed = closeTextBlock(c);
        c.add(0, A::String);
        if (!closed)
            return TextBlock;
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
        } else if (ch == u'/' && c.next() == u'*') {
            // "/**/" is an empty comment, not documentation.
            const bool documentation = c.next(2) == u'*' && c.next(3) != u'/';
            c.pos += 2;
            const bool closed = closeBlockComment(c);
            c.add(start, documentation ? A::Documentation : A::Comment);
            // Returning DocComment rather than BlockComment lets the next line keep the
            // documentation colour.
            if (!closed)
                return documentation ? DocComment : BlockComment;
        } else if (c.lookingAt(u"\"\"\"")) {
            // This is tested before the quote branch below, which would otherwise read the opening
            // as an empty string "" followed by a new one.
            c.pos += 3;
            const bool closed = closeTextBlock(c);
            c.add(start, A::String);
            if (!closed)
                return TextBlock;
        } else if (ch == u'"' || ch == u'\'') {
            // An unclosed string or char ends at the line's end but leaves no state, so the next
            // line starts as normal code.
            quoted(c);
            c.add(start, ch == u'"' ? A::String : A::Char);
        } else if (ch == u'@') {
            c.add(start, annotation(c));
        } else if (isJavaWordStart(ch)) {
            c.skipWhile(isJavaWordChar);
            const QStringView word = c.text(start, c.pos);
            // "non" followed by "-sealed" and a word boundary becomes one token seven units
            // longer; otherwise "non" is an identifier and the '-' a symbol.
            if (word == u"non" && c.lookingAt(u"-sealed") && !isJavaWordChar(c.at(c.pos + 7))) {
                c.pos += 7;
                c.add(start, A::ReservedWord);
            } else {
                c.add(start, keywords().contains(word) ? A::ReservedWord : A::Identifier);
            }
        } else if (isDigit(ch) || (ch == u'.' && isDigit(c.next()))) {
            // A '.' with a digit after it starts a number (.5), while a '.' before a name falls to
            // the symbol branch.
            number(c);
            c.add(start, A::Number);
        } else {
            // Any other unit, or a whole surrogate pair, becomes a one-character symbol.
            c.stepChar();
            c.add(start, A::Symbol);
        }
    }
    // Reached only when no block comment or text block is left open at the line's end.
    return Normal;
}

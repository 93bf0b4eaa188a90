/*
 * Tokenizes CSS one line at a time for the highlighter, carrying everything the next line needs in
 * the returned integer state. The scanner keeps a context (selector, property name, value, group
 * or rule prelude), a block depth and a bitmask with one bit per open block that is set when that
 * block holds declarations. run() unpacks these from the start state, walks the line and hands
 * each token to selectorToken, valueToken or its own branches. Braces, ';', ':' and at-rules move
 * the context, and state() packs it back together with an in-comment flag.
 */
#include "highlight/CssHighlighter.h"

#include "highlight/KeywordSet.h"
#include "highlight/LineCursor.h"

using namespace charclass;

namespace {

using A = CssHighlighter::AttributeIndex;
using C = CssHighlighter::Context;

// At-rules whose block holds rules rather than declarations.
const KeywordSet &groupRules()
{
    // Names compared against the text after '@'; a match gives InGroupPrelude, so the following
    // '{' opens a block of rules (InSelector) instead of one of declarations.
    static const KeywordSet set{
        u"media", u"supports", u"document", u"-moz-document", u"layer", u"container", u"scope",
        u"starting-style", u"keyframes", u"-webkit-keyframes", u"-moz-keyframes", u"-o-keyframes",
    };
    return set;
}

bool isNameChar(char16_t ch) { return isWordChar(ch) || ch == u'-'; }

class LineScanner {
public:
    LineScanner(QStringView line, std::vector<Token> &tokens)
        : c(line, tokens)
    {
    }

    int run(int startState);

private:
    bool startsName(int at) const;
    bool startsNumber(int at) const;
    void name();
    void number();
    bool closeComment();
    void quoted();
    void openBlock();
    void closeBlock();
    // The context after a block or an at-rule ends: that of the block
    // around it.
    C enclosingContext() const
    {
        // Bit depth-1 tells what the innermost open block holds. Example: "@media x { p {" leaves
        // depth 2 and bits 0b10; after p's '}' depth is 1, bit 0 is clear, so the context is
        // InSelector.
        return m_depth > 0 && (m_blocks >> (m_depth - 1) & 1) ? C::InPropertyName : C::InSelector;
    }
    int state(bool inComment) const
    {
        // Context in the low bits, kInComment as a flag, depth and block bits at their shifts;
        // run() reads the same fields back out.
        return m_context | (inComment ? CssHighlighter::kInComment : 0) | m_depth << CssHighlighter::kDepthShift
            | m_blocks << CssHighlighter::kBlocksShift;
    }

    void selectorToken(int start);
    void valueToken(int start);

    LineCursor c;
    C m_context = C::InSelector;
    int m_depth = 0;
    int m_blocks = 0;
};

int LineScanner::run(int startState)
{
    const int context = startState & CssHighlighter::kContextMask;
    const int depth = startState >> CssHighlighter::kDepthShift & 0x1F;
    // A negative or out-of-range state keeps the defaults (InSelector, depth 0, no blocks). The
    // block bits are masked to the depth, so depth 2 keeps only 0b11.
    if (startState >= 0 && context <= C::InRulePrelude && depth <= CssHighlighter::kMaxDepth) {
        m_context = static_cast<C>(context);
        m_depth = depth;
        m_blocks = startState >> CssHighlighter::kBlocksShift & ((1 << depth) - 1);
        // A comment carried over from the line before is closed first; if it still does not end,
        // the whole line is Comment and the state keeps the flag.
        if (startState & CssHighlighter::kInComment) {
            const bool closed = closeComment();
            c.add(0, A::Comment);
            if (!closed)
                return state(true);
        }
    }
    while (!c.atEnd()) {
        const int start = c.pos;
        const char16_t ch = c.current();
        if (isBlank(ch)) {
            c.skipBlanks();
            c.add(start, A::Space);
        } else if (ch == u'/' && c.next() == u'*') {
            c.pos += 2;
            const bool closed = closeComment();
            c.add(start, A::Comment);
            if (!closed)
                return state(true);
        } else if (ch == u'"' || ch == u'\'') {
            quoted();
            c.add(start, A::String);
        } else if (ch == u'{') {
            ++c.pos;
            c.add(start, A::Symbol);
            openBlock();
        } else if (ch == u'}') {
            ++c.pos;
            c.add(start, A::Symbol);
            closeBlock();
        } else if (ch == u';') {
            ++c.pos;
            c.add(start, A::Symbol);
            // Inside a value ';' ends one declaration and leaves the block as it is; anywhere else
            // it ends a statement such as @import and returns to the context of the surrounding
            // block.
            m_context = m_context == C::InValue ? C::InPropertyName : enclosingContext();
        } else if (ch == u'@' && startsName(c.pos + 1)) {
            ++c.pos;
            name();
            c.add(start, A::AtRule);
            // An '@' word inside a value is coloured but leaves the context alone, so the
            // declaration goes on.
            if (m_context != C::InValue)
                m_context = groupRules().contains(c.text(start + 1, c.pos)) ? C::InGroupPrelude : C::InRulePrelude;
        } else if (m_context == C::InSelector) {
            selectorToken(start);
        } else if (m_context == C::InPropertyName) {
            if (startsName(c.pos)) {
                name();
                c.add(start, A::Property);
            } else {
                c.stepChar();
                c.add(start, A::Symbol);
                // Only ':' starts a value; any other symbol leaves the scanner reading property
                // names.
                if (ch == u':')
                    m_context = C::InValue;
            }
        } else {
            valueToken(start);
        }
    }
    return state(false);
}

// Whether a name (an identifier, a property, a unit) starts at `at`: a
// letter, '_', a character beyond ASCII, an escape, or '-' before one of
// these or another '-'.
bool LineScanner::startsName(int at) const
{
    const char16_t ch = c.at(at);
    if (ch == u'-') {
        const char16_t next = c.at(at + 1);
        // A backslash counts only when a character follows it on the line, since an escape needs
        // two units.
        return isWordStart(next) || next == u'-' || (next == u'\\' && c.at(at + 2) != u'\0');
    }
    return isWordStart(ch) || (ch == u'\\' && c.at(at + 1) != u'\0');
}

bool LineScanner::startsNumber(int at) const
{
    char16_t ch = c.at(at);
    if (ch == u'+' || ch == u'-')
        ch = c.at(++at);
    // A sign counts only before a digit or ".digit", so "-x" falls through to startsName and "+5"
    // is a number.
    return isDigit(ch) || (ch == u'.' && isDigit(c.at(at + 1)));
}

void LineScanner::name()
{
    while (!c.atEnd()) {
        // An escape is consumed as two units, so "a\:b" reads as one name.
        if (c.current() == u'\\' && c.next() != u'\0')
            c.pos += 2;
        else if (isNameChar(c.current()))
            ++c.pos;
        else
            break;
    }
}

// A number from its sign or first digit, with its unit or '%'.
void LineScanner::number()
{
    if (c.current() == u'+' || c.current() == u'-')
        ++c.pos;
    c.skipWhile(isDigit);
    if (c.current() == u'.' && isDigit(c.next())) {
        ++c.pos;
        c.skipWhile(isDigit);
    }
    // The exponent is taken only when digits follow, so "1em" keeps its 'e' for the unit: digits
    // "1", then 'e' before 'm' fails the test and name() reads "em"; "2e3" and "2e-3" take the
    // exponent.
    if ((c.current() == u'e' || c.current() == u'E')
        && (isDigit(c.next()) || ((c.next() == u'+' || c.next() == u'-') && isDigit(c.next(2))))) {
        c.pos += 2;
        c.skipWhile(isDigit);
    }
    if (c.current() == u'%')
        ++c.pos;
    else if (startsName(c.pos))
        name();
}

bool LineScanner::closeComment()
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

void LineScanner::quoted()
{
    const char16_t quote = c.current();
    ++c.pos;
    // A backslash skips the character after it, so an escaped quote does not close the string;
    // without a closing quote the string runs to the end of the line, and no state carries it on.
    while (!c.atEnd()) {
        const char16_t ch = c.current();
        ++c.pos;
        if (ch == quote)
            return;
        if (ch == u'\\')
            ++c.pos;
    }
    c.toEnd();
}

void LineScanner::openBlock()
{
    const bool holdsRules = m_context == C::InGroupPrelude;
    // Past kMaxDepth nested blocks the depth and bits stay unchanged and only the context moves.
    if (m_depth < CssHighlighter::kMaxDepth) {
        if (!holdsRules)
            m_blocks |= 1 << m_depth;
        ++m_depth;
    }
    m_context = holdsRules ? C::InSelector : C::InPropertyName;
}

void LineScanner::closeBlock()
{
    if (m_depth > 0) {
        --m_depth;
        // The closed block's bit is cleared so a later block opened at the same depth starts
        // clear.
        m_blocks &= ~(1 << m_depth);
    }
    m_context = enclosingContext();
}

// Selectors: type names, .class, #id, :pseudo and ::pseudo, attribute
// selectors [name="value"], and keyframe positions (50%).
void LineScanner::selectorToken(int start)
{
    const char16_t ch = c.current();
    if ((ch == u'.' || ch == u'#') && startsName(c.pos + 1)) {
        ++c.pos;
        name();
        c.add(start, ch == u'.' ? A::SelectorClass : A::SelectorId);
    } else if (ch == u':') {
        // Both ":hover" and "::before" become one token; the name after the colons is optional.
        c.pos += c.next() == u':' ? 2 : 1;
        if (startsName(c.pos))
            name();
        c.add(start, A::SelectorPseudo);
    } else if (startsName(c.pos)) {
        name();
        c.add(start, A::Selector);
    } else if (startsNumber(c.pos)) {
        number();
        c.add(start, A::Number);
    } else {
        c.stepChar();
        c.add(start, A::Symbol);
    }
}

// Values and at-rule preludes: numbers, colours, words, url(...),
// !important and punctuation.
void LineScanner::valueToken(int start)
{
    const char16_t ch = c.current();
    if (startsNumber(c.pos)) {
        number();
        c.add(start, A::Number);
    } else if (ch == u'#' && isNameChar(c.next())) {
        ++c.pos;
        name();
        c.add(start, A::Colour);
    } else if (startsName(c.pos)) {
        name();
        c.add(start, A::Value);
        // "url(druk.css)" gives "url" Value, "(" Symbol, "druk.css" String up to the ')', and ')'
        // Symbol on the next pass. A quoted address keeps only the blanks here as Space; the quote
        // branch of run() then reads the string.
        if (c.current() == u'(' && c.text(start, c.pos).compare(u"url", Qt::CaseInsensitive) == 0) {
            // An unquoted address may hold anything up to its ')'.
            ++c.pos;
            c.add(c.pos - 1, A::Symbol);
            const int address = c.pos;
            c.skipBlanks();
            if (c.current() != u'"' && c.current() != u'\'') {
                c.skipWhile([](char16_t unit) { return unit != u')'; });
                c.add(address, A::String);
            } else {
                c.add(address, A::Space);
            }
        }
    } else if (ch == u'!') {
        ++c.pos;
        c.skipBlanks();
        // Blanks may stand between '!' and the word; 9 is the length of "important". If a name
        // character follows, as in "!importantly", only the '!' becomes a Symbol and the rest is
        // scanned again.
        if (c.lookingAtNoCase(u"important") && !isNameChar(c.at(c.pos + 9))) {
            c.pos += 9;
            c.add(start, A::Important);
        } else {
            c.pos = start + 1;
            c.add(start, A::Symbol);
        }
    } else {
        c.stepChar();
        c.add(start, A::Symbol);
    }
}

std::vector<Attribute> defaultAttributes()
{
    // One entry per AttributeIndex; the storage names are the section names in the scheme file.
    const ColourValue navy = rgbColour(0, 0, 128);
    const ColourValue selectorMaroon = rgbColour(128, 0, 0);
    return {
        {QStringLiteral("AtRule"), rgbColour(128, 0, 128), kNoColour, StyleBold},
        {QStringLiteral("Colour"), rgbColour(0, 128, 128), kNoColour, 0},
        {QStringLiteral("Comment"), rgbColour(0, 128, 0), kNoColour, StyleItalic},
        {QStringLiteral("Important"), rgbColour(255, 0, 0), kNoColour, StyleBold},
        {QStringLiteral("Number"), rgbColour(0, 128, 128), kNoColour, 0},
        {QStringLiteral("Property"), navy, kNoColour, StyleBold},
        {QStringLiteral("Selector"), selectorMaroon, kNoColour, StyleBold},
        {QStringLiteral("SelectorClass"), selectorMaroon, kNoColour, 0},
        {QStringLiteral("SelectorId"), selectorMaroon, kNoColour, StyleItalic},
        {QStringLiteral("SelectorPseudo"), rgbColour(128, 0, 128), kNoColour, 0},
        {QStringLiteral("Space"), kNoColour, kNoColour, 0},
        {QStringLiteral("String"), rgbColour(0, 0, 255), kNoColour, 0},
        {QStringLiteral("Symbol"), kNoColour, kNoColour, 0},
        {QStringLiteral("Value"), rgbColour(0, 0, 255), kNoColour, 0},
    };
}

} // namespace

CssHighlighter::CssHighlighter()
    : Highlighter({QStringLiteral("hlCSS"), QStringLiteral("CascadingStyleSheet"),
                   QStringLiteral("Cascading Stylesheets (*.css)|*.css")},
                  defaultAttributes(),
                  QStringLiteral("/* Kolorowanie składni CSS */\r\n"
                                 "@import url(\"druk.css\") print;\r\n"
                                 "body, h1 > a:hover, .menu #logo {\r\n"
                                 "    font-family: \"Tahoma\", sans-serif;\r\n"
                                 "    margin: 0 1.5em -2px 10%;\r\n"
                                 "    color: #C0FFEE !important;\r\n"
                                 "}\r\n"
                                 "@media screen and (max-width: 600px) {\r\n"
                                 "    p { line-height: 1.2 }\r\n"
                                 "}\r\n"))
{
}

int CssHighlighter::tokenizeLine(QStringView line, int startState, std::vector<Token> &tokens) const
{
    // A new scanner for each line: all state travels in startState and the return value, so any
    // line can be scanned again from its own start state.
    return LineScanner(line, tokens).run(startState);
}

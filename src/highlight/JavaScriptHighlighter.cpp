/*
 * Tokenizes one line of JavaScript through a LineScanner built afresh for each call. The returned
 * state packs what the next line needs: the kind the line ends in, whether the last token was an
 * operand, and the number of the open template-and-brace nesting, interned in the highlighter's
 * shared table. run decodes that state, finishes a carried-over comment or string, and then loops;
 * each pass either continues a template's text or dispatches on the first character. The operand
 * flag decides whether a '/' starts a regular expression. The nesting string, changed by '`',
 * "${", '{' and '}', decides whether text or code follows.
 */
#include "highlight/JavaScriptHighlighter.h"

#include "highlight/KeywordSet.h"
#include "highlight/LineCursor.h"

#include <algorithm>

using namespace charclass;

namespace {

using A = JavaScriptHighlighter::AttributeIndex;
using K = JavaScriptHighlighter::Kind;

// Built once on the first call; the words are matched case-sensitively.
const KeywordSet &keywords()
{
    static const KeywordSet set{
        u"async", u"await", u"break", u"case", u"catch", u"class", u"const", u"continue", u"debugger",
        u"default", u"delete", u"do", u"else", u"enum", u"export", u"extends", u"false", u"finally",
        u"for", u"function", u"if", u"implements", u"import", u"in", u"instanceof", u"interface", u"let",
        u"new", u"null", u"of", u"package", u"private", u"protected", u"public", u"return", u"static",
        u"super", u"switch", u"this", u"throw", u"true", u"try", u"typeof", u"var", u"void", u"while",
        u"with", u"yield",
    };
    return set;
}

// Keywords that stand for a value: a '/' after them divides.
const KeywordSet &operandKeywords()
{
    static const KeywordSet set{u"this", u"super", u"null", u"true", u"false"};
    return set;
}

bool isJsWordChar(char16_t ch) { return isWordChar(ch) || ch == u'$'; }
bool isJsWordStart(char16_t ch) { return isWordStart(ch) || ch == u'$'; }

// Holds the scan of one line: the cursor, the nesting decoded from the start state, and two flags
// about the last token. Only m_nestings outlives the line.
class LineScanner {
public:
    LineScanner(QStringView line, std::vector<Token> &tokens, InternTable<QString> &nestings)
        : c(line, tokens)
        , m_nestings(nestings)
    {
    }

    int run(int startState);

private:
    bool inTemplateText() const { return !m_nesting.isEmpty() && m_nesting.back() == u'`'; }
    // For example, kind TemplateText (2) with the operand flag clear and nesting number 3 gives 2
    // | 3 << 5 = 98. An empty nesting skips the table and uses 0, which is also the table's number
    // for the empty string.
    int state(int kind) const
    {
        const int nesting = m_nesting.isEmpty() ? 0 : m_nestings.idOf(m_nesting);
        return kind | (m_afterOperand ? JavaScriptHighlighter::kAfterOperand : 0)
            | nesting << JavaScriptHighlighter::kNestingShift;
    }

    bool closeBlockComment();
    bool quoted(char16_t quote);
    void templateText();
    bool regularExpression();
    void number();
    void symbol(int start);

    LineCursor c;
    InternTable<QString> &m_nestings;
    QString m_nesting;
    // Whether the last token ends an operand, so that a following '/' divides.
    bool m_afterOperand = false;
    // Set only by a single '.', so that the next word is read as a property name.
    bool m_afterDot = false;
};

int LineScanner::run(int startState)
{
    int kind = startState & JavaScriptHighlighter::kKindMask;
    // A negative state, or one whose kind is past DoubleQuoted, is treated as a fresh start in
    // code with no nesting.
    if (startState < 0 || kind > K::DoubleQuoted) {
        kind = K::Code;
        startState = 0;
    }
    m_afterOperand = startState & JavaScriptHighlighter::kAfterOperand;
    // The shift is done on the unsigned value so the nesting number comes back without sign bits;
    // a number the table never gave yields an empty nesting.
    m_nesting = m_nestings.keyOf(static_cast<int>(static_cast<unsigned>(startState) >> JavaScriptHighlighter::kNestingShift));
    // The nesting decides whether a line starts in a template's text.
    if (inTemplateText())
        kind = K::TemplateText;
    else if (kind == K::TemplateText)
        kind = K::Code;

    // A carried-over comment or string is finished before the loop, and its token starts at 0.
    if (kind == K::BlockComment) {
        const bool closed = closeBlockComment();
        c.add(0, A::Comment);
        if (!closed)
            return state(K::BlockComment);
    } else if (kind == K::SingleQuoted || kind == K::DoubleQuoted) {
        const bool continued = quoted(kind == K::SingleQuoted ? u'\'' : u'"');
        c.add(0, A::String);
        if (continued)
            return state(kind);
        // A string that closed, or that ended with the line without a trailing backslash, counts
        // as an operand, so a '/' after it divides.
        m_afterOperand = true;
    }

    while (!c.atEnd()) {
        // Checked on every pass, since a '`' or the '}' closing a ${...} puts the scan back into
        // template text in the middle of the line.
        if (inTemplateText()) {
            templateText();
            continue;
        }
        const int start = c.pos;
        const char16_t ch = c.current();
        if (isBlank(ch)) {
            c.skipBlanks();
            c.add(start, A::Space);
            continue;
        }
        if (ch == u'/' && c.next() == u'/') {
            c.toEnd();
            c.add(start, A::Comment);
            continue;
        }
        if (ch == u'/' && c.next() == u'*') {
            c.pos += 2;
            const bool closed = closeBlockComment();
            c.add(start, A::Comment);
            if (!closed)
                return state(K::BlockComment);
            continue;
        }
        const bool afterDot = m_afterDot;
        m_afterDot = false;
        if (ch == u'\'' || ch == u'"') {
            ++c.pos;
            const bool continued = quoted(ch);
            c.add(start, A::String);
            m_afterOperand = true;
            if (continued)
                return state(ch == u'\'' ? K::SingleQuoted : K::DoubleQuoted);
        } else if (ch == u'`') {
            ++c.pos;
            c.add(start, A::Template);
            m_nesting += u'`';
        } else if (isJsWordStart(ch) || (ch == u'#' && isJsWordStart(c.next()))) {
            // A '#' opens a private name such as #count, which is never a keyword.
            ++c.pos;
            c.skipWhile(isJsWordChar);
            const QStringView name = c.text(start, c.pos);
            const bool keyword = !afterDot && ch != u'#' && keywords().contains(name);
            c.add(start, keyword ? A::ReservedWord : A::Identifier);
            // Non-keywords and value keywords end an operand; after return or typeof the flag is
            // false, so a '/' may start a regex.
            m_afterOperand = !keyword || operandKeywords().contains(name);
        } else if (isDigit(ch) || (ch == u'.' && isDigit(c.next()))) {
            number();
            c.add(start, A::Number);
            m_afterOperand = true;
        } else if (ch == u'/' && !m_afterOperand && regularExpression()) {
            // Reached only when regularExpression found a closing '/'; otherwise the '/' falls to
            // symbol() as division.
            c.add(start, A::RegularExpression);
            m_afterOperand = true;
        } else {
            symbol(start);
        }
    }
    // The nesting carries to the next line in the state, so a template left open at the line's end
    // resumes as TemplateText.
    if (inTemplateText())
        return state(K::TemplateText);
    return state(K::Code);
}

// From inside a comment to just past its "*/"; false at the line's end.
bool LineScanner::closeBlockComment()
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

// A string from just after its opening quote, or from the line's start
// inside one; true when a backslash at the line's end continues it.
bool LineScanner::quoted(char16_t quote)
{
    // Returns true only for a backslash as the line's last unit; a string whose line ends without
    // one just ends there, and the next line starts in code.
    while (!c.atEnd()) {
        const char16_t ch = c.current();
        if (ch == u'\\') {
            if (c.pos + 1 == c.length()) {
                c.toEnd();
                return true;
            }
            c.pos += 2;
        } else {
            ++c.pos;
            if (ch == quote)
                return false;
        }
    }
    return false;
}

// The text of a template up to its closing '`' or the next "${", which
// opens an expression, or the line's end.
void LineScanner::templateText()
{
    const int start = c.pos;
    while (!c.atEnd()) {
        const char16_t ch = c.current();
        if (ch == u'\\') {
            // std::min keeps pos inside the line when the backslash is the last unit.
            c.pos = std::min(c.pos + 2, c.length());
        } else if (ch == u'`') {
            ++c.pos;
            // Pops the '`' that opened this template; what is left on top ('$', '{' or nothing)
            // decides whether code follows.
            m_nesting.chop(1);
            m_afterOperand = true;
            break;
        } else if (ch == u'$' && c.next() == u'{') {
            c.pos += 2;
            // Pushing '$' marks an open ${...}, whose closing '}' is handled by symbol(). The
            // operand flag is cleared so that a '/' at the start of the expression reads as a
            // regex.
            m_nesting += u'$';
            m_afterOperand = false;
            break;
        } else {
            ++c.pos;
        }
    }
    // One Template token covers the text together with its closing '`' or its "${".
    c.add(start, A::Template);
}

// A regular expression from its '/': up to the '/' that closes it (not one
// inside a [...] class or after a backslash) and its flags. Without a
// closing '/' on the line it is no regex, and the cursor stays.
bool LineScanner::regularExpression()
{
    // Scans ahead with a local position and moves the cursor only on success. Example x =
    // /a[/]b/g: the '/' inside the class does not close, the next '/' does, and the flag "g" is
    // taken in.
    int pos = c.pos + 1;
    bool inClass = false;
    while (pos < c.length()) {
        const char16_t ch = c.at(pos);
        if (ch == u'\\') {
            pos += 2;
            continue;
        }
        if (ch == u'/' && !inClass) {
            c.pos = pos + 1;
            c.skipWhile(isJsWordChar);
            return true;
        }
        if (ch == u'[')
            inClass = true;
        else if (ch == u']')
            inClass = false;
        ++pos;
    }
    return false;
}

// A number from its first digit (or the '.' before one).
void LineScanner::number()
{
    const char16_t prefix = lower(c.next());
    // The prefix is matched case-insensitively; 0x, 0o and 0b all take hex digits and '_' after
    // it.
    if (c.current() == u'0' && (prefix == u'x' || prefix == u'o' || prefix == u'b')) {
        c.pos += 2;
        c.skipWhile([](char16_t ch) { return isHexDigit(ch) || ch == u'_'; });
    } else {
        auto digits = [](char16_t ch) { return isDigit(ch) || ch == u'_'; };
        c.skipWhile(digits);
        // ".5" works too: the first skip takes no digits, and the '.' starts the fraction.
        if (c.current() == u'.') {
            ++c.pos;
            c.skipWhile(digits);
        }
        // An 'e' counts as an exponent only before a digit or a signed digit. 2.5e-3 skips "e-"
        // and then "3", while in 1.5em the 'e' is left to the suffix skip.
        if ((c.current() == u'e' || c.current() == u'E')
            && (isDigit(c.next()) || ((c.next() == u'+' || c.next() == u'-') && isDigit(c.next(2))))) {
            c.pos += 2;
            c.skipWhile(digits);
        }
    }
    // The BigInt suffix, and whatever letters wrongly follow.
    c.skipWhile(isJsWordChar);
}

// Punctuation: one character, or "..." and "++"/"--" whole. Braces keep
// count inside a template's ${...} expression, whose own '}' returns to the
// template's text.
void LineScanner::symbol(int start)
{
    const char16_t ch = c.current();
    // A spread "..." is taken before the single-'.' case below, so it does not mark the next word
    // as a property.
    if (c.lookingAt(u"...")) {
        c.pos += 3;
        c.add(start, A::Symbol);
        m_afterOperand = false;
        return;
    }
    if ((ch == u'+' || ch == u'-') && c.next() == ch) {
        // "a++ / 2" divides: the operand before stays the last operand.
        c.pos += 2;
        c.add(start, A::Symbol);
        return;
    }
    c.stepChar();
    int attribute = A::Symbol;
    // Braces are counted only inside a template's nesting; in plain code '{' and '}' change only
    // the flags.
    if (ch == u'{' && !m_nesting.isEmpty()) {
        m_nesting += u'{';
    } else if (ch == u'}' && !m_nesting.isEmpty()) {
        // A '}' with '$' on top closes a ${...}. It takes the template colour, and popping '$'
        // leaves '`' on top, so the next pass reads template text.
        if (m_nesting.back() == u'$')
            attribute = A::Template;
        m_nesting.chop(1);
    }
    c.add(start, attribute);
    m_afterDot = ch == u'.';
    // Only ')', ']' and a template's own '}' end an operand; after the '}' of a block or after any
    // operator, a '/' may start a regex.
    m_afterOperand = ch == u')' || ch == u']' || (attribute == A::Template);
}

std::vector<Attribute> defaultAttributes()
{
    // Entries follow the order of AttributeIndex, one per value.
    return {
        {QStringLiteral("Comment"), rgbColour(0, 128, 0), kNoColour, StyleItalic},
        {QStringLiteral("Identifier"), rgbColour(0, 0, 255), kNoColour, 0},
        {QStringLiteral("Number"), rgbColour(128, 0, 0), kNoColour, 0},
        {QStringLiteral("RegularExpression"), rgbColour(128, 0, 128), kNoColour, 0},
        {QStringLiteral("ReservedWord"), rgbColour(255, 0, 255), kNoColour, StyleBold},
        {QStringLiteral("Space"), kNoColour, kNoColour, 0},
        {QStringLiteral("String"), rgbColour(163, 21, 21), kNoColour, 0},
        {QStringLiteral("Symbol"), kNoColour, kNoColour, 0},
        {QStringLiteral("Template"), rgbColour(163, 21, 21), kNoColour, 0},
    };
}

} // namespace

// The base receives the name, display name and file filter, the attributes, and a JavaScript
// sample with CRLF line ends that includes a template whose ${...} and text run over two lines.
JavaScriptHighlighter::JavaScriptHighlighter()
    : Highlighter({QStringLiteral("hlJS"), QStringLiteral("JavaScript"),
                   QStringLiteral("Javascript Files (*.js)|*.js")},
                  defaultAttributes(),
                  QStringLiteral("// Kolorowanie składni JavaScriptu\r\n"
                                 "/* Komentarz\r\n"
                                 "   w wielu wierszach */\r\n"
                                 "class Counter {\r\n"
                                 "  static #count = 0n;\r\n"
                                 "  async next(text) {\r\n"
                                 "    const ratio = 1_000 / 0x1F * 2.5e-3;\r\n"
                                 "    if (/^\\d+$/g.test(text)) return 'cyfry';\r\n"
                                 "    return `licznik: ${await ratio}\r\n"
                                 "      i dalej`;\r\n"
                                 "  }\r\n"
                                 "}\r\n"))
{
}

int JavaScriptHighlighter::tokenizeLine(QStringView line, int startState, std::vector<Token> &tokens) const
{
    // m_nestings is the only state shared between calls; since tokenizeLine is const, the table is
    // mutable and takes its own lock.
    return LineScanner(line, tokens, m_nestings).run(startState);
}

/*
 * Splits one line of PHP, or of the HTML around it, into tokens. A LineScanner made for each line
 * decodes the start state and finishes whatever the line before left open: a comment, a string or
 * a heredoc body. It then alternates between html() and code() as opening tags and "?>" switch
 * modes; the smaller scanners move one shared LineCursor and add tokens behind it. A state holds a
 * Kind in its low kKindBits bits and, for a heredoc or nowdoc, the id of its label in the
 * highlighter's intern table above them, so a later line can recognise the closing label.
 */
#include "highlight/PhpHighlighter.h"

#include "highlight/KeywordSet.h"
#include "highlight/LineCursor.h"

using namespace charclass;

namespace {

using A = PhpHighlighter::AttributeIndex;
using K = PhpHighlighter::Kind;

// Reserved words, constants, type names and magic constants, matched without regard to case, so
// "NULL" and "__LINE__" count as reserved.
const KeywordSet &keywords()
{
    static const KeywordSet set{
        {
            u"abstract", u"and", u"array", u"as", u"break", u"callable", u"case", u"catch", u"class",
            u"clone", u"const", u"continue", u"declare", u"default", u"die", u"do", u"echo", u"else",
            u"elseif", u"empty", u"enddeclare", u"endfor", u"endforeach", u"endif", u"endswitch",
            u"endwhile", u"enum", u"eval", u"exit", u"extends", u"final", u"finally", u"fn", u"for",
            u"foreach", u"function", u"global", u"goto", u"if", u"implements", u"include",
            u"include_once", u"instanceof", u"insteadof", u"interface", u"isset", u"list", u"match",
            u"namespace", u"new", u"or", u"print", u"private", u"protected", u"public", u"readonly",
            u"require", u"require_once", u"return", u"static", u"switch", u"throw", u"trait", u"try",
            u"unset", u"use", u"var", u"while", u"xor", u"yield",
            // constants and the names of types
            u"true", u"false", u"null", u"self", u"parent", u"int", u"float", u"bool", u"string",
            u"void", u"mixed", u"never", u"iterable", u"object",
            // magic constants
            u"__class__", u"__dir__", u"__file__", u"__function__", u"__line__", u"__method__",
            u"__namespace__", u"__trait__",
        },
        KeywordSet::Case::Insensitive};
    return set;
}

// Holds one line's cursor, the label table and the current mode; each line gets a fresh one, used
// through run.
class LineScanner {
public:
    LineScanner(QStringView line, std::vector<Token> &tokens, InternTable<QString> &labels)
        : c(line, tokens)
        , m_labels(labels)
    {
    }

    int run(int startState);

private:
    int openingTagLength() const;
    void html();
    int code();
    bool closeBlockComment();
    bool singleQuoted();
    bool interpolated(char16_t quote, bool quoted = true);
    void variable(bool inString);
    void embeddedExpression();
    int heredocOpening(int start);
    bool heredocClosing(const QString &label);
    void number();

    LineCursor c;
    // Belongs to the highlighter, so label ids handed out here stay valid on later lines.
    InternTable<QString> &m_labels;
    // Whether the cursor is in HTML or in code, or inside a construct carried over from the line
    // before.
    K m_kind = K::Undecided;
};

int LineScanner::run(int startState)
{
    const int kind = startState & ((1 << PhpHighlighter::kKindBits) - 1);
    // A state out of range, a negative one for instance, is treated as the start of a file.
    if (startState < 0 || kind > K::InNowdoc)
        startState = K::Undecided;
    else if (kind != K::InHeredoc && kind != K::InNowdoc)
        startState = kind; // only a heredoc has a payload
    m_kind = static_cast<K>(startState & ((1 << PhpHighlighter::kKindBits) - 1));
    // Only the heredoc and nowdoc cases below use the label.
    const QString label = m_labels.keyOf(static_cast<int>(static_cast<unsigned>(startState) >> PhpHighlighter::kKindBits));

    switch (m_kind) {
    case K::Undecided: {
        // Until the first non-blank text the file's kind is open: a line that starts with '<' but
        // with no PHP tag and no "<<<" is HTML, and anything else is code, so "<p>" gives HTML
        // while "$x = 1;" or "<?php" gives code; a blank line stays Undecided.
        c.skipBlanks();
        c.add(0, A::Space);
        if (c.atEnd())
            return K::Undecided;
        const bool html = c.current() == u'<' && openingTagLength() == 0 && !c.lookingAt(u"<<<");
        m_kind = html ? K::InHtml : K::InCode;
        break;
    }
    case K::InBlockComment:
        // Each continued construct is closed from position 0; while it is still open, the
        // unchanged state, label id included, passes to the next line.
        if (!closeBlockComment())
            return startState;
        break;
    case K::InSingleQuoted:
        if (!singleQuoted())
            return startState;
        break;
    case K::InDoubleQuoted:
    case K::InBacktick:
        if (!interpolated(m_kind == K::InDoubleQuoted ? u'"' : u'`'))
            return startState;
        break;
    case K::InHeredoc:
    case K::InNowdoc:
        // A line that is not the closing label is all body: a heredoc's with its variables
        // coloured, a nowdoc's as plain string.
        if (!heredocClosing(label)) {
            if (m_kind == K::InHeredoc) {
                interpolated(u'\0', false);
            } else {
                c.toEnd();
                c.add(0, A::String);
            }
            return startState;
        }
        break;
    default:
        break;
    }
    // A closed construct always sits in code, so only InHtml and InCode remain for the loop.
    m_kind = m_kind == K::InHtml ? K::InHtml : K::InCode;
    // html() returns at an opening tag with m_kind set to code; code() returns InHtml at "?>", or
    // otherwise the state the line ends in, which ends the line.
    for (;;) {
        if (m_kind == K::InHtml) {
            html();
            if (c.atEnd())
                return m_kind;
        } else {
            const int state = code();
            if (state != K::InHtml)
                return state;
            m_kind = K::InHtml;
        }
    }
}

// The length of a PHP opening tag at the cursor ("<?php" followed by a
// blank or the line's end, "<?=", or "<?" followed by a blank or the line's
// end), or 0.
int LineScanner::openingTagLength() const
{
    if (c.current() != u'<' || c.next() != u'?')
        return 0;
    // The tag is matched without regard to case, so "<?PHP " counts, while "<?xml" gives 0 and
    // stays HTML.
    if (c.lookingAtNoCase(u"<?php") && isBlank(c.next(5)))
        return 5;
    if (c.next(2) == u'=')
        return 3;
    return isBlank(c.next(2)) ? 2 : 0;
}

// HTML text up to the next opening tag, which switches to code.
void LineScanner::html()
{
    const int start = c.pos;
    while (!c.atEnd()) {
        if (c.current() == u'<') {
            const int tag = openingTagLength();
            if (tag > 0) {
                // The text before the tag is one Html token and the tag a PhpTag token.
                c.add(start, A::Html);
                const int tagStart = c.pos;
                c.pos += tag;
                c.add(tagStart, A::PhpTag);
                m_kind = K::InCode;
                return;
            }
        }
        ++c.pos;
    }
    c.add(start, A::Html);
}

// Code up to the line's end or to "?>" (then it answers InHtml); the
// answer is the state the line ends in otherwise.
int LineScanner::code()
{
    bool afterArrow = false; // a word after "->" names a property
    while (!c.atEnd()) {
        const int start = c.pos;
        const char16_t ch = c.current();
        // The flag lasts only for the very next token, but blanks pass it on, so in "$o -> class"
        // the word "class" is an Identifier.
        const bool propertyName = afterArrow;
        afterArrow = false;
        if (isBlank(ch)) {
            c.skipBlanks();
            c.add(start, A::Space);
            afterArrow = propertyName;
        } else if (ch == u'?' && c.next() == u'>') {
            c.pos += 2;
            c.add(start, A::PhpTag);
            return K::InHtml;
        } else if (const int tag = openingTagLength()) {
            c.pos += tag;
            c.add(start, A::PhpTag);
        } else if ((ch == u'/' && c.next() == u'/') || (ch == u'#' && c.next() != u'[')) {
            // A line comment ends before a "?>".
            while (!c.atEnd() && !(c.current() == u'?' && c.next() == u'>'))
                ++c.pos;
            // '#' starts a comment unless '[' follows, which falls to the symbol branch; the
            // comment is one token up to the line's end or a "?>".
            c.add(start, A::Comment);
        } else if (ch == u'/' && c.next() == u'*') {
            c.pos += 2;
            // The opener is a token of its own, and closeBlockComment adds the rest.
            c.add(start, A::Comment);
            if (!closeBlockComment())
                return K::InBlockComment;
        } else if (ch == u'\'') {
            ++c.pos;
            c.add(start, A::String);
            // When the closing quote is not on this line, the kind of string is returned as the
            // state, and the next line resumes inside it.
            if (!singleQuoted())
                return K::InSingleQuoted;
        } else if (ch == u'"' || ch == u'`') {
            ++c.pos;
            c.add(start, A::String);
            if (!interpolated(ch))
                return ch == u'"' ? K::InDoubleQuoted : K::InBacktick;
        } else if (c.lookingAt(u"<<<")) {
            // A valid opener ends the line with its heredoc state; otherwise heredocOpening has
            // already emitted "<<<" as a Symbol, and the loop goes on after it.
            if (const int state = heredocOpening(start))
                return state;
        } else if (ch == u'$' && (isWordStart(c.next()) || c.next() == u'$')) {
            variable(false);
            c.add(start, A::Variable);
        } else if (isWordStart(ch)) {
            c.skipWhile(isWordChar);
            // After "->" a keyword is a property name, so in $row->list the word "list" is an
            // Identifier.
            const bool keyword = !propertyName && keywords().contains(c.text(start, c.pos));
            c.add(start, keyword ? A::ReservedWord : A::Identifier);
        } else if (isDigit(ch) || (ch == u'.' && isDigit(c.next()))) {
            number();
            c.add(start, A::Number);
        } else {
            // "->" is the only two-character symbol, and it marks the next word as a property.
            afterArrow = c.lookingAt(u"->");
            c.pos += afterArrow ? 2 : 1;
            c.add(start, A::Symbol);
        }
    }
    return K::InCode;
}

bool LineScanner::closeBlockComment()
{
    const int start = c.pos;
    bool closed = false;
    while (!c.atEnd()) {
        if (c.current() == u'*' && c.next() == u'/') {
            c.pos += 2;
            closed = true;
            break;
        }
        ++c.pos;
    }
    c.add(start, A::Comment);
    return closed;
}

// A single-quoted string from inside it to its closing quote; false when
// it runs on past the line.
bool LineScanner::singleQuoted()
{
    const int start = c.pos;
    bool closed = false;
    while (!c.atEnd()) {
        const char16_t ch = c.current();
        // A backslash skips the next character, so \' does not close the string; a backslash that
        // ends the line is taken as a plain character.
        if (ch == u'\\' && c.pos + 1 < c.length()) {
            c.pos += 2;
            continue;
        }
        ++c.pos;
        if (ch == u'\'') {
            closed = true;
            break;
        }
    }
    c.add(start, A::String);
    return closed;
}

// The inside of "...", `...` or (not quoted) a heredoc line, with its
// variables: up to the closing quote (true) or the line's end (false).
bool LineScanner::interpolated(char16_t quote, bool quoted)
{
    int start = c.pos;
    while (!c.atEnd()) {
        const char16_t ch = c.current();
        const int here = c.pos;
        // Escapes are skipped whole, so \" and \$ neither close the string nor start a variable.
        if (ch == u'\\' && c.pos + 1 < c.length()) {
            c.pos += 2;
        } else if (quoted && ch == quote) {
            ++c.pos;
            c.add(start, A::String);
            return true;
        } else if (ch == u'$' && isWordStart(c.next())) {
            // The string so far is flushed before the variable, keeping tokens in order: "a $b c"
            // gives String, Variable, String.
            c.add(start, A::String);
            variable(true);
            c.add(here, A::Variable);
            start = c.pos;
        } else if ((ch == u'{' && c.next() == u'$') || (ch == u'$' && c.next() == u'{')) {
            // "{$...}" and "${...}" are coloured whole as Variable, up to their balancing brace.
            c.add(start, A::String);
            embeddedExpression();
            c.add(here, A::Variable);
            start = c.pos;
        } else {
            ++c.pos;
        }
    }
    // Reached only at the line's end, so a heredoc line always ends here, and a quoted string
    // reports that it runs on.
    c.add(start, A::String);
    return false;
}

// A variable from its '$' ($$name too); inside strings also one index or
// property: $a[1], $a->b.
void LineScanner::variable(bool inString)
{
    // Every leading '$' belongs to the variable, as in $$name.
    c.skipWhile([](char16_t ch) { return ch == u'$'; });
    c.skipWhile(isWordChar);
    if (!inString)
        return;
    if (c.current() == u'[') {
        int end = c.pos;
        // An index counts only if its ']' comes before the line's end and before any '"', so
        // "$a[1]" is taken whole while in "$a[1" the '[' is left to the string.
        while (end < c.length() && c.at(end) != u']' && c.at(end) != u'"')
            ++end;
        if (c.at(end) == u']')
            c.pos = end + 1;
    } else if (c.lookingAt(u"->") && isWordStart(c.next(2))) {
        // One property name is taken after "->"; an arrow with no name after it is left to the
        // string.
        c.pos += 2;
        c.skipWhile(isWordChar);
    }
}

// "{$...}" or "${...}" inside a string, up to the brace that closes it on
// this line.
void LineScanner::embeddedExpression()
{
    // Skips "{$" or "${" and starts one brace level deep, so the brace that closes it brings depth
    // to 0; with no such brace the rest of the line joins the token.
    c.pos += 2;
    int depth = 1;
    while (!c.atEnd() && depth > 0) {
        if (c.current() == u'{')
            ++depth;
        else if (c.current() == u'}')
            --depth;
        ++c.pos;
    }
}

// "<<<LABEL", "<<<\"LABEL\"" or "<<<'LABEL'" followed only by blanks opens
// a heredoc (a nowdoc with the single quotes): answers its state.
// Otherwise the "<<<" is punctuation and the answer 0.
int LineScanner::heredocOpening(int start)
{
    c.pos += 3;
    c.skipWhile([](char16_t ch) { return ch == u' ' || ch == u'\t'; });
    // A quote is remembered so that the same quote must close the label.
    const char16_t quote = c.current() == u'\'' || c.current() == u'"' ? c.current() : u'\0';
    if (quote)
        ++c.pos;
    const int label = c.pos;
    if (isWordStart(c.current()))
        c.skipWhile(isWordChar);
    const int labelEnd = c.pos;
    // A label needs at least one word character and, when quoted, the matching quote right after
    // it.
    bool valid = labelEnd > label && (!quote || c.current() == quote);
    if (valid && quote)
        ++c.pos;
    const int rest = c.pos;
    c.skipBlanks();
    // Only blanks may follow, so "<<<EOT" opens a heredoc while "<<<EOT;" does not.
    valid = valid && c.atEnd();
    if (!valid) {
        // The cursor goes back to just after "<<<", so the rest is scanned as ordinary code.
        c.pos = start + 3;
        c.add(start, A::Symbol);
        return 0;
    }
    c.pos = rest;
    // The opener becomes a String token and any trailing blanks a Space token.
    c.add(start, A::String);
    c.toEnd();
    c.add(rest, A::Space);
    // The label is interned and its id placed above the Kind bits, where run decodes it; single
    // quotes give a nowdoc, double quotes or none a heredoc.
    const int id = m_labels.idOf(c.text(label, labelEnd).toString());
    return (quote == u'\'' ? K::InNowdoc : K::InHeredoc) | id << PhpHighlighter::kKindBits;
}

// A heredoc's closing line: blanks, the label, and no word character after
// it; the rest of the line is code again.
bool LineScanner::heredocClosing(const QString &label)
{
    // Indented closers count, so "  EOT;" closes a heredoc labelled EOT.
    c.skipWhile([](char16_t ch) { return ch == u' ' || ch == u'\t'; });
    // The label must not run on into a longer word: "EOTX" does not close EOT.
    if (label.isEmpty() || !c.lookingAt(label) || isWordChar(c.at(c.pos + static_cast<int>(label.size())))) {
        // On failure the cursor returns to the line's start, so the caller tokenizes the whole
        // line as body.
        c.pos = 0;
        return false;
    }
    c.add(0, A::Space);
    const int start = c.pos;
    c.pos += static_cast<int>(label.size());
    // Only the label is a String; what follows it, such as ";", is scanned as code.
    c.add(start, A::String);
    return true;
}

void LineScanner::number()
{
    // lower makes "0X", "0B" and "0O" count too.
    const char16_t prefix = lower(c.next());
    if (c.current() == u'0' && (prefix == u'x' || prefix == u'b' || prefix == u'o')) {
        c.pos += 2;
        // After a prefix, hex digits and underscores are taken whatever the base.
        c.skipWhile([](char16_t ch) { return isHexDigit(ch) || ch == u'_'; });
        return;
    }
    // Underscores may separate digits, as in 1_000.
    auto digits = [](char16_t ch) { return isDigit(ch) || ch == u'_'; };
    c.skipWhile(digits);
    if (c.current() == u'.' && isDigit(c.next())) {
        ++c.pos;
        c.skipWhile(digits);
    } else if (c.current() == u'.' && !isDigit(c.next()) && c.next() != u'.' && c.next() != u'=') {
        ++c.pos; // "1." is a float; "1 .. 2" and "1.= x" are not
    }
    // An exponent needs a digit after the 'e' or after its sign, so 2.5e3 is one number, while
    // "2e" is a number followed by a word.
    if ((c.current() == u'e' || c.current() == u'E')
        && (isDigit(c.next()) || ((c.next() == u'+' || c.next() == u'-') && isDigit(c.next(2))))) {
        c.pos += 2;
        c.skipWhile(digits);
    }
}

// One attribute for each kind of token the scanner emits; Html marks text outside PHP blocks and
// PhpTag the tags themselves.
std::vector<Attribute> defaultAttributes()
{
    return {
        {QStringLiteral("Comment"), rgbColour(0, 128, 0), kNoColour, StyleItalic},
        {QStringLiteral("Html"), rgbColour(128, 128, 128), kNoColour, 0},
        {QStringLiteral("Identifier"), kNoColour, kNoColour, 0},
        {QStringLiteral("Number"), rgbColour(128, 0, 0), kNoColour, 0},
        {QStringLiteral("PhpTag"), rgbColour(192, 0, 0), kNoColour, StyleBold},
        {QStringLiteral("ReservedWord"), rgbColour(0, 0, 128), kNoColour, StyleBold},
        {QStringLiteral("Space"), kNoColour, kNoColour, 0},
        {QStringLiteral("String"), rgbColour(0, 0, 255), kNoColour, 0},
        {QStringLiteral("Symbol"), kNoColour, kNoColour, 0},
        {QStringLiteral("Variable"), rgbColour(0, 128, 128), kNoColour, 0},
    };
}

} // namespace

// The sample text covers HTML around a PHP block, a comment over two lines, interpolated strings
// and a heredoc.
PhpHighlighter::PhpHighlighter()
    : Highlighter({QStringLiteral("hlPHP"), QStringLiteral("PHP"),
                   QStringLiteral("PHP Files (*.php,*.php3,*.phtml,*.inc)|*.php;*.php3;*.phtml;*.inc")},
                  defaultAttributes(),
                  QStringLiteral("<p>Tekst HTML poza blokiem PHP</p>\r\n"
                                 "<?php\r\n"
                                 "// Kolorowanie składni PHP\r\n"
                                 "/* Komentarz\r\n"
                                 "   w wielu wierszach */\r\n"
                                 "enum Suit { case Hearts; }\r\n"
                                 "$count = 0x1F + 1_000 + 2.5e3;\r\n"
                                 "$text = \"Mamy $count sztuk {$item->name}\";\r\n"
                                 "echo <<<EOT\r\n"
                                 "  Heredoc z $text\r\n"
                                 "  EOT;\r\n"
                                 "$fn = fn($x) => match($x) { 1 => 'jeden', default => strtoupper('inne') };\r\n"
                                 "?>\r\n"
                                 "<p>Koniec</p>\r\n"))
{
}

int PhpHighlighter::tokenizeLine(QStringView line, int startState, std::vector<Token> &tokens) const
{
    // Lines are linked only by the int state and the label table, which lets a heredoc label
    // outlive the line that opened it.
    return LineScanner(line, tokens, m_labels).run(startState);
}

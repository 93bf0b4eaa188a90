#include "highlight/CppHighlighter.h"

#include "highlight/KeywordSet.h"

namespace {

using A = CppHighlighter::AttributeIndex;
using K = CppHighlighter::StateKind;

constexpr int kKindBits = 4;
constexpr int kKindMask = (1 << kKindBits) - 1;
constexpr int kMaxRawDelimiter = 16;

const KeywordSet &keywords()
{
    static const KeywordSet set{
        // C++20
        u"alignas", u"alignof", u"and", u"and_eq", u"asm", u"auto", u"bitand", u"bitor", u"bool",
        u"break", u"case", u"catch", u"char", u"char8_t", u"char16_t", u"char32_t", u"class",
        u"compl", u"concept", u"const", u"consteval", u"constexpr", u"constinit", u"const_cast",
        u"continue", u"co_await", u"co_return", u"co_yield", u"decltype", u"default", u"delete",
        u"do", u"double", u"dynamic_cast", u"else", u"enum", u"explicit", u"export", u"extern",
        u"false", u"float", u"for", u"friend", u"goto", u"if", u"inline", u"int", u"long",
        u"mutable", u"namespace", u"new", u"noexcept", u"not", u"not_eq", u"nullptr", u"operator",
        u"or", u"or_eq", u"private", u"protected", u"public", u"register", u"reinterpret_cast",
        u"requires", u"return", u"short", u"signed", u"sizeof", u"static", u"static_assert",
        u"static_cast", u"struct", u"switch", u"template", u"this", u"thread_local", u"throw",
        u"true", u"try", u"typedef", u"typeid", u"typename", u"union", u"unsigned", u"using",
        u"virtual", u"void", u"volatile", u"wchar_t", u"while", u"xor", u"xor_eq",
        // identifiers with a special meaning after a declarator
        u"final", u"override",
        // C11
        u"restrict", u"_Alignas", u"_Alignof", u"_Atomic", u"_Bool", u"_Complex", u"_Generic",
        u"_Imaginary", u"_Noreturn", u"_Static_assert", u"_Thread_local",
    };
    return set;
}

bool isBlank(char16_t ch) { return ch <= 32; }
bool isDigit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }
bool isHexDigit(char16_t ch)
{
    return isDigit(ch) || (ch >= u'a' && ch <= u'f') || (ch >= u'A' && ch <= u'F');
}
bool isAsciiWordChar(char16_t ch)
{
    return isDigit(ch) || (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || ch == u'_';
}
// Letters of any script may stand in identifiers; '$' is a common extension.
bool isIdentifierChar(char16_t ch) { return isAsciiWordChar(ch) || ch == u'$' || ch >= 0x80; }
bool isIdentifierStart(char16_t ch) { return isIdentifierChar(ch) && !isDigit(ch); }

bool isOneOf(QStringView word, std::initializer_list<const char16_t *> candidates)
{
    for (const char16_t *candidate : candidates) {
        if (word == QStringView(candidate))
            return true;
    }
    return false;
}

// The attribute of a pp-number, from its digits up to its suffix.
A numberAttribute(const char16_t *text, int length)
{
    int i = 0;
    auto skip = [&](auto digit) {
        while (i < length && (digit(text[i]) || (text[i] == u'\'' && i > 0)))
            ++i;
    };
    if (length >= 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X')) {
        i = 2;
        skip(isHexDigit);
        bool floating = false;
        if (i < length && text[i] == u'.') {
            floating = true;
            ++i;
            skip(isHexDigit);
        }
        if (i < length && (text[i] == u'p' || text[i] == u'P'))
            floating = true;
        return floating ? A::Float : A::Hexadecimal;
    }
    if (length >= 2 && text[0] == u'0' && (text[1] == u'b' || text[1] == u'B'))
        return A::Number;
    skip(isDigit);
    const int integerEnd = i;
    if (i < length && (text[i] == u'.' || text[i] == u'e' || text[i] == u'E'))
        return A::Float;
    if (integerEnd > 1 && text[0] == u'0') {
        for (int k = 1; k < integerEnd; ++k) {
            if (text[k] != u'\'' && (text[k] < u'0' || text[k] > u'7'))
                return A::Number;
        }
        return A::Octal;
    }
    return A::Number;
}

// Tokenizes one line. Inside a directive every token but comments takes
// the Preprocessor attribute; literals are still scanned as literals there,
// so that a "//" inside a string does not start a comment.
class LineScanner {
public:
    LineScanner(QStringView line, std::vector<Token> &tokens, InternTable<QString> &delimiters)
        : m_text(line.utf16())
        , m_length(static_cast<int>(line.size()))
        , m_tokens(tokens)
        , m_delimiters(delimiters)
    {
    }

    int run(int startState);

private:
    enum class Literal { Closed, Continued, Unterminated };

    char16_t at(int pos) const { return pos < m_length ? m_text[pos] : u'\0'; }
    bool endsWithBackslash() const { return m_length > 0 && m_text[m_length - 1] == u'\\'; }
    void add(int start, int attribute)
    {
        appendToken(m_tokens, start, m_pos, m_directive && attribute != A::Comment ? A::Preprocessor : attribute);
    }

    int code();
    bool blockComment(int start, bool opening);
    Literal quoted(char16_t quote);
    bool rawString(const QString &delimiter);
    void literal(int start, char16_t quote, int attribute, bool opening);
    void rawLiteral(int start);
    void suffix();
    void number();

    const char16_t *m_text;
    int m_length;
    std::vector<Token> &m_tokens;
    InternTable<QString> &m_delimiters;
    int m_pos = 0;
    bool m_directive = false;
    int m_pendingState = K::Normal; // set when a literal runs on to the next line
};

int LineScanner::run(int startState)
{
    const int kind = startState < 0 ? K::Normal : startState & kKindMask;
    m_directive = kind == K::Directive || kind == K::DirectiveBlockComment || kind == K::DirectiveString
        || kind == K::DirectiveChar;
    switch (kind) {
    case K::BlockComment:
    case K::DirectiveBlockComment:
        if (!blockComment(0, false))
            return kind;
        break;
    case K::LineComment:
        m_pos = m_length;
        add(0, A::Comment);
        return endsWithBackslash() ? K::LineComment : K::Normal;
    case K::StringLiteral:
    case K::DirectiveString:
        literal(0, u'"', A::String, false);
        break;
    case K::CharLiteral:
    case K::DirectiveChar:
        literal(0, u'\'', A::Char, false);
        break;
    case K::RawString: {
        const bool closed = rawString(m_delimiters.keyOf(static_cast<int>(static_cast<unsigned>(startState) >> kKindBits)));
        if (closed)
            suffix();
        add(0, A::String);
        if (!closed)
            return startState;
        break;
    }
    default:
        break;
    }
    if (m_pendingState != K::Normal)
        return m_pendingState;
    return code();
}

// The rest of the line outside comments and literals.
int LineScanner::code()
{
    // Only blanks and comments so far, since the line began in plain code:
    // a '#' here starts a directive.
    bool lineStart = m_pos == 0 && !m_directive;
    while (m_pos < m_length) {
        const int start = m_pos;
        const char16_t ch = m_text[m_pos];
        if (isBlank(ch)) {
            while (m_pos < m_length && isBlank(m_text[m_pos]))
                ++m_pos;
            add(start, A::Space);
            continue;
        }
        if (ch == u'/' && at(m_pos + 1) == u'/') {
            m_pos = m_length;
            add(start, A::Comment);
            return endsWithBackslash() ? K::LineComment : K::Normal;
        }
        if (ch == u'/' && at(m_pos + 1) == u'*') {
            if (!blockComment(start, true))
                return m_directive ? K::DirectiveBlockComment : K::BlockComment;
            continue;
        }
        if (ch == u'#' && lineStart) {
            m_directive = true;
            ++m_pos;
            add(start, A::Preprocessor);
            continue;
        }
        lineStart = false;
        if (isIdentifierStart(ch)) {
            while (m_pos < m_length && isIdentifierChar(m_text[m_pos]))
                ++m_pos;
            const QStringView word(m_text + start, m_pos - start);
            const char16_t next = at(m_pos);
            if (next == u'"' && isOneOf(word, {u"R", u"u8R", u"uR", u"UR", u"LR"})) {
                rawLiteral(start);
            } else if ((next == u'"' || next == u'\'') && isOneOf(word, {u"u8", u"u", u"U", u"L"})) {
                literal(start, next, next == u'"' ? A::String : A::Char, true);
            } else {
                add(start, keywords().contains(word) ? A::ReservedWord : A::Identifier);
            }
        } else if (isDigit(ch) || (ch == u'.' && isDigit(at(m_pos + 1)))) {
            number();
        } else if (ch == u'"' || ch == u'\'') {
            literal(start, ch, ch == u'"' ? A::String : A::Char, true);
        } else {
            ++m_pos;
            add(start, A::Symbol);
        }
        if (m_pendingState != K::Normal)
            return m_pendingState;
    }
    return m_directive && endsWithBackslash() ? K::Directive : K::Normal;
}

// From start (on "/*" when opening, else the line's start inside a comment)
// to the end of the comment; false when the comment goes on past the line.
bool LineScanner::blockComment(int start, bool opening)
{
    if (opening)
        m_pos += 2;
    while (m_pos < m_length) {
        if (m_text[m_pos] == u'*' && at(m_pos + 1) == u'/') {
            m_pos += 2;
            add(start, A::Comment);
            return true;
        }
        ++m_pos;
    }
    add(start, A::Comment);
    return false;
}

// From just after an opening quote (or the line's start inside a literal
// continued from the line before) to just after the closing quote.
LineScanner::Literal LineScanner::quoted(char16_t quote)
{
    while (m_pos < m_length) {
        const char16_t ch = m_text[m_pos];
        if (ch == quote) {
            ++m_pos;
            return Literal::Closed;
        }
        if (ch == u'\\') {
            if (m_pos + 1 == m_length) {
                m_pos = m_length;
                return Literal::Continued;
            }
            m_pos += 2;
        } else {
            ++m_pos;
        }
    }
    return Literal::Unterminated;
}

// A string or character literal from start: on its prefix or opening quote
// when `opening`, otherwise at the line's start inside a literal continued
// from the line before.
void LineScanner::literal(int start, char16_t quote, int attribute, bool opening)
{
    if (opening) {
        while (m_text[m_pos] != quote)
            ++m_pos; // the prefix
        ++m_pos;
    }
    switch (quoted(quote)) {
    case Literal::Closed:
        suffix();
        break;
    case Literal::Continued:
        if (quote == u'"')
            m_pendingState = m_directive ? K::DirectiveString : K::StringLiteral;
        else
            m_pendingState = m_directive ? K::DirectiveChar : K::CharLiteral;
        break;
    case Literal::Unterminated:
        break;
    }
    add(start, attribute);
}

// A user-defined literal's suffix after a closing quote.
void LineScanner::suffix()
{
    while (m_pos < m_length && isIdentifierChar(m_text[m_pos]))
        ++m_pos;
}

// A raw string from start (on its prefix); its delimiter is what stands
// between the quote and the '(' (up to 16 characters, no blanks, no
// parentheses, no backslash). Without a valid delimiter it is read as an
// ordinary string.
void LineScanner::rawLiteral(int start)
{
    const int quote = m_pos;
    int open = quote + 1;
    while (open < m_length && open - quote - 1 <= kMaxRawDelimiter && m_text[open] != u'('
           && m_text[open] != u')' && m_text[open] != u'\\' && !isBlank(m_text[open]))
        ++open;
    if (open >= m_length || m_text[open] != u'(' || open - quote - 1 > kMaxRawDelimiter) {
        literal(start, u'"', A::String, true);
        return;
    }
    const QString delimiter = QString(reinterpret_cast<const QChar *>(m_text + quote + 1), open - quote - 1);
    m_pos = open + 1;
    if (rawString(delimiter)) {
        suffix();
    } else if (!m_directive) {
        // A raw string in a directive cannot pass the line's end.
        m_pendingState = K::RawString | m_delimiters.idOf(delimiter) << kKindBits;
    }
    add(start, A::String);
}

// Moves past ")delimiter\"" and answers true, or to the line's end and false.
bool LineScanner::rawString(const QString &delimiter)
{
    const int size = static_cast<int>(delimiter.size());
    const auto *want = reinterpret_cast<const char16_t *>(delimiter.utf16());
    for (int i = m_pos; i + size + 1 < m_length; ++i) {
        if (m_text[i] != u')' || m_text[i + size + 1] != u'"')
            continue;
        if (std::equal(want, want + size, m_text + i + 1)) {
            m_pos = i + size + 2;
            return true;
        }
    }
    m_pos = m_length;
    return false;
}

// A preprocessing number: digits, letters, '_' and '.', a sign after an
// exponent letter, and digit separators between them.
void LineScanner::number()
{
    const int start = m_pos;
    ++m_pos;
    while (m_pos < m_length) {
        const char16_t ch = m_text[m_pos];
        const char16_t next = at(m_pos + 1);
        if ((ch == u'e' || ch == u'E' || ch == u'p' || ch == u'P') && (next == u'+' || next == u'-'))
            m_pos += 2;
        else if (ch == u'\'' && isAsciiWordChar(next))
            m_pos += 2;
        else if (isAsciiWordChar(ch) || ch == u'.')
            ++m_pos;
        else
            break;
    }
    add(start, numberAttribute(m_text + start, m_pos - start));
}

std::vector<Attribute> defaultAttributes()
{
    const ColourValue literalRed = rgbColour(163, 21, 21);
    const ColourValue numberTeal = rgbColour(0, 128, 128);
    return {
        {QStringLiteral("Char"), literalRed, kNoColour, 0},
        {QStringLiteral("Comment"), rgbColour(0, 128, 0), kNoColour, StyleItalic},
        {QStringLiteral("Float"), numberTeal, kNoColour, 0},
        {QStringLiteral("Hexadecimal"), numberTeal, kNoColour, 0},
        {QStringLiteral("Identifier"), kNoColour, kNoColour, 0},
        {QStringLiteral("Number"), numberTeal, kNoColour, 0},
        {QStringLiteral("Octal"), numberTeal, kNoColour, 0},
        {QStringLiteral("Preprocessor"), rgbColour(128, 0, 128), kNoColour, 0},
        {QStringLiteral("ReservedWord"), rgbColour(0, 0, 255), kNoColour, StyleBold},
        {QStringLiteral("Space"), kNoColour, kNoColour, 0},
        {QStringLiteral("String"), literalRed, kNoColour, 0},
        {QStringLiteral("Symbol"), kNoColour, kNoColour, 0},
    };
}

} // namespace

CppHighlighter::CppHighlighter()
    : Highlighter({QStringLiteral("hlCPP"), QStringLiteral("CandCPlusPlus"),
                   QStringLiteral("C++ Files (*.c,*.cpp,*.h,*.hpp)|*.c;*.cpp;*.h;*.hpp")},
                  defaultAttributes(),
                  QStringLiteral("// Kolorowanie składni C++\r\n"
                                 "#include <vector>\r\n"
                                 "/* Komentarz\r\n"
                                 "   w wielu wierszach */\r\n"
                                 "int main()\r\n"
                                 "{\r\n"
                                 "    const char c = 'A';\r\n"
                                 "    auto text = R\"(surowy \"tekst\")\";\r\n"
                                 "    unsigned n = 0x1F + 017 + 1'000 + 2.5e3;\r\n"
                                 "    return n > 0 ? 0 : 1;\r\n"
                                 "}\r\n"))
{
}

int CppHighlighter::tokenizeLine(QStringView line, int startState, std::vector<Token> &tokens) const
{
    return LineScanner(line, tokens, m_rawDelimiters).run(startState);
}

/*
 * Splits one HTML line into tokens with a LineScanner. Its state is the kind of place the line
 * ends in (text, tag, before a value, a quoted value, comment, declaration or raw text) together
 * with the element whose content is raw. run() checks the start state, then hands control to the
 * handler for m_kind until the line ends; the handlers share the cursor and both state fields and
 * switch m_kind as they go. openTag() records a <script> or <style>, and tag() turns that into
 * raw-text scanning at its '>', so that the content is not read as markup. The packed value run()
 * returns is where the next line's call starts.
 */
#include "highlight/HtmlHighlighter.h"

#include "highlight/LineCursor.h"

using namespace charclass;

namespace {

using A = HtmlHighlighter::AttributeIndex;
using K = HtmlHighlighter::Kind;

// Also accepts '-', ':' and '.', so names such as "my-widget" or "svg:rect" read as one tag name.
bool isTagNameChar(char16_t ch)
{
    return isWordChar(ch) || ch == u'-' || ch == u':' || ch == u'.';
}
// As a browser reads it, a quote between attributes (a stray one after a
// quoted value, as in <font color="blue"">) starts a name and stays in it;
// it never opens a value that would run on to the end of the file.
bool endsAttributeName(char16_t ch)
{
    return isBlank(ch) || ch == u'>' || ch == u'/' || ch == u'=';
}

class LineScanner {
public:
    LineScanner(QStringView line, std::vector<Token> &tokens)
        : c(line, tokens)
    {
    }

    int run(int startState);

private:
    // run() splits this value back into its two parts with kKindMask.
    int state() const { return m_kind | m_element; }

    void text();
    void rawText();
    void tag();
    void beforeValue();
    void quotedValue(char16_t quote);
    bool closeComment();
    bool closeDeclaration();
    bool entity();
    void openTag();

    LineCursor c;
    K m_kind = K::InText;
    int m_element = 0; // kScript, kStyle or 0
};

int LineScanner::run(int startState)
{
    // A negative start state, a kind beyond InRawText or an unknown element leaves the defaults:
    // InText with no element.
    const int kind = startState & HtmlHighlighter::kKindMask;
    const int element = startState & ~HtmlHighlighter::kKindMask;
    if (startState >= 0 && kind <= K::InRawText
        && (element == 0 || element == HtmlHighlighter::kScript || element == HtmlHighlighter::kStyle)) {
        m_kind = static_cast<K>(kind);
        m_element = element;
    }
    // Raw text needs an element to know its end tag, so without one it falls back to text. Text,
    // comments and declarations carry no element.
    if (m_kind == K::InRawText && m_element == 0)
        m_kind = K::InText;
    if (m_kind == K::InText || m_kind == K::InComment || m_kind == K::InDeclaration)
        m_element = 0;

    // The comment and declaration handlers only report closing, and the switch back to text
    // happens here.
    while (!c.atEnd()) {
        switch (m_kind) {
        case K::InText:
            text();
            break;
        case K::InRawText:
            rawText();
            break;
        case K::InComment:
            if (closeComment())
                m_kind = K::InText;
            break;
        case K::InDeclaration:
            if (closeDeclaration())
                m_kind = K::InText;
            break;
        case K::InTag:
            tag();
            break;
        case K::BeforeValue:
            beforeValue();
            break;
        case K::InDoubleValue:
            quotedValue(u'"');
            break;
        case K::InSingleValue:
            quotedValue(u'\'');
            break;
        }
    }
    return state();
}

// Text up to the next tag, comment or declaration; blanks and entities
// apart.
void LineScanner::text()
{
    const int start = c.pos;
    const char16_t ch = c.current();
    if (isBlank(ch)) {
        c.skipBlanks();
        c.add(start, A::Space);
    } else if (ch == u'&') {
        if (!entity()) {
            ++c.pos;
            c.add(start, A::Text);
        }
    } else if (c.lookingAt(u"<!--")) {
        c.pos += 4;
        m_kind = K::InComment;
        c.add(start, A::Comment);
    } else if (ch == u'<' && (c.next() == u'!' || c.next() == u'?')) {
        c.pos += 2;
        c.add(start, A::Doctype);
        m_kind = K::InDeclaration;
    } else if (ch == u'<' && (isAsciiLetter(c.next()) || (c.next() == u'/' && isAsciiLetter(c.next(2))))) {
        openTag();
    } else {
        // Stops at '<', '&' and blanks so that each of them gets its own test.
        c.skipWhile([](char16_t unit) { return unit != u'<' && unit != u'&' && !isBlank(unit); });
        // Without this step, a '<' that opens nothing would leave pos unchanged and the loop in
        // run() would never end.
        if (c.pos == start)
            ++c.pos; // a '<' that opens nothing
        c.add(start, A::Text);
    }
}

// "<name" or "</name": a <script> or <style> opening tag is remembered, as
// its content is text.
void LineScanner::openTag()
{
    const int start = c.pos;
    const bool closing = c.next() == u'/';
    c.pos += closing ? 2 : 1;
    const int name = c.pos;
    c.skipWhile(isTagNameChar);
    c.add(start, A::Tag);
    const QStringView tagName = c.text(name, c.pos);
    // Any other tag, including every closing tag, clears the element.
    m_element = 0;
    if (!closing && tagName.compare(u"script", Qt::CaseInsensitive) == 0)
        m_element = HtmlHighlighter::kScript;
    else if (!closing && tagName.compare(u"style", Qt::CaseInsensitive) == 0)
        m_element = HtmlHighlighter::kStyle;
    m_kind = K::InTag;
}

// The content of <script> or <style>: text up to "</script" or "</style".
void LineScanner::rawText()
{
    // The end tag is matched without regard to case, and only when no name character follows, so
    // "</scripts" stays script text.
    const QStringView closing = m_element == HtmlHighlighter::kScript ? QStringView(u"</script") : QStringView(u"</style");
    const int start = c.pos;
    while (!c.atEnd()) {
        if (c.current() == u'<' && c.lookingAtNoCase(closing) && !isTagNameChar(c.at(c.pos + static_cast<int>(closing.size())))) {
            c.add(start, A::Text);
            m_kind = K::InText;
            m_element = 0;
            // openTag() reads the closing name, clears the element and leaves the scanner InTag.
            openTag();
            return;
        }
        ++c.pos;
    }
    // With no end tag on this line, the rest is Text and the state stays InRawText.
    c.add(start, A::Text);
}

// Inside a tag: attribute names, '=', and the tag's end.
void LineScanner::tag()
{
    const int start = c.pos;
    const char16_t ch = c.current();
    if (isBlank(ch)) {
        c.skipBlanks();
        c.add(start, A::Space);
    } else if (ch == u'>' || (ch == u'/' && c.next() == u'>')) {
        c.pos += ch == u'>' ? 1 : 2;
        c.add(start, A::Tag);
        // A '>' after <script> or <style> enters raw text. "/>" never does, so "<script/>" leaves
        // no raw text behind.
        m_kind = m_element != 0 && ch == u'>' ? K::InRawText : K::InText;
        if (m_kind == K::InText)
            m_element = 0;
    } else if (ch == u'=') {
        ++c.pos;
        c.add(start, A::Symbol);
        m_kind = K::BeforeValue;
    } else if (ch == u'/') {
        ++c.pos;
        c.add(start, A::Symbol);
    } else {
        c.skipWhile([](char16_t unit) { return !endsAttributeName(unit); });
        c.add(start, A::AttributeName);
    }
}

// After '=': blanks, then a quoted or unquoted value.
void LineScanner::beforeValue()
{
    const int start = c.pos;
    const char16_t ch = c.current();
    if (isBlank(ch)) {
        c.skipBlanks();
        c.add(start, A::Space);
    } else if (ch == u'"' || ch == u'\'') {
        ++c.pos;
        c.add(start, A::AttributeValue);
        m_kind = ch == u'"' ? K::InDoubleValue : K::InSingleValue;
    } else if (ch == u'>') {
        // The '>' is left unconsumed so that tag() closes the tag.
        m_kind = K::InTag; // a '=' without a value
    } else {
        // An unquoted value ends at a blank or '>': "id=main>" gives the value "main".
        c.skipWhile([](char16_t unit) { return !isBlank(unit) && unit != u'>'; });
        c.add(start, A::AttributeValue);
        m_kind = K::InTag;
    }
}

void LineScanner::quotedValue(char16_t quote)
{
    const int start = c.pos;
    c.skipWhile([quote](char16_t unit) { return unit != quote; });
    // With no closing quote, the value runs to the line's end and the state stays in the value, so
    // the next line continues it.
    if (!c.atEnd()) {
        ++c.pos;
        m_kind = K::InTag;
    }
    c.add(start, A::AttributeValue);
}

// From inside a comment to just past its "-->", or to the line's end.
bool LineScanner::closeComment()
{
    const int start = c.pos;
    bool closed = false;
    while (!c.atEnd()) {
        // The first "-->" closes the comment; comments do not nest.
        if (c.lookingAt(u"-->")) {
            c.pos += 3;
            closed = true;
            break;
        }
        ++c.pos;
    }
    c.add(start, A::Comment);
    return closed;
}

bool LineScanner::closeDeclaration()
{
    const int start = c.pos;
    // A declaration ends at its first '>'.
    c.skipWhile([](char16_t unit) { return unit != u'>'; });
    const bool closed = !c.atEnd();
    if (closed)
        ++c.pos;
    c.add(start, A::Doctype);
    return closed;
}

// "&name;", "&#123;" or "&#x1F;" from its '&'; false, with the cursor
// left alone, for a '&' that starts none.
bool LineScanner::entity()
{
    // "&#x20AC;" takes '#', 'x' and the hex digits up to ';'; "&amp;" takes letters and digits up
    // to ';'. "&#;" has no digits, and "&amp " has no ';', so both fail and text() emits the '&'
    // alone.
    int end = c.pos + 1;
    if (c.at(end) == u'#') {
        ++end;
        const bool hex = c.at(end) == u'x' || c.at(end) == u'X';
        if (hex)
            ++end;
        const int digits = end;
        while (hex ? isHexDigit(c.at(end)) : isDigit(c.at(end)))
            ++end;
        if (end == digits)
            return false;
    } else {
        if (!isAsciiLetter(c.at(end)))
            return false;
        while (isAsciiLetter(c.at(end)) || isDigit(c.at(end)))
            ++end;
    }
    if (c.at(end) != u';')
        return false;
    const int start = c.pos;
    c.pos = end + 1;
    c.add(start, A::Entity);
    return true;
}

// Sorted by storage name, as the Highlighter constructor asserts; tokens refer to entries by
// position through A.
std::vector<Attribute> defaultAttributes()
{
    return {
        {QStringLiteral("AttributeName"), rgbColour(255, 0, 0), kNoColour, 0},
        {QStringLiteral("AttributeValue"), rgbColour(0, 0, 255), kNoColour, 0},
        {QStringLiteral("Comment"), rgbColour(0, 128, 0), kNoColour, StyleItalic},
        {QStringLiteral("Doctype"), rgbColour(128, 128, 128), kNoColour, StyleBold},
        {QStringLiteral("Entity"), rgbColour(128, 0, 128), kNoColour, 0},
        {QStringLiteral("Space"), kNoColour, kNoColour, 0},
        {QStringLiteral("Symbol"), kNoColour, kNoColour, 0},
        {QStringLiteral("Tag"), rgbColour(0, 0, 128), kNoColour, StyleBold},
        {QStringLiteral("Text"), kNoColour, kNoColour, 0},
    };
}

} // namespace

HtmlHighlighter::HtmlHighlighter()
    : Highlighter({QStringLiteral("hlHTML"), QStringLiteral("HTML"),
                   QStringLiteral("HTML Documents (*.htm,*.html)|*.htm;*.html")},
                  defaultAttributes(),
                  QStringLiteral("<!DOCTYPE html>\r\n"
                                 "<!-- Kolorowanie składni HTML,\r\n"
                                 "     komentarz w dwóch wierszach -->\r\n"
                                 "<html lang=\"pl\">\r\n"
                                 "<body class='strona' id=main>\r\n"
                                 "  <p>Zażółć gęślą jaźń &amp; &#169; &#x20AC;</p>\r\n"
                                 "  <img src=\"logo.png\" alt=\"\" />\r\n"
                                 "</body>\r\n"
                                 "</html>\r\n"))
{
}

int HtmlHighlighter::tokenizeLine(QStringView line, int startState, std::vector<Token> &tokens) const
{
    // A new scanner for each line, so any state carried between lines comes in startState.
    return LineScanner(line, tokens).run(startState);
}

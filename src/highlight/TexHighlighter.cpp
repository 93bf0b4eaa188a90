/*
 * Tokenizes TeX one line at a time for TexHighlighter. The line's end state tells whether a
 * formula is still open, which picks Math over Text for plain runs and decides what each math
 * shift opens or closes; the default attributes give each AttributeIndex its name, colour and
 * style.
 */
#include "highlight/TexHighlighter.h"

#include "highlight/LineCursor.h"

using namespace charclass;

namespace {

using A = TexHighlighter::AttributeIndex;

bool isCommandLetter(char16_t ch) { return isAsciiLetter(ch) || ch == u'@'; }
bool isSpecial(char16_t ch)
{
    return isBlank(ch) || ch == u'\\' || ch == u'%' || ch == u'$' || ch == u'{' || ch == u'}' || ch == u'['
        || ch == u']';
}

// The entries follow the order of AttributeIndex, since tokens carry that index into this list.
std::vector<Attribute> defaultAttributes()
{
    return {
        {QStringLiteral("Brace"), rgbColour(128, 0, 128), kNoColour, StyleBold},
        {QStringLiteral("Bracket"), rgbColour(128, 0, 128), kNoColour, 0},
        {QStringLiteral("Command"), rgbColour(0, 0, 128), kNoColour, StyleBold},
        {QStringLiteral("Comment"), rgbColour(0, 128, 0), kNoColour, StyleItalic},
        {QStringLiteral("Math"), rgbColour(128, 0, 0), kNoColour, 0},
        {QStringLiteral("MathShift"), rgbColour(255, 0, 0), kNoColour, StyleBold},
        {QStringLiteral("Space"), kNoColour, kNoColour, 0},
        {QStringLiteral("Text"), kNoColour, kNoColour, 0},
    };
}

} // namespace

TexHighlighter::TexHighlighter()
    : Highlighter({QStringLiteral("hlTeX"), QStringLiteral("TeX"), QStringLiteral("TeX Files (*.tex)|*.tex")},
                  defaultAttributes(),
                  QStringLiteral("% Kolorowanie składni TeX-a\r\n"
                                 "\\documentclass[a4paper]{article}\r\n"
                                 "\\begin{document}\r\n"
                                 "Wzór $a^2 + b^2 = c^2$ w tekście i osobno:\r\n"
                                 "$$\\sum_{i=1}^{n} i = \\frac{n(n+1)}{2}$$\r\n"
                                 "Koszt: 5\\,\\$ \\\\ 100\\% gotowe.\r\n"
                                 "\\end{document}\r\n"))
{
}

int TexHighlighter::tokenizeLine(QStringView line, int startState, std::vector<Token> &tokens) const
{
    LineCursor c(line, tokens);
    // Any other start state, including a value some other tokenizer left, is read as InText.
    int state = startState == InInlineMath || startState == InDisplayMath ? startState : InText;
    c.skipBlanks();
    if (c.atEnd()) {
        c.add(0, A::Space);
        return InText; // a blank line ends the paragraph, and any formula in it
    }
    // The blank check moved the cursor, so scanning starts again from the line's first unit.
    c.pos = 0;
    while (!c.atEnd()) {
        const int start = c.pos;
        const char16_t ch = c.current();
        if (isBlank(ch)) {
            c.skipBlanks();
            c.add(start, A::Space);
        } else if (ch == u'%') {
            c.toEnd();
            c.add(start, A::Comment);
        } else if (ch == u'\\') {
            const char16_t name = c.next();
            // \( and \[ open inline or display math whatever the state; \) and \] always return to
            // text.
            if (name == u'(' || name == u'[' || name == u')' || name == u']') {
                c.pos += 2;
                c.add(start, A::MathShift);
                state = name == u'(' ? InInlineMath : name == u'[' ? InDisplayMath : InText;
                continue;
            }
            ++c.pos;
            if (isCommandLetter(name))
                c.skipWhile(isCommandLetter);
            else
                c.stepChar();
            c.add(start, A::Command);
        } else if (ch == u'$') {
            // Inside $...$ a "$$" is not read as a pair: the first $ closes the formula and the
            // second opens a new one. From text "$$" opens display math, and there a single $
            // changes nothing, so "$$x$$" goes InText, InDisplayMath, InText.
            const bool twice = c.next() == u'$' && state != InInlineMath;
            c.pos += twice ? 2 : 1;
            c.add(start, A::MathShift);
            if (state == InText)
                state = twice ? InDisplayMath : InInlineMath;
            else if (state == InInlineMath || twice)
                state = InText;
        } else if (ch == u'{' || ch == u'}') {
            ++c.pos;
            c.add(start, A::Brace);
        } else if (ch == u'[' || ch == u']') {
            ++c.pos;
            c.add(start, A::Bracket);
        } else {
            // Plain runs stop at blanks too, so spaces get their own Space tokens.
            c.skipWhile([](char16_t unit) { return !isSpecial(unit); });
            c.add(start, state == InText ? A::Text : A::Math);
        }
    }
    return state;
}

/*
 * Builds a process-wide list that pairs each highlighter's component name with a factory for a new
 * instance of that highlighter, so code can go through every highlighter in turn. The list is a
 * function-local static. C++ builds it once, without races, on the first call, and every caller
 * gets a reference to that same vector.
 */
#include "AllHighlighters.h"

#include "platform/highlight/CppHighlighter.h"
#include "platform/highlight/CssHighlighter.h"
#include "platform/highlight/FortranHighlighter.h"
#include "platform/highlight/GeneralHighlighter.h"
#include "platform/highlight/HtmlHighlighter.h"
#include "platform/highlight/JavaHighlighter.h"
#include "platform/highlight/JavaScriptHighlighter.h"
#include "platform/highlight/PascalHighlighter.h"
#include "platform/highlight/PhpHighlighter.h"
#include "platform/highlight/TexHighlighter.h"

namespace {

// The lambda captures nothing and makes a new T on each call. The caller owns the result through
// the unique_ptr. The name goes through fromLatin1, so it must be plain Latin-1 text.
template <typename T>
HighlighterEntry entry(const char *componentName)
{
    return {QString::fromLatin1(componentName), [] { return std::unique_ptr<Highlighter>(new T); }};
}

} // namespace

const std::vector<HighlighterEntry> &allHighlighters()
{
    static const std::vector<HighlighterEntry> list{
        entry<CppHighlighter>("hlCPP"),
        entry<CssHighlighter>("hlCSS"),
        entry<FortranHighlighter>("hlFor"),
        entry<GeneralHighlighter>("hlGen"),
        entry<HtmlHighlighter>("hlHTML"),
        entry<JavaHighlighter>("hlJava"),
        entry<JavaScriptHighlighter>("hlJS"),
        entry<PascalHighlighter>("hlPas"),
        entry<PhpHighlighter>("hlPHP"),
        entry<TexHighlighter>("hlTeX"),
    };
    return list;
}

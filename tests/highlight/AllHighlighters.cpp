/*
 * Builds, once, the shared list of highlighter entries, each pairing a component name with a
 * factory for its class. The entry template turns a class and a name into one element, and
 * allHighlighters hands out the same static vector on every call, in the order written here.
 */
#include "AllHighlighters.h"

#include "highlight/CppHighlighter.h"
#include "highlight/CssHighlighter.h"
#include "highlight/FortranHighlighter.h"
#include "highlight/GeneralHighlighter.h"
#include "highlight/HtmlHighlighter.h"
#include "highlight/JavaHighlighter.h"
#include "highlight/JavaScriptHighlighter.h"
#include "highlight/PascalHighlighter.h"
#include "highlight/PhpHighlighter.h"
#include "highlight/TexHighlighter.h"

namespace {

template <typename T>
HighlighterEntry entry(const char *componentName)
{
    // The lambda captures nothing, and each call of create allocates a new T, so no two callers
    // share a highlighter's state.
    return {QString::fromLatin1(componentName), [] { return std::unique_ptr<Highlighter>(new T); }};
}

} // namespace

const std::vector<HighlighterEntry> &allHighlighters()
{
    // A function-local static is built on the first call only, and the returned reference stays
    // valid for the rest of the run.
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

#include "AllHighlighters.h"

#include "platform/highlight/CppHighlighter.h"
#include "platform/highlight/GeneralHighlighter.h"

namespace {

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
        entry<GeneralHighlighter>("hlGen"),
    };
    return list;
}

/*
 * Creates the program's single set of highlighter objects and everything built from them at
 * startup. createHighlighters() makes one object per language, and the set owns them. The
 * constructor passes plain pointers to BuildHighlighterList, then derives the open filter and the
 * filter list and applies the saved colour schemes. Lookups by extension or component name and the
 * save dialog's filter index all use these lists, which are not rebuilt after construction.
 */
#include "program/HighlighterSet.h"

#include "highlight/CppHighlighter.h"
#include "highlight/CssHighlighter.h"
#include "highlight/FortranHighlighter.h"
#include "highlight/GeneralHighlighter.h"
#include "highlight/Highlighter.h"
#include "highlight/HtmlHighlighter.h"
#include "highlight/JavaHighlighter.h"
#include "highlight/JavaScriptHighlighter.h"
#include "highlight/PascalHighlighter.h"
#include "highlight/PhpHighlighter.h"
#include "highlight/TexHighlighter.h"

std::vector<std::unique_ptr<Highlighter>> createHighlighters()
{
    // One line per language; the list sorts them by language name.
    std::vector<std::unique_ptr<Highlighter>> highlighters;
    // The order here matters only when two highlighters share a language name:
    // BuildHighlighterList walks backwards, so the later one wins.
    highlighters.push_back(std::make_unique<GeneralHighlighter>());
    highlighters.push_back(std::make_unique<CppHighlighter>());
    highlighters.push_back(std::make_unique<PhpHighlighter>());
    highlighters.push_back(std::make_unique<HtmlHighlighter>());
    highlighters.push_back(std::make_unique<TexHighlighter>());
    highlighters.push_back(std::make_unique<JavaScriptHighlighter>());
    highlighters.push_back(std::make_unique<CssHighlighter>());
    highlighters.push_back(std::make_unique<PascalHighlighter>());
    highlighters.push_back(std::make_unique<JavaHighlighter>());
    highlighters.push_back(std::make_unique<FortranHighlighter>());
    return highlighters;
}

HighlighterSet::HighlighterSet(const QString &schemeFolder)
    : m_schemeFolder(schemeFolder)
    , m_components(createHighlighters())
{
    // The list holds non-owning pointers; m_components owns the objects, and it is declared before
    // m_list, so it is destroyed after the list.
    std::vector<Highlighter *> owner;
    for (const auto &highlighter : m_components)
        owner.push_back(highlighter.get());
    BuildHighlighterList(owner, m_list);
    // The open filter and m_filters come from the same list in the same order, so the positions
    // filterIndexOf returns match the open filter's entries.
    m_openFilter = OpenFilter(m_list);
    m_filters = HighlighterFilters(m_list);
    // Schemes load last because LoadColourSchemes walks the list that was just built.
    LoadColourSchemes(m_list, m_schemeFolder);
}

HighlighterSet::~HighlighterSet() = default;

Highlighter *HighlighterSet::forExtension(const QString &extension) const
{
    return HighlighterForExt(m_list, extension);
}

Highlighter *HighlighterSet::component(const QString &componentName) const
{
    // This searches the owned objects, not the list, so a highlighter left out of the list as a
    // duplicate language is still found; the comparison is case-sensitive.
    for (const auto &highlighter : m_components) {
        if (highlighter->componentName() == componentName)
            return highlighter.get();
    }
    return nullptr;
}

int HighlighterSet::filterIndexOf(const Highlighter &highlighter) const
{
    return FilterIndexOf(m_filters, highlighter);
}

bool HighlighterSet::saveColourSchemes(QString *error) const
{
    return SaveColourSchemes(m_list, m_schemeFolder, error);
}

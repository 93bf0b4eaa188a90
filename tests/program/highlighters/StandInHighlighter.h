#pragma once

#include "highlight/Highlighter.h"

#include <QString>

#include <memory>
#include <vector>

// A highlighter with a given component name, language name and filter whose
// tokenizer colours every line in its first attribute: enough for the list,
// the filters and the scheme files, which never look at tokens.
class StandInHighlighter : public Highlighter {
public:
    StandInHighlighter(const char *component, const char *language, const char *filter,
                       std::vector<Attribute> attributes = {{QStringLiteral("Comment")}})
        : Highlighter({QString::fromUtf8(component), QString::fromUtf8(language), QString::fromUtf8(filter)},
                      std::move(attributes), QString())
    {
    }

    int tokenizeLine(QStringView line, int, std::vector<Token> &tokens) const override
    {
        appendToken(tokens, 0, static_cast<int>(line.size()), 0);
        return 0;
    }
};

struct StandInRow {
    const char *component;
    const char *language;
    const char *filter;
};

// The program's ten highlighters by component name, language name and
// filter, in the order of the highlighter list.
inline const std::vector<StandInRow> &programHighlighters()
{
    static const std::vector<StandInRow> rows = {
        {"hlCPP", "CandCPlusPlus", "C++ Files (*.c,*.cpp,*.h,*.hpp)|*.c;*.cpp;*.h;*.hpp"},
        {"hlCSS", "CascadingStyleSheet", "Cascading Stylesheets (*.css)|*.css"},
        {"hlFor", "Fortran", "Fortran Files (*.f,*.f77,*.f90,*.for)|*.f;*.f77;*.f90;*.for"},
        {"hlGen", "General", ""},
        {"hlHTML", "HTML", "HTML Documents (*.htm,*.html)|*.htm;*.html"},
        {"hlJava", "Java", "Java Files (*.java)|*.java"},
        {"hlJS", "JavaScript", "Javascript Files (*.js)|*.js"},
        {"hlPas", "ObjectPascal", "Pascal Files (*.pas;*.pp;*.dpr;*.dpk;*.inc)|*.pas;*.pp;*.dpr;*.dpk;*.inc"},
        {"hlPHP", "PHP", "PHP Files (*.php,*.php3,*.phtml,*.inc)|*.php;*.php3;*.phtml;*.inc"},
        {"hlTeX", "TeX", "TeX Files (*.tex)|*.tex"},
    };
    return rows;
}

// Owns stand-ins and hands out the raw pointers an owner list holds.
class StandIns {
public:
    Highlighter *add(const StandInRow &row)
    {
        m_owned.push_back(std::make_unique<StandInHighlighter>(row.component, row.language, row.filter));
        return m_owned.back().get();
    }
    std::vector<Highlighter *> add(const std::vector<StandInRow> &rows)
    {
        std::vector<Highlighter *> added;
        for (const StandInRow &row : rows)
            added.push_back(add(row));
        return added;
    }

private:
    std::vector<std::unique_ptr<Highlighter>> m_owned;
};

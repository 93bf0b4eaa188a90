#pragma once

#include "highlight/Highlighter.h"

#include <QString>

#include <functional>
#include <ostream>
#include <memory>
#include <vector>

// Every language highlighter, in one list: the property, golden and
// line-by-line tests run over all of them. A new language adds one line to
// AllHighlighters.cpp and its files golden/<component>.txt (a sample) and
// golden/<component>.golden (written by the golden test, see README.md).
struct HighlighterEntry {
    QString componentName;
    std::function<std::unique_ptr<Highlighter>()> create;
};

const std::vector<HighlighterEntry> &allHighlighters();

// Names the entry in test messages.
inline void PrintTo(const HighlighterEntry &entry, std::ostream *out)
{
    *out << entry.componentName.toStdString();
}

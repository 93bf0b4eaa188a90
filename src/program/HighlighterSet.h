#pragma once

#include "program/HighlighterRegistry.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class Highlighter;

// One object of every highlighter the program knows. Made by
// createHighlighters(): adding a language to the program is one line there.
std::vector<std::unique_ptr<Highlighter>> createHighlighters();

// The main window's highlighters and the program-wide lists built from them
// when the window is created. Every document shares these objects, so a
// change of an attribute shows in all of them; they live as long as the set.
class HighlighterSet {
public:
    // Creates the highlighters, builds the highlighter list, the dialogs'
    // filter string and the filter list, and loads each highlighter's colour
    // scheme from schemeFolder (the settings folder; ends with '/').
    explicit HighlighterSet(const QString &schemeFolder);
    ~HighlighterSet();
    HighlighterSet(const HighlighterSet &) = delete;
    HighlighterSet &operator=(const HighlighterSet &) = delete;

    // HighlighterList: (language name, highlighter), sorted by language name.
    const HighlighterList &list() const { return m_list; }
    // OpenFilter: the filter string of every open and save dialog.
    const QString &openFilter() const { return m_openFilter; }
    // HighlighterFilters: the non-empty filters in the list's order.
    const QStringList &filters() const { return m_filters; }

    // The highlighter of a file extension with its dot (".htm"), or nullptr.
    Highlighter *forExtension(const QString &extension) const;
    // The highlighter of a component name ("hlGen", "hlCPP"), or nullptr.
    Highlighter *component(const QString &componentName) const;
    // The 1-based entry of openFilter() a save dialog starts on for a
    // document with this highlighter.
    int filterIndexOf(const Highlighter &highlighter) const;

    // Writes every highlighter's scheme file into the scheme folder; false
    // and the reason when one cannot be written.
    bool saveColourSchemes(QString *error) const;

private:
    QString m_schemeFolder;
    std::vector<std::unique_ptr<Highlighter>> m_components;
    HighlighterList m_list;
    QString m_openFilter;
    QStringList m_filters;
};

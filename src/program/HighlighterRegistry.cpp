/*
 * Implements the highlighter list and what is derived from it: the dialog filters, the lookup by
 * extension, the save dialog's filter index and the colour scheme ini files. BuildHighlighterList
 * fills the list first. The filter and lookup functions then read each entry's defaultFilter().
 * The scheme functions map each attribute to an ini section named by its storage name, holding
 * three integer keys. BuildHighlighterList adds only non-null highlighters, and the other
 * functions dereference each entry's pointer without a check.
 */
#include "program/HighlighterRegistry.h"

#include "highlight/Highlighter.h"
#include "platform/ini/IniFile.h"
#include "program/FileFilters.h"

#include <QDir>

#include <algorithm>

namespace {

// Loading and saving share these key names, so both sides use the same keys.
const QString kBackground = QStringLiteral("Background");
const QString kForeground = QStringLiteral("Foreground");
const QString kStyle = QStringLiteral("Style");

// The names are compared without regard to case, as in the sort, so "Html" and "HTML" count as one
// language.
bool listed(const HighlighterList &list, const QString &languageName)
{
    return std::any_of(list.begin(), list.end(), [&](const HighlighterEntry &entry) {
        return entry.languageName.compare(languageName, Qt::CaseInsensitive) == 0;
    });
}

// True when the mask list ("*.c;*.cpp;*.h") holds the extension as a whole
// mask ending. Only the first occurrence is looked at, so ".cp", found first
// inside "*.cpp", does not match even if "*.cp" came later.
bool masksEndWith(const QString &masks, const QString &extension)
{
    // For example, ".ht" against "*.htm;*.html" is found at 1, but the next character is 'm', so
    // it does not match; ".htm" is followed by ';' and matches.
    const qsizetype at = masks.indexOf(extension);
    if (at < 0)
        return false;
    const qsizetype after = at + extension.size();
    return after == masks.size() || masks.at(after) == u';';
}

} // namespace

void BuildHighlighterList(const std::vector<Highlighter *> &owner, HighlighterList &list, bool append)
{
    if (!append)
        list.clear();
    // Walking backwards keeps the last of the owner's highlighters that share a language name;
    // with append, an entry already in the list keeps its place over a new one.
    for (auto it = owner.rbegin(); it != owner.rend(); ++it) {
        Highlighter *highlighter = *it;
        if (highlighter && !listed(list, highlighter->languageName()))
            list.push_back({highlighter->languageName(), highlighter});
    }
    // The sort runs after the new entries are added, so the list stays ordered when appending to
    // an existing one.
    std::stable_sort(list.begin(), list.end(), [](const HighlighterEntry &a, const HighlighterEntry &b) {
        return a.languageName.compare(b.languageName, Qt::CaseInsensitive) < 0;
    });
}

QStringList HighlighterFilters(const HighlighterList &list)
{
    QStringList filters;
    for (const HighlighterEntry &entry : list) {
        // Highlighters without a filter, such as the plain-text one, are left out, so filter
        // positions count only the highlighters that have one.
        if (!entry.highlighter->defaultFilter().isEmpty())
            filters << entry.highlighter->defaultFilter();
    }
    return filters;
}

QString FilterFromList(const HighlighterList &list)
{
    return FileFilters::filterFromList(HighlighterFilters(list));
}

QString OpenFilter(const HighlighterList &list)
{
    return FileFilters::openFilter(HighlighterFilters(list));
}

Highlighter *HighlighterForExt(const HighlighterList &list, const QString &extension)
{
    // Both the extension and the filter are lowered, so ".HTM" finds "*.htm".
    const QString wanted = extension.toLower();
    if (wanted.isEmpty())
        return nullptr;
    for (const HighlighterEntry &entry : list) {
        const QString filter = entry.highlighter->defaultFilter().toLower();
        const qsizetype bar = filter.indexOf(u'|');
        // A filter without '|' has no mask list, so it is skipped.
        if (bar < 0)
            continue;
        if (masksEndWith(filter.mid(bar + 1), wanted))
            return entry.highlighter;
    }
    return nullptr;
}

int FilterIndexOf(const QStringList &filters, const Highlighter &highlighter)
{
    // For example, with three filters, a highlighter whose filter is the second gives 2; one with
    // no filter, or one whose filter is not in the list, gives 4, the All files entry after them.
    const qsizetype at = highlighter.defaultFilter().isEmpty() ? -1 : filters.indexOf(highlighter.defaultFilter());
    return static_cast<int>(at < 0 ? filters.size() : at) + 1;
}

QString ColourSchemeFile(const QString &folder, const Highlighter &highlighter)
{
    return folder + QStringLiteral("syntax") + highlighter.componentName() + QStringLiteral(".ini");
}

void LoadColourScheme(Highlighter &highlighter, const QString &folder)
{
    const IniFile ini(ColourSchemeFile(folder, highlighter));
    // A missing scheme file changes nothing.
    if (!ini.fileExisted())
        return;
    for (int i = 0; i < highlighter.attributeCount(); ++i) {
        // Copied: each setter below replaces the attribute.
        const Attribute attribute = highlighter.attribute(i);
        const QString &section = attribute.storageName;
        // A section with no keys is skipped as a whole; for the keys present, readInteger falls
        // back to the current value when the stored text cannot be read.
        if (ini.keys(section).isEmpty())
            continue;
        if (ini.valueExists(section, kBackground))
            highlighter.setBackground(i, ini.readInteger(section, kBackground, attribute.background));
        if (ini.valueExists(section, kForeground))
            highlighter.setForeground(i, ini.readInteger(section, kForeground, attribute.foreground));
        if (ini.valueExists(section, kStyle))
            highlighter.setStyle(i, ini.readInteger(section, kStyle, attribute.style));
    }
}

void LoadColourSchemes(const HighlighterList &list, const QString &folder)
{
    for (const HighlighterEntry &entry : list)
        LoadColourScheme(*entry.highlighter, folder);
}

bool SaveColourScheme(const Highlighter &highlighter, const QString &folder, QString *error)
{
    IniFile ini(ColourSchemeFile(folder, highlighter));
    for (int i = 0; i < highlighter.attributeCount(); ++i) {
        const Attribute &attribute = highlighter.attribute(i);
        ini.writeInteger(attribute.storageName, kBackground, attribute.background);
        ini.writeInteger(attribute.storageName, kForeground, attribute.foreground);
        ini.writeInteger(attribute.storageName, kStyle, attribute.style);
    }
    if (ini.save())
        return true;
    // error may be null; then the return value alone reports the failure.
    if (error) {
        *error = QStringLiteral("Nie można zapisać pliku \"%1\". %2")
                     .arg(QDir::toNativeSeparators(ini.path()), ini.errorString());
    }
    return false;
}

bool SaveColourSchemes(const HighlighterList &list, const QString &folder, QString *error)
{
    bool allWritten = true;
    for (const HighlighterEntry &entry : list) {
        // Each call gets its own failure text, so a later failure cannot overwrite the first one
        // reported.
        QString failure;
        if (!SaveColourScheme(*entry.highlighter, folder, &failure)) {
            // The first failure is the one reported.
            if (allWritten && error)
                *error = failure;
            allWritten = false;
        }
    }
    return allWritten;
}

/*
 * Holds a language's names, its attribute list and its preview text, and lets callers change one
 * attribute at a time. Each setter copies the current attribute, changes one field and passes the
 * copy to change(). change() stores it and sends Change::Colours only when the value differs.
 */
#include "highlight/Highlighter.h"

#include <algorithm>
#include <utility>

Highlighter::Highlighter(Names names, std::vector<Attribute> attributes, QString sampleSource)
    : m_names(std::move(names))
    , m_attributes(std::move(attributes))
    , m_sampleSource(std::move(sampleSource))
{
    // The tokenizers name attributes by index, so the order is theirs to
    // give; it has to be the storage-name order the scheme files and the
    // colour editor show.
    Q_ASSERT(std::is_sorted(m_attributes.begin(), m_attributes.end(),
                            [](const Attribute &a, const Attribute &b) {
                                return a.storageName.compare(b.storageName, Qt::CaseInsensitive) < 0;
                            }));
}

int Highlighter::attributeCount() const
{
    return static_cast<int>(m_attributes.size());
}

const Attribute &Highlighter::attribute(int index) const
{
    // vector::at throws std::out_of_range for a bad index rather than reading past the list.
    return m_attributes.at(static_cast<size_t>(index));
}

int Highlighter::attributeIndex(QStringView storageName) const
{
    // A linear search where the first match wins.
    for (size_t i = 0; i < m_attributes.size(); ++i) {
        if (QStringView(m_attributes[i].storageName).compare(storageName, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

void Highlighter::setForeground(int index, ColourValue colour)
{
    Attribute changed = attribute(index);
    changed.foreground = colour;
    change(index, std::move(changed));
}

void Highlighter::setBackground(int index, ColourValue colour)
{
    Attribute changed = attribute(index);
    changed.background = colour;
    change(index, std::move(changed));
}

void Highlighter::setStyle(int index, int styleBits)
{
    Attribute changed = attribute(index);
    // Masking happens before change() compares, so a call that differs only in dropped bits
    // notifies no one.
    changed.style = styleBits & kAllStyleBits;
    change(index, std::move(changed));
}

void Highlighter::change(int index, Attribute changed)
{
    Attribute &current = m_attributes.at(static_cast<size_t>(index));
    // An equal value returns before notify, so setting the same value twice notifies only once.
    if (current == changed)
        return;
    current = std::move(changed);
    notify(Change::Colours);
}

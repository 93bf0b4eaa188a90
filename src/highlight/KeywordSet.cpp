/*
 * Stores keywords as UTF-16 strings and looks words up through a hash set of views over them. In
 * the case-insensitive mode, both stored and looked-up words are folded to lower case one unit at
 * a time.
 */
#include "highlight/KeywordSet.h"

#include <QChar>

namespace {

// ASCII is lowered directly; other units go through QChar::toLower one unit at a time.
char16_t folded(char16_t ch)
{
    if (ch < 0x80)
        return ch >= u'A' && ch <= u'Z' ? static_cast<char16_t>(ch + 32) : ch;
    return QChar::toLower(ch);
}

} // namespace

KeywordSet::KeywordSet(std::initializer_list<const char16_t *> words, Case matching)
    : m_case(matching)
{
    m_words.reserve(words.size());
    for (const char16_t *word : words)
        add(word);
    for (const std::u16string &word : m_words)
        m_index.insert(word);
}

KeywordSet::KeywordSet(const std::vector<std::u16string> &words, Case matching)
    : m_case(matching)
{
    m_words.reserve(words.size());
    for (const std::u16string &word : words)
        add(word);
    for (const std::u16string &word : m_words)
        m_index.insert(word);
}

void KeywordSet::add(std::u16string word)
{
    // The views in m_index are taken once every word is in place, since the
    // vector may move its strings while it grows.
    if (m_case == Case::Insensitive) {
        for (char16_t &ch : word)
            ch = folded(ch);
    }
    m_maxLength = std::max(m_maxLength, word.size());
    m_words.push_back(std::move(word));
}

bool KeywordSet::contains(QStringView word) const
{
    const auto length = static_cast<size_t>(word.size());
    // Empty words and words longer than the longest keyword are rejected before any hashing.
    if (length == 0 || length > m_maxLength)
        return false;
    if (m_case == Case::Sensitive)
        return m_index.count(std::u16string_view(word.utf16(), length)) != 0;
    // Folding into a stack buffer avoids an allocation; words over 64 units are reported absent.
    char16_t buffer[64];
    if (length > sizeof buffer / sizeof buffer[0])
        return false;
    for (size_t i = 0; i < length; ++i)
        buffer[i] = folded(word.utf16()[i]);
    return m_index.count(std::u16string_view(buffer, length)) != 0;
}

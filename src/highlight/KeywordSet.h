#pragma once

#include <QStringView>

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// A set of words for a tokenizer's keyword test. Looking a word up copies
// nothing, so testing every identifier of a large file stays cheap.
class KeywordSet {
public:
    enum class Case { Sensitive, Insensitive };

    KeywordSet(std::initializer_list<const char16_t *> words, Case matching = Case::Sensitive);
    KeywordSet(const std::vector<std::u16string> &words, Case matching = Case::Sensitive);
    KeywordSet(const KeywordSet &) = delete;
    KeywordSet &operator=(const KeywordSet &) = delete;

    bool contains(QStringView word) const;

private:
    void add(std::u16string word);

    Case m_case;
    std::vector<std::u16string> m_words;
    std::unordered_set<std::u16string_view> m_index; // views into m_words
    size_t m_maxLength = 0;
};

#pragma once

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <vector>

// Gives each distinct value a small number, for tokenizer states that must
// carry more than fits in a few bits (the delimiter of a raw string, a
// heredoc label, the states of a multi-highlighter's parts). Number 0 is the
// default value. Numbers stay fixed for the table's life, so a state stored
// with a line keeps its meaning. Safe to use from several threads.
template <typename Key>
class InternTable {
public:
    InternTable() { m_keys.push_back(Key{}); m_ids.insert(Key{}, 0); }

    int idOf(const Key &key)
    {
        QMutexLocker lock(&m_mutex);
        const auto found = m_ids.constFind(key);
        if (found != m_ids.cend())
            return *found;
        const int id = static_cast<int>(m_keys.size());
        m_keys.push_back(key);
        m_ids.insert(key, id);
        return id;
    }

    // The value of a number, or the default value for a number never given.
    Key keyOf(int id) const
    {
        QMutexLocker lock(&m_mutex);
        return id >= 0 && static_cast<size_t>(id) < m_keys.size() ? m_keys[static_cast<size_t>(id)] : Key{};
    }

    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_keys.assign(1, Key{});
        m_ids.clear();
        m_ids.insert(Key{}, 0);
    }

private:
    mutable QMutex m_mutex;
    std::vector<Key> m_keys;
    QHash<Key, int> m_ids;
};

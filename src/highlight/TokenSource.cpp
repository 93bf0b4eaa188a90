/*
 * Gives every TokenSource its line helpers and a listener registry. tokenize and tokenizeLines
 * wrap tokenizeLine, and the listeners live in a shared list that each Subscription reaches only
 * through a weak pointer, so a subscription can end after the source is gone.
 */
#include "highlight/TokenSource.h"

#include <map>
#include <utility>

namespace highlight_detail {
struct ListenerList {
    // Ids start at 1, so 0 marks a subscription that holds nothing.
    int nextId = 1;
    std::map<int, TokenSource::Listener> listeners;
};
}

TokenSource::Subscription::Subscription(Subscription &&other) noexcept
    : m_list(std::move(other.m_list))
    , m_id(std::exchange(other.m_id, 0))
{
}

TokenSource::Subscription &TokenSource::Subscription::operator=(Subscription &&other) noexcept
{
    // Without this check, reset() would erase the listener this object is about to keep.
    if (this != &other) {
        reset();
        m_list = std::move(other.m_list);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

TokenSource::Subscription::~Subscription()
{
    reset();
}

void TokenSource::Subscription::reset()
{
    // The lock fails once the source is destroyed, and then there is nothing to erase.
    if (auto list = m_list.lock())
        list->listeners.erase(m_id);
    m_list.reset();
    m_id = 0;
}

TokenSource::TokenSource()
    : m_listeners(std::make_shared<highlight_detail::ListenerList>())
{
}

TokenSource::~TokenSource() = default;

LineTokens TokenSource::tokenize(QStringView line, int startState) const
{
    LineTokens result;
    result.endState = tokenizeLine(line, startState, result.tokens);
    return result;
}

std::vector<LineTokens> TokenSource::tokenizeLines(const QStringList &lines) const
{
    std::vector<LineTokens> result;
    result.reserve(lines.size());
    int state = 0;
    for (const QString &line : lines) {
        result.push_back(tokenize(line, state));
        state = result.back().endState;
    }
    return result;
}

TokenSource::Subscription TokenSource::subscribe(Listener listener) const
{
    Subscription subscription;
    subscription.m_id = m_listeners->nextId++;
    subscription.m_list = m_listeners;
    m_listeners->listeners.emplace(subscription.m_id, std::move(listener));
    return subscription;
}

void TokenSource::notify(Change change) const
{
    // A listener may end its own or another subscription while it runs, so
    // walk a copy and skip those that ended meanwhile.
    const auto snapshot = m_listeners->listeners;
    // Listeners subscribed while this runs are not in the copy; they first hear of the next
    // change.
    for (const auto &[id, listener] : snapshot) {
        if (m_listeners->listeners.count(id))
            listener(change);
    }
}

#pragma once

#include "highlight/Attribute.h"
#include "highlight/Token.h"

#include <QByteArrayView>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <memory>
#include <vector>

namespace highlight_detail {
struct ListenerList;
}

// Anything that colours text line by line: a language's Highlighter or the
// MultiHighlighter that combines several. The editor adapter, printing and
// the exporters work on this, so they all colour text alike.
//
// A line is tokenized from the state the previous line ended in (0 at the
// start of a text), which makes the result of one line independent of every
// other line but its predecessor.
class TokenSource {
public:
    // What changed: the look of attributes only, or the tokens themselves
    // (a different default highlighter, other schemes), after which every
    // line has to be tokenized again.
    enum class Change { Colours, Tokens };
    using Listener = std::function<void(Change)>;

    // Ends the subscription when destroyed; safe to outlive the source.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription &&other) noexcept;
        Subscription &operator=(Subscription &&other) noexcept;
        Subscription(const Subscription &) = delete;
        Subscription &operator=(const Subscription &) = delete;
        ~Subscription();

        void reset();

    private:
        friend class TokenSource;
        std::weak_ptr<highlight_detail::ListenerList> m_list;
        int m_id = 0;
    };

    TokenSource();
    virtual ~TokenSource();
    TokenSource(const TokenSource &) = delete;
    TokenSource &operator=(const TokenSource &) = delete;

    virtual int attributeCount() const = 0;
    virtual const Attribute &attribute(int index) const = 0;

    // Appends the tokens of one line (no line break in it) to `tokens`,
    // offsets relative to the line, and returns the state the line ends in.
    // Leaves the tokens already in the vector alone. Must accept any int as
    // startState and must depend on nothing but line and startState.
    virtual int tokenizeLine(QStringView line, int startState, std::vector<Token> &tokens) const = 0;

    // True when every line ends in state 0: nothing reaches from one line
    // into the next, so a line is coloured right without the lines above it.
    virtual bool linesStandAlone() const { return false; }
    // True when every line of this UTF-8 text, tokenized from state 0, ends
    // in state 0 (nothing in it can open what reaches further).
    virtual bool linesStandAloneIn(QByteArrayView utf8) const
    {
        (void)utf8;
        return linesStandAlone();
    }

    // The same, returning a fresh list.
    LineTokens tokenize(QStringView line, int startState) const;
    // Tokenizes the lines of a text in order, from state 0.
    std::vector<LineTokens> tokenizeLines(const QStringList &lines) const;

    // The listener runs after every change until the subscription ends.
    [[nodiscard]] Subscription subscribe(Listener listener) const;

protected:
    void notify(Change change) const;

private:
    std::shared_ptr<highlight_detail::ListenerList> m_listeners;
};

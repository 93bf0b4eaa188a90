#pragma once

#include "highlight/Highlighter.h"
#include "highlight/InternTable.h"

#include <QRegularExpression>

#include <optional>
#include <vector>

// A default highlighter plus schemes, each a block of text between a start
// and an end expression that another highlighter colours (CSS inside
// <style>...</style> of an HTML page, for instance). The texts the
// expressions match (the markers) are drawn bold in the scheme's marker
// colour on no background.
//
// Outside a block the earliest start match of any scheme opens its block
// (the first scheme wins a tie); inside, the first end match of that scheme
// closes it. Expressions are searched in the raw line, whatever the
// highlighters make of the text, and a match of no characters counts as no
// match. Each highlighter sees only its own pieces of a line, each piece as
// if it were a line; the default highlighter's state is kept across a block
// and goes on after it.
//
// Attributes: the default highlighter's, then those of every other
// highlighter the schemes use (each once), then one marker attribute per
// scheme named after it. They are the highlighters' own attributes, so a
// change made to a highlighter shows here at once.
class MultiHighlighter : public TokenSource {
public:
    struct Scheme {
        QString name;
        QRegularExpression start;
        QRegularExpression end;
        const Highlighter *highlighter = nullptr;
        ColourValue markerColour = kNoColour;
    };

    explicit MultiHighlighter(const Highlighter &defaultHighlighter);

    const Highlighter &defaultHighlighter() const { return *m_default; }
    void setDefaultHighlighter(const Highlighter &highlighter);

    const std::vector<Scheme> &schemes() const { return m_schemes; }
    void addScheme(Scheme scheme);
    void clearSchemes();

    int attributeCount() const override;
    const Attribute &attribute(int index) const override;
    int tokenizeLine(QStringView line, int startState, std::vector<Token> &tokens) const override;
    // Without schemes the default highlighter alone colours every line.
    bool linesStandAlone() const override { return m_schemes.empty() && m_default->linesStandAlone(); }
    // So it does in a text where no scheme's start expression can match: one
    // that lacks the character every match of it begins with.
    bool linesStandAloneIn(QByteArrayView utf8) const override;

    // The index of a highlighter's first attribute here, or -1.
    int attributeOffset(const Highlighter &highlighter) const;
    // The index of a scheme's marker attribute.
    int markerAttribute(int scheme) const;

    // What a line state holds: the open scheme (-1 for none), the default
    // highlighter's state, and the open scheme highlighter's state.
    struct State {
        int scheme = -1;
        int outer = 0;
        int inner = 0;
        bool operator==(const State &) const = default;
    };
    State decodeState(int state) const;

private:
    struct Part {
        const Highlighter *highlighter;
        int offset;
    };

    void rebuild();
    struct Opening {
        int scheme;
        int start;
        int end;
    };
    std::optional<Opening> firstOpening(QStringView line, int from) const;
    int tokenizePart(const Highlighter &part, QStringView line, int from, int to, int state,
                     std::vector<Token> &tokens) const;

    const Highlighter *m_default;
    std::vector<Scheme> m_schemes;
    std::vector<Part> m_parts; // the default first
    std::vector<Attribute> m_markers;
    int m_markerOffset = 0;
    std::vector<Subscription> m_partSubscriptions;
    // All start expressions as one alternation, so that a line is searched
    // once rather than once per scheme; invalid when an expression has
    // groups of its own, which joining would renumber.
    QRegularExpression m_anyStart;
    mutable InternTable<State> m_states;
};

size_t qHash(const MultiHighlighter::State &state, size_t seed = 0);

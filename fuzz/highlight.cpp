// The tokenizers: every highlighter, and the multi-highlighter of an HTML
// page, over the bytes as the lines of a text.
#include "FuzzSupport.h"

#include "highlight/Highlighter.h"
#include "highlight/MultiHighlighter.h"
#include "program/HighlighterSet.h"

#include <QRegularExpression>

#include <cstring>

namespace {

const std::vector<std::unique_ptr<Highlighter>> &highlighters()
{
    static const auto all = createHighlighters();
    return all;
}

const Highlighter *component(const char *name)
{
    for (const auto &h : highlighters())
        if (h->componentName() == QLatin1String(name))
            return h.get();
    return nullptr;
}

// The document window's multi-highlighting: CSS, scripts and PHP inside a page.
const MultiHighlighter &multi()
{
    static const MultiHighlighter *made = [] {
        auto *m = new MultiHighlighter(*component("hlGen"));
        const struct {
            const char *name, *start, *end, *component;
        } schemes[] = {
            {"CSS Full", "<style type=\"text/css\">", "</style>", "hlCSS"},
            {"CSS Style", "<style>", "</style>", "hlCSS"},
            {"JS Full", "<script language=\"JavaScript\" type=\"text/javascript\">", "</script>", "hlJS"},
            {"JS Script", "<script>", "</script>", "hlJS"},
            {"PHP Full", "<\\?php", "\\?>", "hlPHP"},
        };
        for (const auto &s : schemes)
            m->addScheme({QString::fromLatin1(s.name), QRegularExpression(QString::fromLatin1(s.start)),
                          QRegularExpression(QString::fromLatin1(s.end)), component(s.component),
                          kNoColour});
        return m;
    }();
    return *made;
}

// The tokens cover the line exactly, in order, each at least one unit long,
// in attributes the source has; the same line from the same state gives the
// same tokens.
void tokenizeText(const TokenSource &source, const QStringList &lines)
{
    int state = 0;
    std::vector<Token> tokens;
    for (const QString &line : lines) {
        tokens.clear();
        const int endState = source.tokenizeLine(line, state, tokens);
        int at = 0;
        for (const Token &token : tokens) {
            FUZZ_CHECK(token.start == at && token.length >= 1);
            FUZZ_CHECK(token.attribute >= 0 && token.attribute < source.attributeCount());
            at = token.end();
        }
        FUZZ_CHECK(at == line.size());
        FUZZ_CHECK(source.tokenize(line, state) == (LineTokens{tokens, endState}));
        state = endState;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The editor's lines: UTF-8 split at CR LF, CR or LF.
    const QString text = QString::fromUtf8(fuzz::bytesOf(data, size));
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(lineBreak);

    for (const auto &highlighter : highlighters())
        tokenizeText(*highlighter, lines);
    tokenizeText(multi(), lines);

    // Any state a line may start in, as the editor may hand back a stale one.
    if (!lines.isEmpty() && size >= 4) {
        int state;
        std::memcpy(&state, data, sizeof state);
        std::vector<Token> tokens;
        for (const auto &highlighter : highlighters())
            highlighter->tokenizeLine(lines.back(), state, tokens);
        multi().tokenizeLine(lines.back(), state, tokens);
    }
    return 0;
}

#include "export/ExportJob.h"

#include "highlight/TokenSource.h"

std::vector<ExportLook> exportLooks(const TokenSource &source,
                                    const std::function<ColourValue(ColourValue)> &resolve)
{
    std::vector<ExportLook> looks;
    looks.reserve(static_cast<size_t>(source.attributeCount()));
    for (int i = 0; i < source.attributeCount(); ++i) {
        const Attribute &a = source.attribute(i);
        const auto explicitColour = [&](ColourValue c) {
            return c == kNoColour ? kNoColour : isSystemColour(c) ? resolve(c) : c;
        };
        looks.push_back({a.storageName, explicitColour(a.foreground), explicitColour(a.background),
                         a.style & kAllStyleBits});
    }
    return looks;
}

void forEachToken(const QStringList &lines, const TokenSource &source,
                  const std::function<void(QStringView, int)> &token,
                  const std::function<void()> &lineEnd)
{
    std::vector<Token> tokens;
    int state = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        tokens.clear();
        state = source.tokenizeLine(line, state, tokens);
        for (const Token &t : tokens)
            token(QStringView(line).mid(t.start, t.length), t.attribute);
        if (i + 1 < lines.size())
            lineEnd();
    }
}

#include "panels/FileMasks.h"

namespace FileMasks {

QStringList fromFilter(const QString &filter)
{
    const QStringList pieces = filter.split(u'|');
    QStringList masks;
    for (qsizetype i = 1; i < pieces.size(); i += 2)
        masks << pieces.at(i);
    return masks;
}

namespace {

QChar folded(QChar c)
{
    return c.toCaseFolded();
}

// A "*"/"?" pattern against the whole name, iteratively with one place to
// go back to, so no pattern takes more than length × length steps.
bool fits(QStringView pattern, QStringView name)
{
    qsizetype p = 0, n = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size()
                   && (pattern[p] == u'?' || folded(pattern[p]) == folded(name[n]))) {
            ++p;
            ++n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool matches(const QString &mask, const QString &fileName)
{
    for (QStringView pattern : QStringView(mask).split(u';')) {
        pattern = pattern.trimmed();
        if (pattern.isEmpty())
            continue;
        // The system's rule: "*.*" means every file, with a dot or without.
        if (pattern == u"*.*" || fits(pattern, fileName))
            return true;
    }
    return false;
}

} // namespace FileMasks

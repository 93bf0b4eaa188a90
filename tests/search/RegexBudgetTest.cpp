// A search by expression on a long line is tried a stretch of start places at
// a time: it finds what one call of the engine would, and its whole search is
// bounded by the time budget of the command.
#include "search/TextMatcher.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

namespace {

SearchOptions regex(bool matchCase = false)
{
    SearchOptions o;
    o.regex = true;
    o.matchCase = matchCase;
    return o;
}

// Every match of pattern in one line as the engine finds them in one call
// after another, as byte ranges of the line's UTF-8.
std::vector<std::pair<qsizetype, qsizetype>> engineMatches(const QString &line, const QString &pattern,
                                                           bool matchCase)
{
    QRegularExpression::PatternOptions o = QRegularExpression::UseUnicodePropertiesOption;
    if (!matchCase)
        o |= QRegularExpression::CaseInsensitiveOption;
    const QRegularExpression re(pattern, o);
    std::vector<std::pair<qsizetype, qsizetype>> found;
    qsizetype offset = 0;
    while (offset <= line.size()) {
        const QRegularExpressionMatch m = re.match(line, offset);
        if (!m.hasMatch())
            break;
        const auto bytes = [&](qsizetype unit) { return qsizetype(line.first(unit).toUtf8().size()); };
        if (m.capturedLength(0) > 0)
            found.emplace_back(bytes(m.capturedStart(0)), bytes(m.capturedEnd(0)));
        offset = m.capturedLength(0) > 0 ? m.capturedEnd(0) : m.capturedEnd(0) + 1;
        if (offset < line.size() && line[offset].isLowSurrogate())
            ++offset;
    }
    return found;
}

QString longLine()
{
    // Polish letters, a character beyond 16 bits, and the marks the
    // patterns look for, far beyond one stretch of start places.
    QString line;
    for (int i = 0; i < 40; ++i)
        line += QStringLiteral("zażółć gęślą jaźń 😀 %1 <td>x%1</td> ").arg(i * 37);
    return line;
}

} // namespace

TEST(RegexOnLongLines, findsWhatOneCallOfTheEngineFinds)
{
    const QString line = longLine();
    ASSERT_GT(line.size(), 4 * TextMatcher::kStartsPerCall);
    const QByteArray text = line.toUtf8();
    const struct {
        const char *pattern;
        bool matchCase;
    } cases[] = {
        {"\\d+", false},
        {"<td>(.*?)</td>", false},
        {"(?<=x)\\d{2,}", false},
        {"GĘŚLĄ", false},
        {"gęślą", true},
        {"😀\\s\\d", false},
        {"jaźń.*?ć", false},
        {"x(\\d)\\K\\d", false},
        {"(?<name>\\d)7</", false},
    };
    for (const auto &c : cases) {
        const QString pattern = QString::fromUtf8(c.pattern);
        const TextMatcher matcher(pattern, regex(c.matchCase));
        ASSERT_TRUE(matcher.isValid()) << c.pattern;
        std::vector<std::pair<qsizetype, qsizetype>> found;
        for (qsizetype from = 0;;) {
            const auto m = matcher.findForward(text, from, text.size());
            if (!m)
                break;
            found.emplace_back(m->start, m->end);
            from = m->end;
        }
        EXPECT_EQ(found, engineMatches(line, pattern, c.matchCase)) << c.pattern;
        EXPECT_FALSE(found.empty()) << c.pattern;
        // Backwards, the last of them.
        const auto last = matcher.findBackward(text, 0, text.size());
        ASSERT_TRUE(last) << c.pattern;
        EXPECT_EQ(std::make_pair(last->start, last->end), found.back()) << c.pattern;
        EXPECT_FALSE(matcher.gaveUp() || matcher.overBudget()) << c.pattern;
    }
}

TEST(RegexOnLongLines, groupsKeepTheirNumbersAndNames)
{
    const QByteArray text = longLine().toUtf8();
    const TextMatcher matcher(QStringLiteral("<td>(?<letter>x)(\\d+)</td>"), regex());
    const auto m = matcher.findForward(text, text.size() / 2, text.size());
    ASSERT_TRUE(m);
    EXPECT_EQ(matcher.replacementFor(*m, QStringLiteral("[\\2|${letter}]")).left(1), QByteArray("["));
    EXPECT_EQ(m->groups.value(1), QStringLiteral("x"));
    EXPECT_EQ(QString::fromUtf8(text.mid(m->start, m->end - m->start)),
              QStringLiteral("<td>x%1</td>").arg(m->groups.value(2)));
}

TEST(RegexBudget, aHopelessExpressionOnALongLineStopsWithinTheBudget)
{
    // Each start place needs thousands of steps, each below the step limit:
    // one call of the engine on the whole line would run for seconds. A
    // budget of nothing is spent by the first stretch of start places on any
    // machine, so the search must stop on it, not at the line's end.
    QString line;
    while (line.size() < 58 * 1024)
        line += QString(20, u'a') + QStringLiteral("cb");
    const QByteArray text = line.toUtf8() + "\r\nab\r\n";
    for (const bool backwards : {false, true}) {
        SearchOptions o = regex();
        o.regexBudget = std::chrono::milliseconds(0);
        const TextMatcher matcher(QStringLiteral("(a|aa)+b"), o);
        const auto m = backwards ? matcher.findBackward(text, 0, line.size())
                                 : matcher.findForward(text, 0, text.size());
        EXPECT_FALSE(m) << backwards;
        EXPECT_TRUE(matcher.overBudget()) << backwards;
        EXPECT_FALSE(matcher.gaveUp()) << backwards;
        // The budget is the command's: a later search of the matcher finds nothing either.
        EXPECT_FALSE(matcher.findForward(text, line.size(), text.size()));
    }
}

TEST(RegexBudget, theTimeCountsOverEverySearchOfTheCommand)
{
    QByteArray text;
    for (int i = 0; i < 20; ++i)
        text += QByteArray(12, 'a') + "cb\r\n";
    text += "ab";
    SearchOptions o = regex();
    o.regexBudget = std::chrono::milliseconds(50);
    const TextMatcher matcher(QStringLiteral("(a|aa)+b"), o);
    // Many short searches, none of them long on its own, end when the sum is spent.
    int searches = 0;
    while (!matcher.overBudget() && searches < 100000) {
        EXPECT_FALSE(matcher.findForward(text, 0, text.size() - 2));
        ++searches;
    }
    EXPECT_TRUE(matcher.overBudget());
    EXPECT_GT(searches, 1);
}

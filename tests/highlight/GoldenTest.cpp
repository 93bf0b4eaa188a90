// Golden files: golden/<component>.txt is a sample, golden/<component>.golden
// the attribute of each of its characters. To accept a deliberate change,
// run the test with KALVERO_REGENERATE_GOLDEN=1 and review the diff of the
// .golden files before committing them.
#include "AllHighlighters.h"
#include "HighlightTestSupport.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

QString goldenPath(const QString &name)
{
    // HIGHLIGHT_TEST_DATA must be a string literal, since it is joined with the subdirectory at
    // compile time.
    return QStringLiteral(HIGHLIGHT_TEST_DATA "/golden/") + name;
}

// Parameterised over allHighlighters(); the instantiation below names each test after its entry's
// component name.
class GoldenTest : public testing::TestWithParam<HighlighterEntry> {};

TEST_P(GoldenTest, SampleColoursAsRecorded)
{
    const HighlighterEntry &entry = GetParam();
    const auto highlighter = entry.create();
    const QString samplePath = goldenPath(entry.componentName + QStringLiteral(".txt"));
    const QString expectedPath = goldenPath(entry.componentName + QStringLiteral(".golden"));
    // A missing sample fails rather than skips, so a highlighter added without a sample file is
    // caught.
    ASSERT_TRUE(QFileInfo::exists(samplePath)) << "every highlighter needs a sample: " << samplePath.toStdString();

    QStringList lines = splitLines(readTextFile(samplePath));
    // A file ending in a line break splits into a trailing empty string. Dropping it keeps that
    // empty line out of the sample.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QString actual = goldenText(*highlighter, entry.componentName, lines);

    // With the variable set, the golden file is rewritten and the test is skipped, so nothing is
    // compared on that run.
    if (qEnvironmentVariableIsSet("KALVERO_REGENERATE_GOLDEN")) {
        ASSERT_TRUE(writeTextFile(expectedPath, actual));
        GTEST_SKIP() << "wrote " << expectedPath.toStdString() << "; review the diff";
    }
    const QString expected = readTextFile(expectedPath);
    // readTextFile returns empty text both for a missing file and for an empty one, and either
    // fails here.
    ASSERT_FALSE(expected.isEmpty()) << "no golden file; run with KALVERO_REGENERATE_GOLDEN=1: "
                                     << expectedPath.toStdString();
    const QStringList want = expected.split(u'\n');
    const QStringList got = actual.split(u'\n');
    // Compares line by line up to the longer side, with "<end>" standing for a line past either
    // end. It stops at the first difference and prints the produced line before it for context.
    for (qsizetype i = 0; i < std::max(want.size(), got.size()); ++i) {
        const QString w = i < want.size() ? want[i] : QStringLiteral("<end>");
        const QString g = i < got.size() ? got[i] : QStringLiteral("<end>");
        ASSERT_EQ(g.toStdString(), w.toStdString())
            << "first difference at line " << i + 1 << " of " << expectedPath.toStdString()
            << (i > 0 ? "\n  below: " + got[i - 1].toStdString() : std::string());
    }
}

INSTANTIATE_TEST_SUITE_P(AllHighlighters, GoldenTest, testing::ValuesIn(allHighlighters()),
                         [](const testing::TestParamInfo<HighlighterEntry> &info) {
                             return info.param.componentName.toStdString();
                         });

} // namespace

// Real code no one here wrote: the C++ standard library headers Debian
// installs. Every line is covered exactly, and every header ends in plain
// code, as it must when comments, strings and directives are followed
// correctly over its lines.
#include "HighlightTestSupport.h"

#include "highlight/CppHighlighter.h"
#include "highlight/GeneralHighlighter.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

namespace {

const char *const kHeaders = "/usr/include/c++/12";

TEST(SystemHeaders, EveryHeaderIsCoveredAndEndsInPlainCode)
{
    QDirIterator files(QString::fromLatin1(kHeaders), QDir::Files, QDirIterator::Subdirectories);
    if (!files.hasNext())
        GTEST_SKIP() << kHeaders << " is not installed";
    CppHighlighter cpp;
    GeneralHighlighter general;
    int headers = 0;
    qint64 lineCount = 0;
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QStringList lines = splitLines(QString::fromUtf8(file.readAll()));
        int state = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const LineTokens tokens = cpp.tokenize(lines[i], state);
            const QString fault = coverageFault(tokens.tokens, static_cast<int>(lines[i].size()), cpp.attributeCount());
            ASSERT_TRUE(fault.isEmpty()) << path.toStdString() << ':' << i + 1 << ": " << fault.toStdString();
            const LineTokens plain = general.tokenize(lines[i], 0);
            ASSERT_TRUE(coverageFault(plain.tokens, static_cast<int>(lines[i].size()), general.attributeCount()).isEmpty())
                << path.toStdString() << ':' << i + 1;
            state = tokens.endState;
        }
        EXPECT_EQ(state, CppHighlighter::Normal) << path.toStdString() << " ends inside something";
        ++headers;
        lineCount += lines.size();
    }
    EXPECT_GT(headers, 100);
    RecordProperty("lines", static_cast<int>(lineCount));
}

} // namespace

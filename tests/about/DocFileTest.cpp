// Reading the text files under doc/.
#include "about/DocFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DocFileTest : public testing::Test {
protected:
    // Writes the bytes to the same whatsnew.txt in the temporary folder, truncating it, so each
    // case reads only its own bytes; the path is returned even if opening fails, because the
    // failed check does not stop the test.
    QString write(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("whatsnew.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(DocFileTest, ReadsWindows1250WithItsLineBreaks)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QString expected;
    };
    const Case cases[] = {
        {"Polish letters", QByteArray("\xb9\xe6\xea\xb3\xf1\xf3\x9c\x9f\xbf \xa5\xc6\xca\xa3\xd1\xd3\x8c\x8f\xaf"),
         QStringLiteral("ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ")},
        {"CR LF becomes one break", "a\r\nb\r\n", QStringLiteral("a\nb\n")},
        {"a lone CR is a break", "a\rb", QStringLiteral("a\nb")},
        {"an empty file", "", QString()},
    };
    // An empty file must still give a value rather than nullopt, and the error string must stay
    // empty whenever reading succeeds.
    for (const Case &c : cases) {
        QString error;
        const auto text = DocFile::read(write(c.bytes), &error);
        ASSERT_TRUE(text.has_value()) << c.name;
        EXPECT_EQ(*text, c.expected) << c.name;
        EXPECT_TRUE(error.isEmpty()) << c.name;
    }
}

TEST_F(DocFileTest, AFileThatCannotBeReadGivesTheProgramsFileError)
{
    // Both a missing file and the folder itself must fail; the message must begin with the
    // program's open-file text, then the path in native separators inside double quotes.
    for (const QString &path : {dir.filePath(QStringLiteral("brak.txt")), dir.path()}) {
        QString error;
        EXPECT_FALSE(DocFile::read(path, &error).has_value()) << path.toStdString();
        EXPECT_TRUE(error.startsWith(QStringLiteral("Nie można otworzyć pliku \"")
                                     + QDir::toNativeSeparators(path) + u'"'))
            << error.toStdString();
    }
}

} // namespace

// The series' list file: Windows-1250, CR LF after every line, ";" between
// cells and the quoting rules, read back exactly.
#include "search/ListFile.h"

#include "platform/codepage/Windows1250.h"

#include <gtest/gtest.h>

namespace {

using Rows = ListFile::Rows;

// Builds a row from UTF-8 literals, so cells with Polish letters are written as they read.
QStringList row(std::initializer_list<const char *> cells)
{
    QStringList l;
    for (const char *c : cells)
        l << QString::fromUtf8(c);
    return l;
}

// Expected file bytes, encoded from UTF-8 literals with the same Windows-1250 encoder, so the
// tests compare bytes and not decoded text.
QByteArray cp1250(const char *utf8)
{
    return Windows1250::encode(QString::fromUtf8(utf8));
}

TEST(ListFile, OnePairAsTheFormatShowsIt)
{
    const Rows rows{row({"Każde wystąpienie", "Zamień na"}), row({"abc", "xyz"})};
    EXPECT_EQ(ListFile::write(rows), cp1250("Każde wystąpienie;Zamień na\r\nabc;xyz\r\n"));
}

struct CellCase {
    const char *name;
    const char *cell;
    const char *written; // the line of the row {cell, "x"}, UTF-8 here
};

class Cells : public testing::TestWithParam<CellCase> {};

TEST_P(Cells, AreWrittenAndReadBack)
{
    const CellCase &c = GetParam();
    // A header row comes first, so the case row is checked in a non-first position and its line is
    // compared after "h;h\r\n".
    const Rows rows{row({"h", "h"}), row({c.cell, "x"})};
    const QByteArray bytes = ListFile::write(rows);
    EXPECT_EQ(bytes, cp1250("h;h\r\n") + cp1250(c.written) + "\r\n") << c.name;
    EXPECT_EQ(ListFile::read(bytes), rows) << c.name;
    // And the file once more, byte for byte.
    EXPECT_EQ(ListFile::write(ListFile::read(bytes)), bytes) << c.name;
}

// Per the expectations, a cell is quoted with its quotes doubled when it holds ";", starts with a
// quote, or has an odd number of quotes. With two inner quotes, "a \"b\" c" stays bare, since
// reading toggles on each quote and the pair cancels out. An empty cell is written as nothing
// before ";".
const CellCase cellCases[] = {
    {"plain", "abc", "abc;x"},
    {"semicolon", "a;b", "\"a;b\";x"},
    {"semicolon and quotes", "say \"a;b\"", "\"say \"\"a;b\"\"\";x"},
    {"quotes inside", "a \"b\" c", "a \"b\" c;x"},
    {"polish letters", "żółć;ŁÓDŹ", "\"żółć;ŁÓDŹ\";x"},
    {"empty", "", ";x"},
    {"only a semicolon", ";", "\";\";x"},
    // Written bare, these would be read back as other cells.
    {"leading quote", "\"a", "\"\"\"a\";x"},
    {"one quote inside", "a\"b", "\"a\"\"b\";x"},
    {"three quotes", "a\"b\"c\"", "\"a\"\"b\"\"c\"\"\";x"},
};

INSTANTIATE_TEST_SUITE_P(Cases, Cells, testing::ValuesIn(cellCases));

struct ReadCase {
    const char *name;
    const char *bytes; // UTF-8 here, Windows-1250 in the file
    Rows expected;
};

class Reading : public testing::TestWithParam<ReadCase> {};

TEST_P(Reading, SplitsLinesAndFields)
{
    const ReadCase &c = GetParam();
    EXPECT_EQ(ListFile::read(cp1250(c.bytes)), c.expected) << c.name;
}

// CR LF, a lone CR and a lone LF each end a line, and the last line needs no ending. An empty line
// reads as one empty cell. Text after a closing quote is dropped, while an unclosed quote keeps
// the rest of the line, ";" included.
const ReadCase readCases[] = {
    {"CR LF, CR and LF", "a;b\r\nc;d\re;f\ng;h", {row({"a", "b"}), row({"c", "d"}), row({"e", "f"}), row({"g", "h"})}},
    {"empty file", "", {}},
    {"empty line", "a\r\n\r\nb\r\n", {row({"a"}), row({""}), row({"b"})}},
    {"more fields", "a;b;c", {row({"a", "b", "c"})}},
    {"text after the closing quote is dropped", "\"ab\"cd;e", {row({"ab", "e"})}},
    {"doubled quotes", "\"a\"\"b\";c", {row({"a\"b", "c"})}},
    {"quotes toggle over the whole line", "a\"b;c\";d", {row({"a\"b;c\"", "d"})}},
    {"unclosed quote keeps the rest", "\"a;b", {row({"a;b"})}},
};

INSTANTIATE_TEST_SUITE_P(Cases, Reading, testing::ValuesIn(readCases));

} // namespace

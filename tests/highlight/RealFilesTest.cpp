// Real code no one here wrote: the JavaScript, CSS, HTML, PHP, Pascal,
// Fortran and TeX files that packages installed on this machine. Every line
// is covered exactly, and every file ends outside comments, strings,
// templates and formulas, as it must when they are followed correctly over
// its lines.
#include "HighlightTestSupport.h"

#include "highlight/CssHighlighter.h"
#include "highlight/FortranHighlighter.h"
#include "highlight/HtmlHighlighter.h"
#include "highlight/JavaScriptHighlighter.h"
#include "highlight/PascalHighlighter.h"
#include "highlight/PhpHighlighter.h"
#include "highlight/TexHighlighter.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>

#include <functional>
#include <memory>

namespace {

struct Shipped {
    const char *language;
    std::function<std::unique_ptr<Highlighter>()> create;
    QStringList folders;
    QStringList patterns;
    // Whether a file may end in this state: outside everything that runs
    // over lines.
    std::function<bool(int)> isPlainEnd;
};

void PrintTo(const Shipped &shipped, std::ostream *out)
{
    *out << shipped.language;
}

QStringList shippedFiles(const Shipped &shipped)
{
    QStringList files;
    for (const QString &folder : shipped.folders) {
        QDirIterator it(folder, shipped.patterns, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    return files;
}

class RealFiles : public testing::TestWithParam<Shipped> {};

TEST_P(RealFiles, EveryLineIsCoveredAndEveryFileEndsPlain)
{
    const Shipped &shipped = GetParam();
    const QStringList files = shippedFiles(shipped);
    if (files.isEmpty())
        GTEST_SKIP() << "no " << shipped.language << " files installed under "
                     << shipped.folders.join(u' ').toStdString();
    const auto highlighter = shipped.create();
    qint64 lineCount = 0;
    for (const QString &path : files) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QStringList lines = splitLines(QString::fromUtf8(file.readAll()));
        int state = 0;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const LineTokens tokens = highlighter->tokenize(lines[i], state);
            const QString fault =
                coverageFault(tokens.tokens, static_cast<int>(lines[i].size()), highlighter->attributeCount());
            ASSERT_TRUE(fault.isEmpty()) << path.toStdString() << ':' << i + 1 << ": " << fault.toStdString();
            state = tokens.endState;
        }
        EXPECT_TRUE(shipped.isPlainEnd(state)) << path.toStdString() << " ends in state " << state;
        lineCount += lines.size();
    }
    RecordProperty("files", static_cast<int>(files.size()));
    RecordProperty("lines", static_cast<int>(lineCount));
}

template <typename T>
std::unique_ptr<Highlighter> make()
{
    return std::make_unique<T>();
}

INSTANTIATE_TEST_SUITE_P(Debian, RealFiles, testing::Values(
    Shipped{"JavaScript", make<JavaScriptHighlighter>, {"/usr/share", "/usr/lib/node_modules"}, {"*.js", "*.mjs"},
            [](int state) { return (state & ~JavaScriptHighlighter::kAfterOperand) == JavaScriptHighlighter::Code; }},
    Shipped{"CSS", make<CssHighlighter>, {"/usr/share"}, {"*.css"},
            [](int state) { return state == CssHighlighter::InSelector; }},
    Shipped{"HTML", make<HtmlHighlighter>, {"/usr/share/doc"}, {"*.html", "*.htm"},
            [](int state) { return state == HtmlHighlighter::InText; }},
    Shipped{"PHP", make<PhpHighlighter>, {"/usr/share", "/usr/lib/google-cloud-sdk"}, {"*.php"},
            [](int state) { return state <= PhpHighlighter::InCode; }},
    Shipped{"Pascal", make<PascalHighlighter>, {"/usr/share/doc", "/usr/share/fpcsrc"}, {"*.pas", "*.pp", "*.inc"},
            [](int state) { return state == PascalHighlighter::Normal; }},
    Shipped{"Fortran", make<FortranHighlighter>, {"/usr/share", "/usr/lib/gcc"}, {"*.f", "*.f90", "*.for", "*.f77"},
            [](int state) { return state == FortranHighlighter::Normal; }},
    Shipped{"TeX", make<TexHighlighter>, {"/usr/share/texmf", "/usr/share/texlive"}, {"*.tex", "*.sty", "*.cls"},
            [](int state) { return state == TexHighlighter::InText; }}),
    [](const testing::TestParamInfo<Shipped> &info) { return std::string(info.param.language); });

} // namespace

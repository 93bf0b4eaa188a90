// Real code no one here wrote: the JavaScript, CSS, HTML and TeX files of
// packages that scripts/setup installs, named below, so that what else the
// machine holds changes nothing. Every line is covered exactly, and every
// file ends outside comments, strings, templates and formulas, as it must
// when they are followed correctly over its lines. A language none of those
// packages holds, or a package that is missing, skips with the reason.
#include "HighlightTestSupport.h"

#include "highlight/CssHighlighter.h"
#include "highlight/FortranHighlighter.h"
#include "highlight/HtmlHighlighter.h"
#include "highlight/JavaScriptHighlighter.h"
#include "highlight/PascalHighlighter.h"
#include "highlight/PhpHighlighter.h"
#include "highlight/TexHighlighter.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

struct Shipped {
    const char *language;
    std::function<std::unique_ptr<Highlighter>()> create;
    QStringList packages; // Debian packages scripts/setup installs
    QStringList patterns;
    // Whether a file may end in this state: outside everything that runs
    // over lines.
    std::function<bool(int)> isPlainEnd;
};

void PrintTo(const Shipped &shipped, std::ostream *out)
{
    *out << shipped.language;
}

// The files of a package, or nothing with *missing set when it is not installed.
QStringList packageFiles(const QString &package, QString *missing)
{
    QProcess query;
    query.start(QStringLiteral("dpkg-query"), {QStringLiteral("-L"), package});
    if (!query.waitForFinished(60000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0) {
        *missing = package;
        return {};
    }
    return QString::fromUtf8(query.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList shippedFiles(const Shipped &shipped, QString *missing)
{
    QList<QRegularExpression> patterns;
    for (const QString &pattern : shipped.patterns)
        patterns << QRegularExpression::fromWildcard(pattern);
    QStringList files;
    for (const QString &package : shipped.packages) {
        for (const QString &path : packageFiles(package, missing)) {
            const QString name = QFileInfo(path).fileName();
            const bool wanted = std::any_of(patterns.begin(), patterns.end(),
                                            [&](const QRegularExpression &p) { return p.match(name).hasMatch(); });
            if (wanted && QFileInfo(path).isFile())
                files << path;
        }
        if (!missing->isEmpty())
            return {};
    }
    return files;
}

class RealFiles : public testing::TestWithParam<Shipped> {};

TEST_P(RealFiles, EveryLineIsCoveredAndEveryFileEndsPlain)
{
    const Shipped &shipped = GetParam();
    if (shipped.packages.isEmpty())
        GTEST_SKIP() << "no package scripts/setup installs holds " << shipped.language << " files";
    QString missing;
    const QStringList files = shippedFiles(shipped, &missing);
    if (!missing.isEmpty())
        GTEST_SKIP() << "package " << missing.toStdString() << " is not installed (scripts/setup installs it)";
    if (files.isEmpty())
        GTEST_SKIP() << "packages " << shipped.packages.join(u' ').toStdString() << " hold no "
                     << shipped.language << " files in this version";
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
    Shipped{"JavaScript", make<JavaScriptHighlighter>, {"qt6-base-dev"}, {"*.js", "*.mjs"},
            [](int state) { return (state & ~JavaScriptHighlighter::kAfterOperand) == JavaScriptHighlighter::Code; }},
    Shipped{"CSS", make<CssHighlighter>, {"qt6-base-dev", "cups-server-common", "libreoffice-common"}, {"*.css"},
            [](int state) { return state == CssHighlighter::InSelector; }},
    Shipped{"HTML", make<HtmlHighlighter>, {"opensp", "cups-server-common", "zlib1g-dev", "ninja-build"},
            {"*.html", "*.htm"}, [](int state) { return state == HtmlHighlighter::InText; }},
    Shipped{"PHP", make<PhpHighlighter>, {}, {"*.php"},
            [](int state) { return state <= PhpHighlighter::InCode; }},
    Shipped{"Pascal", make<PascalHighlighter>, {}, {"*.pas", "*.pp"},
            [](int state) { return state == PascalHighlighter::Normal; }},
    Shipped{"Fortran", make<FortranHighlighter>, {}, {"*.f", "*.f90", "*.for", "*.f77"},
            [](int state) { return state == FortranHighlighter::Normal; }},
    Shipped{"TeX", make<TexHighlighter>, {"texlive-latex-base", "lmodern"}, {"*.tex", "*.sty", "*.cls"},
            [](int state) { return state == TexHighlighter::InText; }}),
    [](const testing::TestParamInfo<Shipped> &info) { return std::string(info.param.language); });

} // namespace

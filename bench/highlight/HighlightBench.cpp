// Speed of highlighting, each figure against a baseline measured in the same
// run, the best of several runs taken in turns:
//  - styling a whole 20 MB C++ file through ScintillaLexer over hlCPP
//    against QScintilla's own QsciLexerCPP (target: ratio <= 1.0), and a
//    20 MB HTML file over hlHTML against QsciLexerHTML;
//  - opening a 50 MB C++ file (filling the editor and painting the first
//    screen) with the highlighter against without (target: <= 1.1);
//  - typing one character at the top of the 50 MB file: time, and the lines
//    tokenized again;
//  - the tokenizers alone, and inside a multi-highlighter, in MB/s.
// The C++ text is the standard library headers Debian installs, repeated;
// the HTML text the HTML documentation installed under /usr/share/doc.
#include "highlight/CppHighlighter.h"
#include "highlight/GeneralHighlighter.h"
#include "highlight/HtmlHighlighter.h"
#include "highlight/MultiHighlighter.h"
#include "highlight/ScintillaLexer.h"

#include <Qsci/qscilexercpp.h>
#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Sci = QsciScintillaBase;

QByteArray repeatedText(const QString &folder, const QStringList &patterns, qsizetype bytes);

QByteArray cppText(qsizetype bytes)
{
    return repeatedText(QStringLiteral("/usr/include/c++/12"), {}, bytes);
}

QByteArray htmlText(qsizetype bytes)
{
    return repeatedText(QStringLiteral("/usr/share/doc"),
                        {QStringLiteral("*.html"), QStringLiteral("*.htm")}, bytes);
}

// The files of a folder joined and repeated up to about `bytes`, CR LF between lines.
QByteArray repeatedText(const QString &folder, const QStringList &patterns, qsizetype bytes)
{
    QByteArray headers;
    QDirIterator files(folder, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext() && headers.size() < bytes) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly))
            headers += file.readAll();
    }
    if (headers.isEmpty())
        headers = "<p>nothing installed</p>\n";
    headers.replace("\r\n", "\n");
    headers.replace("\n", "\r\n");
    QByteArray text;
    text.reserve(bytes + headers.size());
    while (text.size() < bytes)
        text += headers;
    text.truncate(text.lastIndexOf("\r\n", bytes) + 2);
    return text;
}

std::unique_ptr<QsciScintilla> newEditor()
{
    auto editor = std::make_unique<QsciScintilla>();
    editor->setUtf8(true);
    editor->setEolMode(QsciScintilla::EolWindows);
    editor->resize(1000, 700);
    return editor;
}

// The program's fast way in: raw UTF-8 without undo records.
void fill(QsciScintilla &editor, const QByteArray &utf8)
{
    editor.SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0L);
    editor.SendScintilla(Sci::SCI_ALLOCATE, static_cast<unsigned long>(utf8.size() + 1));
    editor.SendScintilla(Sci::SCI_APPENDTEXT, static_cast<uintptr_t>(utf8.size()), utf8.constData());
    editor.SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    editor.SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1L);
}

double bestOfThree(const std::function<double()> &run)
{
    double best = 1e30;
    for (int i = 0; i < 3; ++i)
        best = std::min(best, run());
    return best;
}

// The best of some runs of each, taken in turns, so that a busy moment of
// the machine does not fall on one side only.
std::vector<double> bestInTurns(int times, const std::vector<std::function<double()>> &runs)
{
    std::vector<double> best(runs.size(), 1e30);
    for (int i = 0; i < times; ++i) {
        for (size_t k = 0; k < runs.size(); ++k)
            best[k] = std::min(best[k], runs[k]());
    }
    return best;
}

double styleWhole(const QByteArray &text, const std::function<QsciLexer *(QObject *)> &makeLexer, bool fold)
{
    auto editor = newEditor();
    QsciLexer *lexer = makeLexer(editor.get());
    editor->setLexer(lexer);
    if (!fold)
        editor->SendScintilla(Sci::SCI_SETPROPERTY, "fold", "0");
    fill(*editor, text);
    QElapsedTimer timer;
    timer.start();
    editor->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    const double seconds = timer.nsecsElapsed() / 1e9;
    if (editor->SendScintilla(Sci::SCI_GETENDSTYLED) != editor->SendScintilla(Sci::SCI_GETLENGTH))
        std::fprintf(stderr, "styling stopped short\n");
    return seconds;
}

double openAndShow(const QByteArray &text, const TokenSource *source)
{
    QElapsedTimer timer;
    timer.start();
    auto editor = newEditor();
    std::unique_ptr<ScintillaLexer> lexer;
    if (source) {
        lexer = std::make_unique<ScintillaLexer>(*source);
        editor->setLexer(lexer.get());
    }
    fill(*editor, text);
    editor->show();
    editor->grab(); // the first screen, painted
    const double seconds = timer.nsecsElapsed() / 1e9;
    editor->setLexer(nullptr);
    return seconds;
}

double tokenizeAll(const TokenSource &source, const QStringList &lines)
{
    std::vector<Token> tokens;
    QElapsedTimer timer;
    timer.start();
    int state = 0;
    for (const QString &line : lines) {
        tokens.clear();
        state = source.tokenizeLine(line, state, tokens);
    }
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CppHighlighter cpp;
    GeneralHighlighter general;

    const QByteArray text20 = cppText(20 << 20);
    const double mb20 = text20.size() / 1048576.0;
    std::printf("Styling a whole %.1f MB C++ file (best of 3):\n", mb20);
    auto ours = [&](QObject *parent) -> QsciLexer * { return new ScintillaLexer(cpp, parent); };
    auto theirs = [&](QObject *parent) -> QsciLexer * { return new QsciLexerCPP(parent); };
    const std::vector<double> styling = bestInTurns(3, {
        [&] { return styleWhole(text20, ours, true); },
        [&] { return styleWhole(text20, theirs, true); },
        [&] { return styleWhole(text20, theirs, false); },
    });
    const double oursTime = styling[0];
    const double cppFold = styling[1];
    const double cppNoFold = styling[2];
    std::printf("  ScintillaLexer(hlCPP)        %7.3f s\n", oursTime);
    std::printf("  QsciLexerCPP, folding on     %7.3f s   ratio %.2f (target <= 1.0)\n", cppFold, oursTime / cppFold);
    std::printf("  QsciLexerCPP, folding off    %7.3f s   ratio %.2f\n", cppNoFold, oursTime / cppNoFold);

    HtmlHighlighter html;
    const QByteArray html20 = htmlText(20 << 20);
    std::printf("Styling a whole %.1f MB HTML file (best of 3):\n", html20.size() / 1048576.0);
    auto oursHtml = [&](QObject *parent) -> QsciLexer * { return new ScintillaLexer(html, parent); };
    auto theirsHtml = [&](QObject *parent) -> QsciLexer * { return new QsciLexerHTML(parent); };
    const std::vector<double> htmlStyling = bestInTurns(3, {
        [&] { return styleWhole(html20, oursHtml, true); },
        [&] { return styleWhole(html20, theirsHtml, true); },
    });
    std::printf("  ScintillaLexer(hlHTML)       %7.3f s\n", htmlStyling[0]);
    std::printf("  QsciLexerHTML                %7.3f s   ratio %.2f (target <= 1.0)\n", htmlStyling[1],
                htmlStyling[0] / htmlStyling[1]);

    const QByteArray text50 = cppText(50 << 20);
    std::printf("Opening a %.1f MB C++ file: fill the editor, paint the first screen (best of 5):\n",
                text50.size() / 1048576.0);
    const std::vector<double> opening = bestInTurns(5, {
        [&] { return openAndShow(text50, nullptr); },
        [&] { return openAndShow(text50, &cpp); },
    });
    const double plain = opening[0];
    const double highlighted = opening[1];
    std::printf("  plain text                   %7.3f s\n", plain);
    std::printf("  with hlCPP                   %7.3f s   ratio %.2f (target <= 1.1)\n", highlighted,
                highlighted / plain);

    std::printf("Typing at the top of the 50 MB file, styled all through, then styling all again:\n");
    for (const TokenSource *source : {static_cast<const TokenSource *>(nullptr), static_cast<const TokenSource *>(&cpp)}) {
        auto editor = newEditor();
        std::unique_ptr<ScintillaLexer> lexer;
        if (source) {
            lexer = std::make_unique<ScintillaLexer>(*source);
            editor->setLexer(lexer.get());
        }
        fill(*editor, text50);
        editor->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
        for (const char *which : {"first", "second"}) {
            if (lexer)
                lexer->resetTokenizedLines();
            QElapsedTimer timer;
            timer.start();
            editor->SendScintilla(Sci::SCI_INSERTTEXT, 0UL, "x");
            editor->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
            const double ms = timer.nsecsElapsed() / 1e6;
            if (lexer)
                std::printf("  with hlCPP, %s character: %8.3f ms, %lld line(s) of %ld tokenized again\n", which, ms,
                            static_cast<long long>(lexer->tokenizedLines()), editor->SendScintilla(Sci::SCI_GETLINECOUNT));
            else
                std::printf("  plain text, %s character: %8.3f ms\n", which, ms);
        }
        editor->setLexer(nullptr);
    }

    const QStringList lines = QString::fromUtf8(text20).split(QStringLiteral("\r\n"));
    std::printf("Tokenizers alone over the %.1f MB file:\n", mb20);
    std::printf("  hlCPP %7.1f MB/s\n", mb20 / bestOfThree([&] { return tokenizeAll(cpp, lines); }));
    std::printf("  hlGen %7.1f MB/s\n", mb20 / bestOfThree([&] { return tokenizeAll(general, lines); }));
    // A document's multi-highlighter: the five schemes of a page over plain
    // text with no block in it, so every line is searched for every start.
    MultiHighlighter page(general);
    page.addScheme({"CSS Full", QRegularExpression("<style type=\"text/css\">"), QRegularExpression("</style>"), &general,
                    rgbColour(128, 0, 128)});
    page.addScheme({"CSS Style", QRegularExpression("<style>"), QRegularExpression("</style>"), &general,
                    rgbColour(255, 0, 255)});
    page.addScheme({"JS Full", QRegularExpression("<script language=\"JavaScript\" type=\"text/javascript\">"),
                    QRegularExpression("</script>"), &cpp, rgbColour(128, 0, 0)});
    page.addScheme({"JS Script", QRegularExpression("<script>"), QRegularExpression("</script>"), &cpp,
                    rgbColour(255, 0, 0)});
    page.addScheme({"PHP Full", QRegularExpression("<\\?php"), QRegularExpression("\\?>"), &cpp, rgbColour(0, 0, 255)});
    std::printf("  hlGen in a multi-highlighter with five schemes %7.1f MB/s\n",
                mb20 / bestOfThree([&] { return tokenizeAll(page, lines); }));
    return 0;
}

// "Zaznacz tag" in a 20 MB HTML page, the caret at the top, in the middle,
// at the end and in the middle of a 1 MB stretch without tags, each right
// after typing a character there (so the editor's buffer is in two pieces,
// as it is while the user works). Target: <= 20 ms wherever the caret is.
// Baseline in the same run: finding the same tag by scanning from the top
// with the tag scanner, which is what a scan that does not start at the
// caret costs.
#include "html/HtmlParser.h"
#include "html/TagSelection.h"
#include "html/TagCommands.h"
#include "platform/editor/Editor.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

QByteArray page(qsizetype bytes)
{
    const QByteArray row =
        "<tr><td class=\"nazwa\">Zażółć gęślą jaźń</td><td align=right>12,50 zł</td>"
        "<td><a href=\"produkt.php?id=17&amp;kolor=zielony\" title='Szczegóły'>więcej</a></td></tr>\r\n";
    QByteArray text = "<html><head><title>Cennik</title></head>\r\n<body bgcolor=\"#FFFFFF\">\r\n<table>\r\n";
    text.reserve(bytes + (2 << 20));
    while (text.size() < bytes / 2)
        text += row;
    // A long stretch of plain text, lines of words without a tag.
    const QByteArray words = "Litwo, ojczyzno moja! ty jesteś jak zdrowie; ile cię trzeba cenić, ten tylko się dowie.\r\n";
    text += "</table>\r\n<pre>\r\n";
    for (qsizetype end = text.size() + (1 << 20); text.size() < end;)
        text += words;
    text += "</pre>\r\n<table>\r\n";
    while (text.size() < bytes)
        text += row;
    return text + "</table>\r\n</body></html>\r\n";
}

double selectMs(Editor &editor, long caret)
{
    // Typing a character at the caret splits the buffer there, as work does.
    editor.SendScintilla(Editor::SCI_GOTOPOS, caret);
    editor.SendScintilla(Editor::SCI_ADDTEXT, 1L, "x");
    editor.SendScintilla(Editor::SCI_DELETEBACK);
    QElapsedTimer timer;
    timer.start();
    TagCommands::mSelTagClick(editor);
    return timer.nsecsElapsed() / 1e6;
}

// The tag around the caret found by walking the tags from the top.
double fromTheTopMs(const QString &text, qsizetype caret)
{
    QElapsedTimer timer;
    timer.start();
    THtmlParser parser;
    parser.SetText(text);
    qsizetype last = 0;
    while (parser.NextTag() && parser.TagStart() <= caret)
        last = parser.TagStart();
    const double ms = timer.nsecsElapsed() / 1e6;
    if (last == 0)
        std::fprintf(stderr, "no tag before the caret\n");
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray text = page(20 << 20);
    Editor editor;
    editor.resize(800, 600);
    editor.show();
    editor.loadUtf8(text);
    const QString wide = QString::fromUtf8(text);

    const qsizetype stretch = text.indexOf("<pre>") + 6 + (1 << 19);
    const struct {
        const char *where;
        qsizetype caret;
    } places[] = {
        {"top", 200},
        {"middle of the tags", text.size() / 4},
        {"middle of 1 MB without tags", stretch},
        {"end", text.size() - 40},
    };
    std::printf("Zaznacz tag in %.1f MB of HTML (best of 5, ms; target <= 20 ms)\n", text.size() / 1048576.0);
    double worst = 0;
    for (const auto &place : places) {
        double best = 1e9;
        for (int round = 0; round < 5; ++round)
            best = std::min(best, selectMs(editor, long(place.caret)));
        const qsizetype wideCaret = QString::fromUtf8(text.left(place.caret)).size();
        const double top = fromTheTopMs(wide, wideCaret);
        worst = std::max(worst, best);
        std::printf("  %-30s %7.3f ms   from the top %8.1f ms   ratio %8.0fx   selected %lld bytes\n", place.where,
                    best, top, top / std::max(best, 0.001), static_cast<long long>(editor.selectedText().toUtf8().size()));
    }
    std::printf("worst %.2f ms: %s\n", worst, worst <= 20 ? "within the target" : "OVER THE TARGET");
    return worst <= 20 ? 0 : 1;
}

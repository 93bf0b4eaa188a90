// Search and replace on big documents through the real commands and dialogs,
// each against a command-line baseline on the same text in the same run:
//  - replace all of a word with 84,000 occurrences in 60 MB of UTF-8 text
//    ("Znajdź i zastąp...", OK, "Tak na wszystkie") against sed (target <= 3x),
//    with the undo steps it left and the longest time the window did not
//    turn its event loop;
//  - "Znajdź następny" to an occurrence 50 MB away against grep -c (<= 2x);
//  - a regular-expression replace all of the same size against perl -pe (<= 8x),
//    and "Znajdź następny" with the expression against grep -cE.
// With "bridge" after the rounds, only the replace all and its undo, with the
// accessibility bridge on (as for a screen-reader user) against off, in
// interleaved rounds (target <= 2x); with "sed", only the replace all against
// sed, interleaved, each round and the median ratio (target <= 3x), the
// command alone and end to end (with the processor time the program spends
// in the seconds after it: colouring, the journal's copy), the text checked
// against sed's.
#include "OpenAndWait.h"
#include "document/TfMDI.h"
#include "platform/editor/Editor.h"
#include "program/ProgramContext.h"
#include "search/DocumentSearch.h"
#include "search/TConfirmReplaceDialog.h"
#include "search/TTextSearchDialog.h"
#include "shell/TfMain.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

const QString Word = QStringLiteral("żubrowisko");

// Polish prose in lines of 40 to 200 characters; every line that is due gets
// the word, so that count occurrences spread evenly over bytes.
QByteArray prose(qsizetype bytes, int count)
{
    const QStringList words = QStringLiteral(
        "zażółć gęślą jaźń w szczebrzeszynie chrząszcz brzmi w trzcinie litwo ojczyzno moja ty jesteś "
        "jak zdrowie ile cię trzeba cenić ten tylko się dowie kto cię stracił dziś piękność twą widzę")
        .split(u' ');
    QByteArray text;
    text.reserve(bytes + 4096);
    quint32 seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7fff; };
    const qsizetype every = count > 0 ? bytes / count : bytes * 2;
    qsizetype nextWordAt = every / 2;
    int placed = 0;
    while (text.size() < bytes) {
        QString line;
        const int length = 40 + int(next() % 160);
        while (line.size() < length)
            line += words[next() % words.size()] + u' ';
        if (placed < count && text.size() >= nextWordAt) {
            line += Word;
            ++placed;
            nextWordAt += every;
        }
        text += line.toUtf8() + "\r\n";
    }
    return text;
}

double runMs(const QString &program, const QStringList &args, const QString &output = {})
{
    QProcess p;
    if (!output.isEmpty())
        p.setStandardOutputFile(output);
    else
        p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    p.waitForFinished(-1);
    return t.nsecsElapsed() / 1e6;
}

// Answers the real dialogs as a user would: the replace dialog with the texts
// typed and OK, the question with "Tak na wszystkie".
class Clicker : public QObject {
public:
    Clicker(QString search, QString replace, bool regex)
        : m_search(std::move(search)), m_replace(std::move(replace)), m_regex(regex)
    {
        connect(&m_timer, &QTimer::timeout, this, &Clicker::poll);
        m_timer.start(5);
    }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<TTextSearchDialog *>(modal)) {
            dialog->cbSearchText->setEditText(m_search);
            if (dialog->cbReplaceText)
                dialog->cbReplaceText->setEditText(m_replace);
            dialog->cbRegularExpression->setChecked(m_regex);
            dialog->cbSearchCaseSensitive->setChecked(true);
            dialog->btnOK->click();
        } else if (auto *box = qobject_cast<TConfirmReplaceDialog *>(modal)) {
            box->btnReplaceAll->click();
        }
    }
    QTimer m_timer;
    QString m_search;
    QString m_replace;
    bool m_regex;
};

// The longest time between two turns of the event loop while it runs.
class StallWatch : public QObject {
public:
    StallWatch()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        m_clock.start();
        m_last = 0;
        m_timer.start(5);
    }
    // The gap up to now counts too.
    double longestMs() const { return std::max(m_longest, m_clock.nsecsElapsed() - m_last) / 1e6; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

struct Replaced {
    double ms = 0;
    double longestStallMs = 0;
    int undoSteps = 0;
    double undoMs = 0;
    qsizetype occurrencesLeft = 0;
    bool asExpected = true; // the text replaced is the expected one, when given
    double workAfterMs = 0; // processor time spent in the seconds after, when asked
};

// Processor time of the whole process (every thread) so far.
double processCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The processor time the program spends in the next `ms` with the event loop
// turning: the work a command leaves behind (colouring, the journal's copy).
double workInTheNext(int ms)
{
    const double before = processCpuMs();
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return processCpuMs() - before;
}

// How long after a command its left work is counted: past the journal's copy
// of the changed text, two seconds after the change.
constexpr int kFollowMs = 3000;

Replaced replaceThroughDialogs(TfMain &main, const QString &file, const QString &search,
                               const QString &replace, bool regex, const QByteArray *expected = nullptr,
                               bool followUp = false)
{
    TfMDI *doc = main.createTextDocument();
    if (!openAndWait(doc, file)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(file));
        std::exit(1);
    }
    const QByteArray before = doc->cEdit()->textUtf8();
    Replaced r;
    {
        Clicker clicker(search, replace, regex);
        QElapsedTimer t;
        t.start();
        // The watch ticks in the event loops the command turns (the dialogs,
        // the wait for the worker).
        StallWatch watch;
        doc->items().search.mReplace->trigger();
        r.ms = t.nsecsElapsed() / 1e6;
        r.longestStallMs = watch.longestMs();
    }
    if (followUp)
        r.workAfterMs = workInTheNext(kFollowMs);
    r.occurrencesLeft = doc->cEdit()->textUtf8().count(Word.toUtf8());
    if (expected)
        r.asExpected = doc->cEdit()->textView() == QByteArrayView(*expected);
    QElapsedTimer undo;
    undo.start();
    while (doc->cEdit()->isUndoAvailable() && r.undoSteps < 100) {
        doc->cEdit()->undo();
        ++r.undoSteps;
    }
    r.undoMs = undo.nsecsElapsed() / 1e6;
    if (doc->cEdit()->textUtf8() != before)
        r.undoSteps = -1;
    doc->document().setModified(false);
    doc->close();
    return r;
}

double findNextMs(TfMain &main, const QString &file, double *longestStallMs)
{
    TfMDI *doc = main.createTextDocument();
    if (!openAndWait(doc, file))
        std::exit(1);
    doc->cEdit()->SendScintilla(Editor::SCI_GOTOPOS, 0L);
    QElapsedTimer t;
    t.start();
    StallWatch watch;
    doc->items().search.mFindNext->trigger();
    const double ms = t.nsecsElapsed() / 1e6;
    *longestStallMs = std::max(*longestStallMs, watch.longestMs());
    if (doc->cEdit()->selText() != Word)
        std::fprintf(stderr, "find next found \"%s\"\n", qPrintable(doc->cEdit()->selText()));
    doc->document().setModified(false);
    doc->close();
    return ms;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(u' ', 0, 2)
                                       : QStringLiteral("?");
}

// Replace all and its undo with the bridge off and on, interleaved. Offscreen
// no platform bridge takes the events; what the editor and its control do to
// make them (the counts from the start of the text) is measured.
int compareWithBridge(TfMain &main, const QString &replaceFile, int rounds)
{
    QList<double> off, on, undoOff, undoOn;
    double stallOff = 0, stallOn = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const bool active : {false, true}) {
            QAccessible::setActive(active);
            const Replaced r = replaceThroughDialogs(main, replaceFile, Word, QStringLiteral("zastępstwo"), false);
            (active ? on : off) << r.ms;
            (active ? undoOn : undoOff) << r.undoMs;
            (active ? stallOn : stallOff) = std::max(active ? stallOn : stallOff, r.longestStallMs);
            if (r.occurrencesLeft != 0 || r.undoSteps != 1)
                std::fprintf(stderr, "bridge %d: %lld left, %d undo steps\n", int(active),
                             static_cast<long long>(r.occurrencesLeft), r.undoSteps);
            std::printf("round %d, bridge %s: %.0f ms, undo %.0f ms\n", round, active ? "on" : "off", r.ms, r.undoMs);
            std::fflush(stdout);
        }
    }
    QAccessible::setActive(false);
    std::printf("replace all, 84000 in 60 MB, bridge on: %.0f ms, off: %.0f ms, ratio %.2f (target <= 2); "
                "longest stall %.0f / %.0f ms\n",
                median(on), median(off), median(on) / median(off), stallOn, stallOff);
    std::printf("its undo, bridge on: %.0f ms, off: %.0f ms, ratio %.2f\n", median(undoOn), median(undoOff),
                median(undoOn) / median(undoOff));
    std::printf("load average at end: %s\n", qPrintable(loadAverage()));
    return 0;
}

// Replace all against sed on the same file, interleaved: the end-to-end
// time from the command to the text replaced, beside the tool's.
int compareWithSed(TfMain &main, const QString &replaceFile, const QString &out, int rounds)
{
    const QString sedScript = QStringLiteral("s/%1/zastępstwo/g").arg(Word);
    QList<double> sed, ours, ratios, endToEnd, endToEndRatios;
    double worstStall = 0;
    const double idleWork = workInTheNext(kFollowMs);
    for (int round = 0; round < rounds; ++round) {
        sed << runMs(QStringLiteral("sed"), {sedScript, replaceFile}, out);
        QFile sedOutput(out);
        sedOutput.open(QIODevice::ReadOnly);
        const QByteArray expected = sedOutput.readAll();
        const Replaced r =
            replaceThroughDialogs(main, replaceFile, Word, QStringLiteral("zastępstwo"), false, &expected, true);
        if (!r.asExpected)
            std::fprintf(stderr, "round %d: the text replaced differs from sed's\n", round);
        ours << r.ms;
        ratios << r.ms / sed.last();
        endToEnd << r.ms + std::max(0.0, r.workAfterMs - idleWork);
        endToEndRatios << endToEnd.last() / sed.last();
        worstStall = std::max(worstStall, r.longestStallMs);
        if (r.occurrencesLeft != 0 || r.undoSteps != 1)
            std::fprintf(stderr, "round %d: %lld left, %d undo steps\n", round,
                         static_cast<long long>(r.occurrencesLeft), r.undoSteps);
        std::printf("round %d: replace all %.0f ms, with the work it leaves %.0f ms; sed %.0f ms; ratios %.2f, %.2f "
                    "(load %s)\n",
                    round, r.ms, endToEnd.last(), sed.last(), ratios.last(), endToEndRatios.last(),
                    qPrintable(loadAverage()));
        std::fflush(stdout);
    }
    std::printf("replace all, 84000 in 60 MB: median %.0f ms, sed %.0f ms, ratio of medians %.2f, median ratio "
                "%.2f (target <= 3); longest stall %.0f ms\n",
                median(ours), median(sed), median(ours) / median(sed), median(ratios), worstStall);
    std::printf("end to end, with the processor time spent in the %d s after (less the idle loop's %.0f ms): "
                "median %.0f ms, ratio of medians %.2f, median ratio %.2f (target <= 3)\n",
                kFollowMs / 1000, idleWork, median(endToEnd), median(endToEnd) / median(sed),
                median(endToEndRatios));
    std::printf("load average at end: %s\n", qPrintable(loadAverage()));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("KALVERO_HOME", home.path().toUtf8());
    QFile ini(home.filePath(QStringLiteral("kalvero.ini")));
    if (ini.open(QIODevice::WriteOnly))
        ini.write("[Opcje]\r\nNEWDoc=0\r\nMultiHigh=0\r\nSaveMode=3\r\n");
    ini.close();
    QApplication app(argc, argv);
    TfMain main(QStringList{});
    main.show();
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    std::printf("load average at start: %s\n", qPrintable(loadAverage()));

    QTemporaryDir work;
    const QString replaceFile = work.filePath(QStringLiteral("replace60.txt"));
    const QString findFile = work.filePath(QStringLiteral("find50.txt"));
    {
        QFile f(replaceFile);
        f.open(QIODevice::WriteOnly);
        f.write(prose(60 << 20, 84000));
        QFile g(findFile);
        g.open(QIODevice::WriteOnly);
        QByteArray far = prose(50 << 20, 0);
        far += Word.toUtf8() + "\r\n";
        g.write(far);
    }
    if (argc > 2 && QByteArray(argv[2]) == "bridge")
        return compareWithBridge(main, replaceFile, rounds);
    const QString out = work.filePath(QStringLiteral("out.txt"));
    if (argc > 2 && QByteArray(argv[2]) == "sed")
        return compareWithSed(main, replaceFile, out, rounds);
    const QString sedScript = QStringLiteral("s/%1/zastępstwo/g").arg(Word);
    const QString perlScript = QStringLiteral("s/(żubr)(owisko)/$2$1/g");

    QList<double> sed, replaceMs, grep, findMs, perl, regexMs, grepE, regexFindMs;
    double worstStall = 0, worstRegexStall = 0, findStall = 0, regexFindStall = 0;
    int undo = 0, regexUndo = 0;
    double undoMs = 0;
    qsizetype left = -1, regexLeft = -1;
    for (int round = 0; round < rounds; ++round) {
        sed << runMs(QStringLiteral("sed"), {sedScript, replaceFile}, out);
        const Replaced r = replaceThroughDialogs(main, replaceFile, Word, QStringLiteral("zastępstwo"), false);
        replaceMs << r.ms;
        worstStall = std::max(worstStall, r.longestStallMs);
        undo = r.undoSteps;
        undoMs = r.undoMs;
        left = r.occurrencesLeft;

        grep << runMs(QStringLiteral("grep"), {QStringLiteral("-c"), Word, findFile});
        findMs << findNextMs(main, findFile, &findStall);

        perl << runMs(QStringLiteral("perl"), {QStringLiteral("-CSD"), QStringLiteral("-Mutf8"),
                                               QStringLiteral("-pe"), perlScript, replaceFile}, out);
        const Replaced x = replaceThroughDialogs(main, replaceFile, QStringLiteral("(żubr)(owisko)"),
                                                 QStringLiteral("$2$1"), true);
        regexMs << x.ms;
        worstRegexStall = std::max(worstRegexStall, x.longestStallMs);
        regexUndo = x.undoSteps;
        regexLeft = x.occurrencesLeft;

        // The expression stays the stored search text.
        grepE << runMs(QStringLiteral("grep"), {QStringLiteral("-cE"), QStringLiteral("(żubr)(owisko)"), findFile});
        regexFindMs << findNextMs(main, findFile, &regexFindStall);
    }
    std::printf("replace all, 84000 in 60 MB: %.0f ms, sed %.0f ms, ratio %.2f (target <= 3); "
                "undo steps %d (undone in %.0f ms), occurrences left %lld, longest stall %.0f ms\n",
                median(replaceMs), median(sed), median(replaceMs) / median(sed), undo, undoMs,
                static_cast<long long>(left), worstStall);
    std::printf("find next 50 MB away: %.1f ms, grep -c %.1f ms, ratio %.2f (target <= 2), "
                "longest stall %.0f ms\n",
                median(findMs), median(grep), median(findMs) / median(grep), findStall);
    std::printf("regex replace all, 84000 in 60 MB: %.0f ms, perl -pe %.0f ms, ratio %.2f (target <= 8); "
                "undo steps %d, occurrences left %lld, longest stall %.0f ms\n",
                median(regexMs), median(perl), median(regexMs) / median(perl), regexUndo,
                static_cast<long long>(regexLeft), worstRegexStall);
    std::printf("expression find next 50 MB away: %.1f ms, grep -cE %.1f ms, ratio %.2f, "
                "longest stall %.0f ms\n",
                median(regexFindMs), median(grepE), median(regexFindMs) / median(grepE), regexFindStall);
    std::printf("load average at end: %s\n", qPrintable(loadAverage()));
    return 0;
}

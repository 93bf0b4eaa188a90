// The search in files on a big mixed tree beside `grep -r -c` on the same
// tree in the same run.
//
//   find_in_files_bench [files] [megabytes] [rounds]
//
// Makes (once) FILES text files of MEGABYTES in all under
// ${TMPDIR:-/tmp}/kalvero-bench/findinfiles-FILES-MEGABYTES/, in folders of
// 200: UTF-8 (40%), Windows-1250 (25%), ISO 8859-2 (20%), UTF-16LE with a
// mark (10%) and plain ASCII (5%), Polish prose with the word "Łódź" in one
// file of fifty. Then, a round at a time, the run of the search in files
// (every worker, results to the event loop as the program gets them) for
// "Łódź" with case kept and without, and `grep -r -c Łódź` (which finds it
// only in the UTF-8 files). Prints the medians, the ratio (target <= 1.5x),
// the time to the first result (target <= 0.3 s), the peak memory against
// the largest file, and the load average before and after.
#include "findinfiles/FileCodePage.h"
#include "findinfiles/FindInFilesRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

namespace {

// None of these words contains "Łódź" in any case. Hits can therefore come only from the word that
// paragraph() inserts.
const char *const kWords[] = {
    "zażółć", "gęślą", "jaźń", "świeży", "ząb", "źrebię", "książka", "miasto", "rzeka", "dom",
    "ogród", "śnieg", "wiosna", "pióro", "kość", "łąka", "żołądź", "Śląsk", "Ąę", "stół",
    "okno", "drzwi", "praca", "człowiek", "dzień", "noc", "słońce", "księżyc", "ziemia", "woda",
    "the", "and", "<p>", "</p>", "<div class=\"a\">", "</div>", "a", "i", "w", "na",
};

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).trimmed() : QStringLiteral("?");
}

// bytes counts UTF-16 units of the text, so the returned UTF-8 is longer when Polish letters
// occur. The word goes in at the first word boundary at or after wordAt, which is drawn from 0 up
// to bytes - 16 (at least a range of one).
QByteArray paragraph(QRandomGenerator &random, qsizetype bytes, bool withWord)
{
    QString text;
    const qsizetype wordAt = withWord ? qsizetype(random.bounded(int(std::max<qsizetype>(1, bytes - 16)))) : -1;
    bool placed = false;
    while (text.size() < bytes) {
        if (!placed && wordAt >= 0 && text.size() >= wordAt) {
            text += QStringLiteral("Łódź ");
            placed = true;
        }
        text += QString::fromUtf8(kWords[random.bounded(int(std::size(kWords)))]);
        // About one separator in twelve is CRLF, and the rest are spaces.
        text += random.bounded(12) == 0 ? QStringLiteral("\r\n") : QStringLiteral(" ");
    }
    // If the loop stops before reaching wordAt, the word is appended here, so a chosen file always
    // holds it. This happens, for example, when bytes is 0 or a long word jumps past the end.
    if (withWord && !placed)
        text += QStringLiteral(" Łódź");
    return text.toUtf8();
}

QString makeTree(int files, int megabytes)
{
    const QString root = QDir(qEnvironmentVariable("TMPDIR", QStringLiteral("/tmp")))
                             .filePath(QStringLiteral("kalvero-bench/findinfiles-%1-%2").arg(files).arg(megabytes));
    // The done marker is written only after every file, so an interrupted build has none and is
    // wiped and rebuilt. The fixed seed 29 gives the same tree for the same arguments.
    if (QFile::exists(root + QStringLiteral("/done")))
        return root;
    QDir(root).removeRecursively();
    QRandomGenerator random(29);
    // With the defaults, 500 MB over 20,000 files gives a mean of 26,214 bytes per file.
    const qsizetype perFile = qsizetype(megabytes) * 1024 * 1024 / files;
    for (int i = 0; i < files; ++i) {
        // Folders are named d000, d001 and so on, from i / 200 padded to three digits. 20,000
        // files give d000 to d099. Each folder is created at its first file.
        const QString folder = root + QStringLiteral("/d%1").arg(i / 200, 3, 10, QLatin1Char('0'));
        if (i % 200 == 0)
            QDir().mkpath(folder);
        // Sizes from a half to one and a half of the mean.
        const qsizetype size = perFile / 2 + qsizetype(random.bounded(int(perFile)));
        // Files 7, 57, 107 and so on get the word, one in fifty. Since i % 20 is then always 7 or
        // 17, the word falls only in UTF-8 and UTF-16LE files, half in each.
        const QByteArray utf8 = paragraph(random, size, i % 50 == 7);
        // kind 0–7 gives UTF-8 (40%), 8–12 Windows-1250 (25%), 13–16 ISO 8859-2 (20%), 17–18
        // UTF-16LE (10%) and 19 ASCII (5%).
        const int kind = i % 20;
        QByteArray bytes;
        QString name;
        if (kind < 8) {
            bytes = utf8, name = QStringLiteral("u%1.html");
        } else if (kind < 13) {
            bytes = *encodeFromUtf8(utf8, FileCodePage::Windows1250, nullptr), name = QStringLiteral("w%1.html");
        } else if (kind < 17) {
            bytes = *encodeFromUtf8(utf8, FileCodePage::Iso88592, nullptr), name = QStringLiteral("i%1.txt");
        } else if (kind < 19) {
            // FF FE is the UTF-16LE byte order mark placed before the text.
            bytes = "\xFF\xFE" + *encodeFromUtf8(utf8, FileCodePage::Utf16Le, nullptr), name = QStringLiteral("x%1.txt");
        } else {
            // NFKD splits accented letters into a base letter plus a combining mark. toLatin1 then
            // writes '?' for anything Latin-1 lacks, such as those marks and ł.
            bytes = QString::fromUtf8(utf8).normalized(QString::NormalizationForm_KD).toLatin1();
            name = QStringLiteral("a%1.txt");
        }
        QFile f(folder + u'/' + name.arg(i));
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
            std::exit(2);
        }
    }
    QFile done(root + QStringLiteral("/done"));
    done.open(QIODevice::WriteOnly);
    return root;
}

struct Ours {
    double seconds = 0;
    double firstResult = -1;
    SearchTally tally;
};

// The found handler records the time of the first batch that holds a file with at least one hit.
// The finished handler stores the total time and tally. Both handlers capture locals by reference,
// and the loop below keeps the run and those locals alive until finished is set.
Ours searchOnce(const QString &root, bool matchCase)
{
    FindInFilesRun run;
    Ours ours;
    QElapsedTimer clock;
    QObject::connect(&run, &FindInFilesRun::found, [&](const QList<FileResult> &batch) {
        if (ours.firstResult < 0 && std::any_of(batch.begin(), batch.end(), [](const FileResult &r) {
                return r.hits.count > 0;
            }))
            ours.firstResult = clock.nsecsElapsed() / 1e9;
    });
    bool finished = false;
    QObject::connect(&run, &FindInFilesRun::finished, [&](const SearchTally &tally) {
        ours.seconds = clock.nsecsElapsed() / 1e9;
        ours.tally = tally;
        finished = true;
    });
    FindInFilesRun::Request request;
    request.folder = root;
    request.mask = QStringLiteral("*.*");
    request.searchText = QStringLiteral("Łódź");
    request.options.matchCase = matchCase;
    clock.start();
    QString error;
    run.start(request, &error);
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return ours;
}

// The time includes starting the grep process. The output has one "path:count" line per file.
double grepOnce(const QString &root, QByteArray *output)
{
    QProcess grep;
    grep.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    grep.start(QStringLiteral("grep"), {QStringLiteral("-r"), QStringLiteral("-c"), QStringLiteral("Łódź"), root});
    grep.waitForFinished(-1);
    const double seconds = clock.nsecsElapsed() / 1e9;
    *output = grep.readAllStandardOutput();
    return seconds;
}

// values is a sorted copy, and the element at size / 2 is taken. For an even count this is the
// upper middle: {1, 2, 3, 4} gives 3.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int files = args.size() > 1 ? args[1].toInt() : 20000;
    const int megabytes = args.size() > 2 ? args[2].toInt() : 500;
    const int rounds = args.size() > 3 ? args[3].toInt() : 3;
    std::printf("load at start: %s\n", qPrintable(loadAverage()));
    const QString root = makeTree(files, megabytes);
    std::printf("tree: %d files, %d MB in %s\n", files, megabytes, qPrintable(root));
    QByteArray grepOutput;
    // This untimed run loads the tree into the page cache, so no timed run pays for the first disk
    // read.
    grepOnce(root, &grepOutput); // the page cache warm for both
    std::vector<double> grepTimes, caseTimes, foldTimes, caseFirst, foldFirst;
    Ours last;
    for (int round = 0; round < rounds; ++round) {
        grepTimes.push_back(grepOnce(root, &grepOutput));
        const Ours withCase = searchOnce(root, true);
        caseTimes.push_back(withCase.seconds);
        caseFirst.push_back(withCase.firstResult);
        // Only the last any-case run is kept. Its tally supplies the "files hit" column of both
        // search rows and the counts in the memory line.
        last = searchOnce(root, false);
        foldTimes.push_back(last.seconds);
        foldFirst.push_back(last.firstResult);
    }
    int grepFilesWithHits = 0;
    // A line counts unless it ends in ":0", so each file where grep found the word adds one.
    for (const QByteArray &line : grepOutput.split('\n'))
        grepFilesWithHits += !line.isEmpty() && !line.endsWith(":0");
    const double grep = median(grepTimes);
    std::printf("\n%-44s %9s %9s %12s %10s\n", "", "seconds", "vs grep", "first result", "files hit");
    std::printf("%-44s %9.3f %9s %12s %10d\n", "grep -r -c Łódź", grep, "1.00x", "-", grepFilesWithHits);
    std::printf("%-44s %9.3f %8.2fx %11.3fs %10d\n", "search in files, case kept", median(caseTimes),
                median(caseTimes) / grep, median(caseFirst), last.tally.withHits);
    std::printf("%-44s %9.3f %8.2fx %11.3fs %10d\n", "search in files, any case (the dialog's default)",
                median(foldTimes), median(foldTimes) / grep, median(foldFirst), last.tally.withHits);
    std::printf("targets: <= 1.50x grep, first result <= 0.300 s\n");
    // Only one level of subfolders is scanned, which matches the d### layout of the tree.
    qint64 largest = 0;
    QDir top(root);
    for (const QString &folder : top.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QFileInfo &info : QDir(top.filePath(folder)).entryInfoList(QDir::Files))
            largest = std::max(largest, info.size());
    // On Linux ru_maxrss is in kilobytes, so dividing by 1024 gives megabytes.
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory %.1f MB (largest file %.2f MB, tree %d MB); searched %d, skipped %d\n",
                usage.ru_maxrss / 1024.0, largest / 1048576.0, megabytes, last.tally.searched,
                last.tally.binary + last.tally.unreadable + last.tally.vanished);
    std::printf("load at end: %s\n", qPrintable(loadAverage()));
    return 0;
}

// The explorer on a folder of 20,000 files, beside `ls` on the same folder in
// the same run: the time from choosing the folder to the first screen of the
// list painted (target <= 200 ms), to every row in, and the longest time the
// event loop did not turn meanwhile (the window must keep answering: <= 100
// ms). Then the same after choosing the mask "*.css".
//
//   explorer_bench [files] [rounds]
//
// The folder is made once under ${TMPDIR:-/tmp}/kalvero-bench/explorer/.
#include "panels/ExplorerModel.h"
#include "panels/ExplorerPanel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QMainWindow>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

QString makeFolder(int files)
{
    const QString tmp = qEnvironmentVariable("TMPDIR", QStringLiteral("/tmp"));
    const QString path = tmp + QStringLiteral("/kalvero-bench/explorer/files-%1").arg(files);
    QDir dir(path);
    if (dir.exists() && dir.entryList(QDir::Files).size() == files)
        return path;
    dir.removeRecursively();
    QDir().mkpath(path);
    const char *extensions[] = {".txt", ".html", ".css", ".php", ".c", ".pas"};
    for (int i = 0; i < files; ++i) {
        QFile f(dir.filePath(QStringLiteral("plik-%1%2").arg(i * 7919 % files, 5, 10, QChar(u'0'))
                                 .arg(QLatin1String(extensions[i % 6]))));
        (void)f.open(QIODevice::WriteOnly);
    }
    for (int i = 0; i < 50; ++i)
        dir.mkdir(QStringLiteral("katalog-%1").arg(i));
    return path;
}

double lsMs(const QString &folder)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("ls"), {QStringLiteral("-1"), folder});
    p.waitForFinished(-1);
    return t.nsecsElapsed() / 1e6;
}

struct Round {
    double firstScreen = -1;
    double allRows = -1;
    double longestStall = 0;
    int rows = 0;
};

// Counts the paints of the list after rows came in, and the event loop's turns.
class Watch : public QObject {
public:
    ExplorerModel *model = nullptr;
    QElapsedTimer clock;
    Round round;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && round.firstScreen < 0 && model->rowCount() > 0)
            round.firstScreen = clock.nsecsElapsed() / 1e6;
        return false;
    }
};

// Shows the change (start() goes to the folder or picks the mask) and
// measures until every row is in and painted.
Round measure(ExplorerPanel &panel, const std::function<void()> &start)
{
    Watch watch;
    watch.model = panel.model();
    panel.pList->viewport()->installEventFilter(&watch);
    QEventLoop loop;
    bool done = false;
    auto connection = QObject::connect(&panel, &ExplorerPanel::listed, [&] { done = true; });
    double lastTurn = 0;
    QTimer ticks;
    ticks.setInterval(1);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const double now = watch.clock.nsecsElapsed() / 1e6;
        watch.round.longestStall = std::max(watch.round.longestStall, now - lastTurn);
        lastTurn = now;
        if (done && watch.round.firstScreen >= 0 && watch.round.allRows < 0) {
            watch.round.allRows = now;
            loop.quit();
        }
    });
    watch.clock.start();
    ticks.start();
    start();
    lastTurn = watch.clock.nsecsElapsed() / 1e6;
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    panel.pList->viewport()->removeEventFilter(&watch);
    watch.round.rows = panel.model()->rowCount();
    return watch.round;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int files = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 5;
    const QString folder = makeFolder(files);
    std::printf("explorer on %d files (+50 folders) in %s, %d rounds, platform %s\n", files,
                qPrintable(folder), rounds, qPrintable(QGuiApplication::platformName()));
    {
        QFile load(QStringLiteral("/proc/loadavg"));
        if (load.open(QIODevice::ReadOnly))
            std::printf("load average at start: %s", load.readAll().constData());
    }

    QMainWindow window;
    auto *panel = new ExplorerPanel(&window);
    window.addDockWidget(Qt::LeftDockWidgetArea, panel);
    window.resize(800, 600);
    window.show();
    panel->setMasks({QStringLiteral("*.css"), QStringLiteral("*.*")});
    QCoreApplication::processEvents();

    std::vector<double> ls, first, all, stall, cssFirst, cssAll, cssStall;
    int rows = 0, cssRows = 0;
    for (int r = 0; r < rounds; ++r) {
        ls.push_back(lsMs(folder));
        // From another folder to the big one.
        panel->setFolder(QDir::tempPath());
        measure(*panel, [] {});
        const Round round = measure(*panel, [&] { panel->setFolder(folder); });
        first.push_back(round.firstScreen);
        all.push_back(round.allRows);
        stall.push_back(round.longestStall);
        rows = round.rows;
        // The mask "*.css", then back to every file.
        panel->pFilter->setCurrentIndex(0);
        const Round css = measure(*panel, [&] { panel->pFilterChange(); });
        cssFirst.push_back(css.firstScreen);
        cssAll.push_back(css.allRows);
        cssStall.push_back(css.longestStall);
        cssRows = css.rows;
        panel->pFilter->setCurrentIndex(1);
        measure(*panel, [&] { panel->pFilterChange(); });
    }
    std::printf("\n%-34s %10s\n", "median of the rounds", "ms");
    std::printf("%-34s %10.1f\n", "ls -1 (baseline)", median(ls));
    std::printf("%-34s %10.1f   target <= 200\n", "first screen painted", median(first));
    std::printf("%-34s %10.1f   (%d rows)\n", "every row in", median(all), rows);
    std::printf("%-34s %10.1f   target <= 100\n", "longest event-loop stall", median(stall));
    std::printf("%-34s %10.2f\n", "every row in / ls", median(all) / median(ls));
    std::printf("%-34s %10.1f\n", "mask *.css: first screen", median(cssFirst));
    std::printf("%-34s %10.1f   (%d rows)\n", "mask *.css: every row in", median(cssAll), cssRows);
    std::printf("%-34s %10.1f\n", "mask *.css: longest stall", median(cssStall));
    {
        QFile load(QStringLiteral("/proc/loadavg"));
        if (load.open(QIODevice::ReadOnly))
            std::printf("load average at end: %s", load.readAll().constData());
    }
    const bool met = median(first) <= 200 && median(stall) <= 100;
    std::printf("%s\n", met ? "targets met" : "TARGETS MISSED");
    return met ? 0 : 1;
}

// The splash, the About box and the history window, headless.
#include "FakePrompts.h"
#include "MainWindowUnderTest.h"
#include "TestHome.h"

#include "about/AboutTexts.h"
#include "about/LinkLabel.h"
#include "about/ScrollingText.h"
#include "about/SystemText.h"
#include "about/TfAbout.h"
#include "about/TfSplash.h"
#include "about/TfWNew.h"
#include "platform/codepage/Windows1250.h"

#include <Qsci/qsciglobal.h>

#include <QApplication>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <zlib.h>

// Takes the links the desktop would open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Every URL handed over, in order.
    QList<QUrl> urls;
public slots:
    // Called by name through QDesktopServices::setUrlHandler, so it must stay a slot.
    void open(const QUrl &url) { urls << url; }
};

// The test functions run in the order declared, all in one process; state loaded by one stays for
// the next.
class AboutWindowsTest : public QObject {
    Q_OBJECT

    static void copyResourceFile(const TestHome &home)
    {
        // QFile::copy does not overwrite, so any earlier copy goes first; the source is the
        // program directory named by the environment.
        QFile::remove(home.path(QStringLiteral("kvr.rcc")));
        QVERIFY(QFile::copy(qEnvironmentVariable("KALVERO_PROGRAM_DIR") + QStringLiteral("/kvr.rcc"),
                            home.path(QStringLiteral("kvr.rcc"))));
    }

private slots:
    // Runs first: once kvr.rcc is loaded it stays loaded for the process.
    void missingResourceFileIsReportedAndTheWindowsStillShow()
    {
        TestHome home;
        FakePrompts prompts;
        TfSplash splash;
        // The splash reports the missing file once and shows no picture.
        QCOMPARE(prompts.standardErrors.size(), 1);
        QVERIFY2(prompts.standardErrors[0].startsWith(QStringLiteral("Nie znaleziono pliku zasobów")),
                 qPrintable(prompts.standardErrors[0]));
        QVERIFY(splash.picture->pixmap().isNull());

        ProgramValues values;
        TfAbout box(values);
        // The About box reports it again on its own, and its resource line ends with an empty
        // version.
        QCOMPARE(prompts.standardErrors.size(), 2);
        QVERIFY(box.picture->pixmap().isNull());
        QCOMPARE(box.cLabDLL1->text(), QStringLiteral("kvr.rcc: v."));
        // The name line does not depend on the resource file.
        QVERIFY(!box.cFullName->text().isEmpty());
    }

    void splashHasItsPictureAndTwoStepProgressBar()
    {
        TestHome home;
        copyResourceFile(home);
        FakePrompts prompts;
        TfSplash splash;
        // The join puts any unexpected errors into the failure message.
        QVERIFY2(prompts.standardErrors.isEmpty(), qPrintable(prompts.standardErrors.join(u'\n')));
        QCOMPARE(splash.size(), QSize(529, 321));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(splash.picture->pixmap().size(), QSize(529, 321));
        QCOMPARE(splash.progress->geometry(), QRect(6, 300, 265, 16));
        QCOMPARE(splash.progress->minimum(), 0);
        // Two steps: the bar runs 0, 1, 2 and shows no percentage.
        QCOMPARE(splash.progress->maximum(), 2);
        QCOMPARE(splash.progress->value(), 0);
        QVERIFY(!splash.progress->isTextVisible());
        splash.setProgress(1);
        QCOMPARE(splash.progress->value(), 1);
        splash.setProgress(2);
        QCOMPARE(splash.progress->value(), 2);
    }

    void aboutBoxShowsNameVersionsSystemAndLibraries()
    {
        TestHome home;
        copyResourceFile(home);
        FakePrompts prompts;
        ProgramValues values;
        // Cleared so the expected name ends in the blank alone.
        values.VersionSuffix.clear();
        TfAbout box(values);
        QVERIFY(prompts.standardErrors.isEmpty());
        QCOMPARE(box.size(), QSize(529, 321));
        QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(box.picture->pixmap().size(), QSize(529, 321));

        const QString version = AboutTexts::programFileVersion();
        // With no suffix the name still ends with its blank.
        QCOMPARE(box.cFullName->text(), QStringLiteral("Kalvero 2008 v.") + version + u' ');
        QCOMPARE(box.cFullName->pos(), QPoint(92, 104));
        QCOMPARE(box.cLabSystem->text(), SystemText::current());
        QVERIFY(!box.cLabSystem->text().isEmpty());
        QCOMPARE(box.cLabSystem->pos(), QPoint(92, 120));
        QCOMPARE(box.cVersionNo->text(), version);
        // QRect::right is left plus width minus one, so adding one gives the right edge: both
        // lines end at x = 520.
        QCOMPARE(box.cVersionNo->geometry().right() + 1, 520);
        QCOMPARE(box.cLabDLL1->text(), QStringLiteral("kvr.rcc: v.1.0.0.0"));
        QCOMPARE(box.cLabDLL1->geometry().right() + 1, 520);
        // A label narrower than its size hint would clip the line.
        QVERIFY2(box.cLabDLL1->width() >= box.cLabDLL1->sizeHint().width(), "the line is cut");

        // The libraries at the versions the program runs with, and nothing it does not contain.
        const QStringList expected = {
            QStringLiteral("Qt ") + QString::fromLatin1(qVersion()),
            QStringLiteral("QScintilla ") + QStringLiteral(QSCINTILLA_VERSION_STR),
            QStringLiteral("zlib ") + QString::fromLatin1(zlibVersion()),
        };
        // Six library labels but three expected lines: QStringList::value gives an empty string
        // past the end, so labels 3 to 5 must be empty.
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(box.cLab[i]->text(), expected.value(i));
            QCOMPARE(box.cLab[i]->pos(), QPoint(92, 152 + 16 * i));
        }

        // The name, the system line and the first library line are bold and white.
        for (QLabel *label : {box.cFullName, box.cLabSystem, box.cLab[0]}) {
            QVERIFY(label->font().bold());
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));
        }
        QCOMPARE(box.cMotto->text(), QStringLiteral("\"KOTY. KOTY SĄ MIŁE\""));
        QVERIFY(box.cMotto->font().italic());
        // Entering the motto leaves its colour white, unlike a link line.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(box.cMotto, &enter);
        QCOMPARE(box.cMotto->palette().color(QPalette::WindowText), QColor(Qt::white));
        QVERIFY(box.imgKot->isHidden());
    }

    // Each click flips the cat and the fourth library line.
    void mottoShowsAndHidesTheCat()
    {
        FakePrompts prompts;
        // Braces, not parentheses, so the line cannot parse as a function declaration.
        TfAbout box{ProgramValues()};
        // Shown, so clicks reach the labels.
        box.show();
        QVERIFY(box.imgKot->isHidden());
        QVERIFY(!box.cLab[3]->isHidden());
        // The cat takes the place of the fourth library line.
        QTest::mouseClick(box.cMotto, Qt::LeftButton);
        QVERIFY(!box.imgKot->isHidden());
        QCOMPARE(box.imgKot->geometry(), QRect(90, 150, 190, 142));
        QVERIFY(!box.imgKot->pixmap().isNull());
        QVERIFY(box.cLab[3]->isHidden());
        QTest::mouseClick(box.cMotto, Qt::LeftButton);
        QVERIFY(box.imgKot->isHidden());
        QVERIFY(!box.cLab[3]->isHidden());
        // A right click does not toggle.
        QTest::mouseClick(box.cMotto, Qt::RightButton);
        QVERIFY(box.imgKot->isHidden());
    }

    // A link line (the motto is one without the colour) turns sky blue under
    // the mouse and tells a left click.
    void aLinkTurnsSkyBlueUnderTheMouseAndTellsItsClick()
    {
        QWidget window;
        auto *link = new LinkLabel(&window);
        link->setText(QStringLiteral("Kalvero"));
        window.show();
        QSignalSpy clicked(link, &LinkLabel::clicked);
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(link, &enter);
        QCOMPARE(link->palette().color(QPalette::WindowText), LinkLabel::hoverColour());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::white));
        // Only the left button counts as a click.
        QTest::mouseClick(link, Qt::RightButton);
        QCOMPARE(clicked.count(), 0);
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
    }

    // The program has no public home yet: the box shows no web or e-mail
    // address, and a click on any of its lines opens nothing.
    void noLineLeadsNowhere()
    {
        FakePrompts prompts;
        TfAbout box{ProgramValues()};
        box.show();
        UrlRecorder recorder;
        // Handlers for these schemes catch any link the box would open, so nothing reaches the
        // desktop.
        for (const char *scheme : {"http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
        for (QLabel *label : box.findChildren<QLabel *>()) {
            for (const QString &address : {QStringLiteral("http"), QStringLiteral("www."), QStringLiteral("@")})
                QVERIFY2(!label->text().contains(address), qPrintable(label->text()));
            // Hidden labels cannot be clicked; the motto is left out because its click shows the
            // cat, which is tested above.
            if (label->isVisible() && label != box.cMotto)
                QTest::mouseClick(label, Qt::LeftButton);
        }
        // Removed again so later tests get the desktop's own handling.
        for (const char *scheme : {"http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        QCOMPARE(recorder.urls, QList<QUrl>());
        // The motto is the only link-style label in the box.
        QCOMPARE(box.findChildren<LinkLabel *>(), QList<LinkLabel *>{box.cMotto});
    }

    void closeButtonClosesTheAboutBox()
    {
        FakePrompts prompts;
        TfAbout box{ProgramValues()};
        // open shows the box without blocking, so the click can be sent from here.
        box.open();
        QVERIFY(box.isVisible());
        QTest::mouseClick(box.cClose, Qt::LeftButton);
        QVERIFY(!box.isVisible());
        // The close button rejects.
        QCOMPARE(box.result(), int(QDialog::Rejected));
    }

    void historyWindowShowsBothFiles()
    {
        TestHome home;
        // The files are written as Windows-1250 bytes; the pages must decode them, and the CRLF
        // comes out as a single line break.
        home.write(QStringLiteral("doc/whatsnew.txt"),
                   Windows1250::encode(u"Wersja 1.0\r\nZażółć gęślą jaźń"));
        home.write(QStringLiteral("doc/knownbugs.txt"), Windows1250::encode(u"Brak błędów"));
        FakePrompts prompts;
        TfWNew window;
        QVERIFY(prompts.standardErrors.isEmpty());
        QCOMPARE(window.windowTitle(), QStringLiteral("Co nowego"));
        QCOMPARE(window.size(), QSize(376, 346));
        QCOMPARE(window.pages->count(), 2);
        QCOMPARE(window.pages->tabText(0), QStringLiteral("Co nowego"));
        QCOMPARE(window.pages->tabText(1), QStringLiteral("Znane błędy"));
        QCOMPARE(window.cList->toPlainText(), QStringLiteral("Wersja 1.0\nZażółć gęślą jaźń"));
        QCOMPARE(window.cList1->toPlainText(), QStringLiteral("Brak błędów"));
        for (QPlainTextEdit *memo : {window.cList, window.cList1}) {
            QVERIFY(memo->isReadOnly());
            QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        }
        // The window has a close button but neither a minimise nor a maximise button.
        QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.windowFlags() & Qt::WindowCloseButtonHint);

        window.open();
        QTest::mouseClick(window.cClose, Qt::LeftButton);
        // Unlike the About box, this close button accepts.
        QCOMPARE(window.result(), int(QDialog::Accepted));
    }

    // A file that cannot be read is reported and its page says so; the other
    // file still shows.
    void historyWindowReportsAFileItCannotRead_data()
    {
        QTest::addColumn<bool>("whatsNew");
        QTest::addColumn<bool>("knownBugs");
        // Each row leaves out one or both files.
        QTest::newRow("history missing") << false << true;
        QTest::newRow("known bugs missing") << true << false;
        QTest::newRow("both missing") << false << false;
    }
    void historyWindowReportsAFileItCannotRead()
    {
        QFETCH(bool, whatsNew);
        QFETCH(bool, knownBugs);
        TestHome home;
        if (whatsNew)
            home.write(QStringLiteral("doc/whatsnew.txt"), "historia");
        if (knownBugs)
            home.write(QStringLiteral("doc/knownbugs.txt"), "bledy");
        FakePrompts prompts;
        TfWNew window;
        QStringList expectedErrors;
        // Each tuple holds whether the file was written, its name, its page and its expected text.
        for (const auto &[present, name, memo, text] :
             {std::tuple(whatsNew, "whatsnew.txt", window.cList, "historia"),
              std::tuple(knownBugs, "knownbugs.txt", window.cList1, "bledy")}) {
            if (present) {
                QCOMPARE(memo->toPlainText(), QString::fromLatin1(text));
                continue;
            }
            const QString path =
                QDir::toNativeSeparators(home.path(QStringLiteral("doc/") + QLatin1String(name)));
            const QString shown = memo->toPlainText();
            QVERIFY2(shown.startsWith(QStringLiteral("Nie można otworzyć pliku \"") + path + u'"'),
                     qPrintable(shown));
            // The page shows the same text that was reported, so the reported errors must equal
            // the page texts in page order.
            expectedErrors << shown;
        }
        QCOMPARE(prompts.standardErrors, expectedErrors);
    }

    // The files the build lays out beside the program load and read right.
    void shippedFilesLoad()
    {
        // The home variable points at the program directory only while the window loads, so later
        // tests are unaffected.
        qputenv("KALVERO_HOME", qgetenv("KALVERO_PROGRAM_DIR"));
        FakePrompts prompts;
        TfWNew window;
        qunsetenv("KALVERO_HOME");
        QVERIFY2(prompts.standardErrors.isEmpty(), qPrintable(prompts.standardErrors.join(u'\n')));
        // Both shipped files must be read from their start, including the Polish letters of the
        // second heading.
        QVERIFY(window.cList->toPlainText().startsWith(QStringLiteral("Kalvero 2008 - historia zmian")));
        QVERIFY(window.cList1->toPlainText().startsWith(QStringLiteral("Kalvero 2008 - znane błędy")));
    }

    void thanksScrollWhileShownAndStartAgain()
    {
        TestHome home;
        FakePrompts prompts;
        TfWNew window;
        // Seven lines: a heading, an empty sixth line and a closing last line.
        const QStringList thanks = window.cThanks->lines();
        QCOMPARE(thanks.size(), 7);
        QCOMPARE(thanks.first(), QStringLiteral("Podziękowania dla:"));
        QCOMPARE(thanks.last(), QStringLiteral("...i wszystkich innych, którzy pomagali..."));
        QVERIFY(thanks[5].isEmpty());
        // Not wrapped, so every line must fit the width.
        for (const QString &line : thanks)
            QVERIFY2(window.cThanks->fontMetrics().horizontalAdvance(line) <= window.cThanks->width(),
                     qPrintable(line));
        QCOMPARE(ScrollingText::StepMs, 90);

        QCOMPARE(window.cThanks->offset(), 0);
        window.show();
        // At 90 ms a step, 2 seconds allow about 22 steps; three are enough to show that it moves.
        QTRY_VERIFY_WITH_TIMEOUT(window.cThanks->offset() >= 3, 2000);
        window.hide();
        const int stopped = window.cThanks->offset();
        // Three step periods with no change show that the timer stops while the window is hidden.
        QTest::qWait(3 * ScrollingText::StepMs);
        QCOMPARE(window.cThanks->offset(), stopped);

        // After the last line has gone over the top the text comes in again from below.
        int steps = 0;
        // Steps by hand until the offset wraps back to 0, with a cap so that a text that never
        // wraps fails instead of hanging.
        do {
            window.cThanks->step();
            ++steps;
        } while (window.cThanks->offset() != 0 && steps < 10000);
        QCOMPARE(window.cThanks->offset(), 0);
        QVERIFY(steps > window.cThanks->height());
    }

    // "Pomoc" → "Historia i podziękowania..." and "O programie..." show their windows modally.
    void helpMenuShowsTheWindows()
    {
        MainWindowUnderTest ui;
        ui.start();
        // The About box needs the resource file, copied into the home the main window uses.
        copyResourceFile(*ui.home);
        for (QAction *item : {ui.main->items().mWhatsNew, ui.main->items().mAbout}) {
            QVERIFY(item->isEnabled());
            QString shown;
            // trigger blocks in the modal dialog's exec; this zero timer fires inside that loop,
            // records the dialog's class and closes it so that trigger returns.
            QTimer::singleShot(0, [&shown] {
                QWidget *modal = QApplication::activeModalWidget();
                // With no modal widget, shown stays empty and the comparison below fails.
                if (!modal)
                    return;
                shown = QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            });
            item->trigger();
            QCOMPARE(shown, item == ui.main->items().mAbout ? QStringLiteral("TfAbout")
                                                    : QStringLiteral("TfWNew"));
        }
        ui.prompts->standardErrors.clear(); // the test home has no doc/ files
        QCOMPARE(ui.finish(), QString());
    }
};

// Creates the application and runs the private slots in declaration order, which the first test
// relies on.
QTEST_MAIN(AboutWindowsTest)
#include "AboutWindowsTest.moc"

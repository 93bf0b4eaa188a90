// The HTML preview as the user runs it, with the real web engine (offscreen):
// the page loads from the preview file, the caption and the address box
// follow it, back and forward follow the history, Polish letters read right
// from a Windows-1250 and from a Unicode document, the file is made in a
// safe place without following a planted link, and it is gone after closing.
#include "FakePrompts.h"

#include "document/TfMDI.h"
#include "platform/editor/Editor.h"
#include "preview/PreviewCommand.h"
#include "preview/PreviewFile.h"
#include "program/ProgramContext.h"
#include "program/Settings.h"
#include "program/textfile/TextFile.h"
#include "program/textfile/TextSave.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

#include <sys/stat.h>

namespace {

QWidget *previewWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("fWebBrowser") && w->isVisible())
            return w;
    return nullptr;
}

// Steps run one after another while the preview's own loop turns: each waits
// for its condition, then acts. The window is closed after the last step, or
// when the time is up (the test then fails on what it did not see).
class PreviewScript {
public:
    struct Step {
        std::function<bool(QWidget &)> ready;
        std::function<void(QWidget &)> act;
    };
    explicit PreviewScript(QList<Step> steps) : m_steps(std::move(steps))
    {
        m_clock.start();
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
    }
    bool finished() const { return m_next == m_steps.size(); }
    qsizetype stepsDone() const { return m_next; }

private:
    void tick()
    {
        QWidget *window = previewWindow();
        if (!window)
            return;
        while (m_next < m_steps.size() && m_steps[m_next].ready(*window)) {
            if (m_steps[m_next].act)
                m_steps[m_next].act(*window);
            ++m_next;
        }
        if (finished() || m_clock.elapsed() > 60000) {
            m_timer.stop();
            window->close();
        }
    }
    QList<Step> m_steps;
    qsizetype m_next = 0;
    QElapsedTimer m_clock;
    QTimer m_timer;
};

template <typename T>
T *child(QWidget &window, const char *name)
{
    return window.findChild<T *>(QString::fromLatin1(name));
}

// Sees what reaches a widget after the program's own event filters.
class Arrivals : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease)
            ++count;
        return false;
    }
};

// Mouse presses (true) and releases over the page area, through the
// program's event filters as the window system's would go; whether the last
// one reached the page.
bool rocker(QWidget &window, const QList<std::pair<Qt::MouseButton, bool>> &events)
{
    QWidget *view = child<QWidget>(window, "cWebBrowser");
    QWidget *page = view->focusProxy() ? view->focusProxy() : view;
    const QPointF at(page->width() / 2.0, page->height() / 2.0);
    Arrivals arrivals;
    page->installEventFilter(&arrivals);
    Qt::MouseButtons held;
    int before = 0;
    for (const auto &[button, press] : events) {
        held.setFlag(button, press);
        QMouseEvent event(press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, at,
                          page->mapToGlobal(at), button, held, Qt::NoModifier);
        before = arrivals.count;
        QCoreApplication::sendEvent(page, &event);
    }
    page->removeEventFilter(&arrivals);
    return arrivals.count > before;
}

bool captionIs(QWidget &window, const QString &title)
{
    return window.windowTitle() == title + QStringLiteral(" - Podgląd HTML");
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class PreviewWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A program folder of the test's own, with the module of the build in it.
        QVERIFY(home.isValid());
        const QString module = QStringLiteral("libkalvero_preview.so");
        QVERIFY(QFile::link(qEnvironmentVariable("KALVERO_PROGRAM_DIR") + u'/' + module, home.filePath(module)));
        qputenv("KALVERO_HOME", home.path().toUtf8());
        QCOMPARE(PreviewCommand::modulePath(), home.filePath(module));
        QVERIFY(QFileInfo(PreviewCommand::modulePath()).isFile());
    }
    void init()
    {
        prompts = std::make_unique<FakePrompts>();
        QVERIFY(dir.isValid());
        own = dir.filePath(QStringLiteral("own"));
        QVERIFY(QDir().mkpath(own));
        QVERIFY(QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
        shared = dir.filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkpath(shared));
        ::chmod(QFile::encodeName(shared).constData(), 01777);
        target = dir.filePath(QStringLiteral("cel.html"));
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<title>cel</title>nie ruszać");
        file.close();
        window = std::make_unique<QWidget>();
        editor = new Editor(window.get());
        window->show();
    }
    void cleanup()
    {
        QVERIFY2(prompts->unexpected.isEmpty(), qPrintable(prompts->unexpected.join(u'\n')));
        window.reset();
        prompts.reset();
        qunsetenv("TEMP");
    }

    void pageLoadsAndTheWindowFollowsIt()
    {
        // A link planted at the file's place in the user's own folder.
        const QString fileName = own + u'/' + PreviewFile::fileName();
        QFile::remove(fileName);
        QVERIFY(QFile::link(target, fileName));
        const QString second = dir.filePath(QStringLiteral("druga.html"));
        QFile page(second);
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><head><title>Druga</title></head><body>2</body></html>");
        page.close();

        editor->setText(QStringLiteral("<html><head><title>Zażółć gęślą jaźń</title></head>\r\n"
                                       "<body><p>Pierwsza</p></body></html>"));
        Settings settings;
        settings.tempDir = own; // no trailing slash: one is added
        const SaveOptions format{SaveModeWindows1250, false, false, LineFormat::CrLf};

        QString captionAtStart, address, secondAddress;
        bool backAtFirst = true, forwardAtFirst = true, backAtSecond = false, forwardAfterBack = false;
        bool fileIsRegular = false;
        bool forwardByGesture = false, backByGesture = false, rightReleaseKept = false;
        QByteArray fileWhileOpen;
        PreviewScript script({
            {[&](QWidget &w) {
                 captionAtStart = w.windowTitle();
                 return true;
             }, {}},
            {[](QWidget &w) { return captionIs(w, QStringLiteral("Zażółć gęślą jaźń")); },
             [&](QWidget &w) {
                 address = child<QLineEdit>(w, "tAddress")->text();
                 backAtFirst = child<QAction>(w, "tBack")->isEnabled();
                 forwardAtFirst = child<QAction>(w, "tForward")->isEnabled();
                 fileIsRegular = QFileInfo(fileName).isFile() && !QFileInfo(fileName).isSymLink();
                 fileWhileOpen = readFile(fileName);
                 // Another address typed into the box, then Enter.
                 auto *box = child<QLineEdit>(w, "tAddress");
                 box->setText(second);
                 QTest::keyClick(box, Qt::Key_Return);
             }},
            {[](QWidget &w) { return captionIs(w, QStringLiteral("Druga")) && child<QAction>(w, "tBack")->isEnabled(); },
             [&](QWidget &w) {
                 backAtSecond = true;
                 secondAddress = child<QLineEdit>(w, "tAddress")->text();
                 child<QAction>(w, "tBack")->trigger();
             }},
            {[](QWidget &w) {
                 return captionIs(w, QStringLiteral("Zażółć gęślą jaźń")) && child<QAction>(w, "tForward")->isEnabled();
             },
             [&](QWidget &w) {
                 forwardAfterBack = true;
                 // Over the page: hold the left button and click the right one.
                 rocker(w, {{Qt::LeftButton, true}, {Qt::RightButton, true}, {Qt::RightButton, false}});
             }},
            {[](QWidget &w) { return captionIs(w, QStringLiteral("Druga")); },
             [&](QWidget &w) {
                 forwardByGesture = true;
                 // Hold the right button and click the left one; the right release is kept from the page.
                 rightReleaseKept = !rocker(w, {{Qt::RightButton, true}, {Qt::LeftButton, true},
                                                {Qt::LeftButton, false}, {Qt::RightButton, false}});
             }},
            {[](QWidget &w) { return captionIs(w, QStringLiteral("Zażółć gęślą jaźń")); },
             [&](QWidget &) { backByGesture = true; }},
        });
        PreviewCommand::mViewHTMLClick(*editor, window.get(), format, settings);

        QVERIFY2(script.finished(), qPrintable(QStringLiteral("stopped at step %1").arg(script.stepsDone())));
        QCOMPARE(captionAtStart, QStringLiteral("Podgląd HTML"));
        QCOMPARE(address, fileName);
        QVERIFY(!backAtFirst);
        QVERIFY(!forwardAtFirst);
        QVERIFY(fileIsRegular);
        QCOMPARE(fileWhileOpen, QByteArray("<html><head><title>Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1</title></head>\r\n"
                                           "<body><p>Pierwsza</p></body></html>"));
        QVERIFY(backAtSecond);
        QCOMPARE(secondAddress, second);
        QVERIFY(forwardAfterBack);
        QVERIFY(forwardByGesture);
        QVERIFY(backByGesture);
        QVERIFY(rightReleaseKept);
        // Gone after closing; the link's target untouched.
        QVERIFY(!QFileInfo::exists(fileName) && !QFileInfo(fileName).isSymLink());
        QCOMPARE(readFile(target), QByteArray("<title>cel</title>nie ruszać"));
    }

    // The caption comes from the page's own title, so it shows whether the
    // page's letters were read in the right code page.
    void polishLettersInBothEncodings_data()
    {
        QTest::addColumn<int>("saveMode");
        QTest::addColumn<int>("lineFormat");
        QTest::newRow("Windows-1250 document") << int(SaveModeWindows1250) << int(LineFormat::CrLf);
        QTest::newRow("UTF-8 document with its mark, Unix line ends") << int(SaveModeUtf8) << int(LineFormat::Lf);
    }
    void polishLettersInBothEncodings()
    {
        QFETCH(int, saveMode);
        QFETCH(int, lineFormat);
        const bool utf8 = saveMode == SaveModeUtf8;
        // Few letters, so that guessing the code page from them cannot help.
        editor->setText(QStringLiteral("<html>\r\n<head><title>Łąka</title></head>\r\n"
                                       "<body><h1>Ś</h1></body>\r\n</html>"));
        Settings settings; // no TempDir: a private folder in TEMP
        qputenv("TEMP", shared.toUtf8());
        const QString planted = shared + u'/' + PreviewFile::fileName();
        QFile::remove(planted);
        QVERIFY(QFile::link(target, planted));
        const SaveOptions format{SaveMode(saveMode), false, utf8, LineFormat(lineFormat)};

        QString fileShown;
        QByteArray bytes;
        PreviewScript script({
            {[](QWidget &w) { return captionIs(w, QStringLiteral("Łąka")); },
             [&](QWidget &w) {
                 fileShown = child<QLineEdit>(w, "tAddress")->text();
                 bytes = readFile(fileShown);
             }},
        });
        PreviewCommand::mViewHTMLClick(*editor, window.get(), format, settings);

        QVERIFY(script.finished());
        QCOMPARE(QFileInfo(fileShown).fileName(), PreviewFile::fileName());
        QVERIFY(fileShown.startsWith(shared + QStringLiteral("/kalvero-")));
        QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), utf8);
        QCOMPARE(bytes.contains("\r\n"), !utf8);
        QVERIFY(!QFileInfo::exists(fileShown));
        QVERIFY(!QFileInfo::exists(QFileInfo(fileShown).absolutePath()));
        QCOMPARE(readFile(target), QByteArray("<title>cel</title>nie ruszać"));
        QFile::remove(planted);
    }

    // Gestures and the page's menu with the real mouse path: the events go
    // through the window to the widget under the pointer, as the window
    // system's would, so a menu that opens stands in their way.
    void rockerGesturesAndThePagesMenuWithTheRealMouse()
    {
        const QString second = dir.filePath(QStringLiteral("druga.html"));
        QFile page(second);
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><head><title>Druga</title></head><body>2</body></html>");
        page.close();
        editor->setText(QStringLiteral("<html><head><title>Pierwsza</title></head><body>1</body></html>"));
        Settings settings;
        settings.tempDir = own;

        const auto pageOf = [](QWidget &w) {
            QWidget *view = child<QWidget>(w, "cWebBrowser");
            return view->focusProxy() ? view->focusProxy() : view;
        };
        const auto middle = [](QWidget *widget) { return widget->rect().center(); };
        std::unique_ptr<QSignalSpy> engineAsked;
        bool menuWhileRightHeld = true, backByGesture = false, forwardByGesture = false;
        QStringList menuItems;
        PreviewScript script({
            {[](QWidget &w) { return captionIs(w, QStringLiteral("Pierwsza")); },
             [&](QWidget &w) {
                 auto *box = child<QLineEdit>(w, "tAddress");
                 box->setText(second);
                 QTest::keyClick(box, Qt::Key_Return);
             }},
            // Right button down over the page: the engine asks for its menu.
            {[](QWidget &w) { return captionIs(w, QStringLiteral("Druga")) && child<QAction>(w, "tBack")->isEnabled(); },
             [&](QWidget &w) {
                 engineAsked = std::make_unique<QSignalSpy>(child<QWidget>(w, "cWebBrowser"),
                                                            &QWidget::customContextMenuRequested);
                 QTest::mousePress(pageOf(w), Qt::RightButton, {}, middle(pageOf(w)));
             }},
            // No menu yet; a left click while the right is held goes back.
            {[&](QWidget &) { return engineAsked->count() > 0 || QApplication::activePopupWidget(); },
             [&](QWidget &w) {
                 menuWhileRightHeld = QApplication::activePopupWidget() != nullptr;
                 QTest::mouseClick(pageOf(w), Qt::LeftButton, {}, middle(pageOf(w)));
                 QTest::mouseRelease(pageOf(w), Qt::RightButton, {}, middle(pageOf(w)));
             }},
            // Left held and a right click goes forward.
            {[](QWidget &w) { return captionIs(w, QStringLiteral("Pierwsza")) && child<QAction>(w, "tForward")->isEnabled(); },
             [&](QWidget &w) {
                 backByGesture = !QApplication::activePopupWidget();
                 QTest::mousePress(pageOf(w), Qt::LeftButton, {}, middle(pageOf(w)));
                 QTest::mouseClick(pageOf(w), Qt::RightButton, {}, middle(pageOf(w)));
                 QTest::mouseRelease(pageOf(w), Qt::LeftButton, {}, middle(pageOf(w)));
             }},
            // A plain right click opens the page's menu when the button comes up.
            {[](QWidget &w) { return captionIs(w, QStringLiteral("Druga")); },
             [&](QWidget &w) {
                 forwardByGesture = !QApplication::activePopupWidget();
                 QTest::mouseClick(pageOf(w), Qt::RightButton, {}, middle(pageOf(w)));
             }},
            {[](QWidget &) { return QApplication::activePopupWidget() != nullptr; },
             [&](QWidget &) {
                 QWidget *menu = QApplication::activePopupWidget();
                 for (QAction *item : menu->actions())
                     if (!item->isSeparator())
                         menuItems << item->text();
                 menu->close();
             }},
        });
        PreviewCommand::mViewHTMLClick(*editor, window.get(), SaveOptions{}, settings);

        QVERIFY2(script.finished(), qPrintable(QStringLiteral("stopped at step %1").arg(script.stepsDone())));
        QVERIFY(!menuWhileRightHeld);
        QVERIFY(backByGesture);
        QVERIFY(forwardByGesture);
        QCOMPARE(menuItems, (QStringList{QStringLiteral("Wstecz"), QStringLiteral("Dalej"),
                                         QStringLiteral("Odśwież"), QStringLiteral("Kopiuj")}));
    }

    // The page is read in the character set its file was written in, whatever
    // its META says and whatever its size: the file holds what a save would
    // write, and the caption shows the letters read right.
    void charsetIsTheSaveModesAtEverySize_data()
    {
        QTest::addColumn<int>("saveMode");
        QTest::addColumn<QString>("metaCharset");
        QTest::addColumn<int>("padding");
        const int big = 3 << 20; // over what a page given as text may hold
        QTest::newRow("small, saved in Windows-1250, META ISO 8859-2")
            << int(SaveModeWindows1250) << QStringLiteral("iso-8859-2") << 0;
        QTest::newRow("big, saved in Windows-1250, META ISO 8859-2")
            << int(SaveModeWindows1250) << QStringLiteral("iso-8859-2") << big;
        QTest::newRow("small, saved in ISO 8859-2, META Windows-1250")
            << int(SaveModeIso88592) << QStringLiteral("windows-1250") << 0;
        QTest::newRow("big, saved in ISO 8859-2, META Windows-1250")
            << int(SaveModeIso88592) << QStringLiteral("windows-1250") << big;
        QTest::newRow("big, saved in UTF-8, META ISO 8859-2")
            << int(SaveModeUtf8) << QStringLiteral("iso-8859-2") << big;
    }
    void charsetIsTheSaveModesAtEverySize()
    {
        QFETCH(int, saveMode);
        QFETCH(QString, metaCharset);
        QFETCH(int, padding);
        editor->setText(QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                       "charset=%1\">\r\n<title>Duży ś ą ź</title></head>\r\n"
                                       "<body><!-- %2 --><p>Śląsk</p></body></html>")
                            .arg(metaCharset, QString(padding, u'x')));
        Settings settings;
        settings.tempDir = own;
        const SaveOptions save{SaveMode(saveMode), false, false, LineFormat::CrLf};
        const QString fileName = own + u'/' + PreviewFile::fileName();

        QByteArray bytes;
        QString caption;
        PreviewScript script({
            {[&](QWidget &w) {
                 caption = w.windowTitle();
                 return captionIs(w, QStringLiteral("Duży ś ą ź"));
             },
             [&](QWidget &) { bytes = readFile(fileName); }},
        });
        PreviewCommand::mViewHTMLClick(*editor, window.get(), save, settings);

        QVERIFY2(script.finished(), qPrintable(caption));
        QVERIFY(bytes == encodeForSave(editor->textView(), save.mode, false, false, LineFormat::CrLf));
    }

    void aFolderThatCannotBeWrittenStopsTheCommand()
    {
        qputenv("TEMP", dir.filePath(QStringLiteral("nie-ma")).toUtf8());
        Settings settings;
        settings.tempDir = dir.filePath(QStringLiteral("też-nie-ma"));
        PreviewCommand::mViewHTMLClick(*editor, window.get(), SaveOptions{}, settings);
        QCOMPARE(prompts->standardErrors.size(), 1);
        QVERIFY2(prompts->standardErrors[0].startsWith(QStringLiteral("Nie można zapisać pliku \"%1/nie-ma/")
                                                           .arg(dir.path())),
                 qPrintable(prompts->standardErrors[0]));
        QVERIFY(!previewWindow());
    }

    // The document's menu item and tools bar button preview the unsaved text
    // and leave the document as it was.
    void documentItemsPreviewTheUnsavedText()
    {
        ProgramContext context;
        context.settings.tempDir = own;
        QMdiArea area;
        auto *document = new TfMDI(context);
        document->showIn(&area);
        QCOMPARE(document->items().mTools->actions().last()->objectName(), QStringLiteral("mViewHTML"));
        QCOMPARE(document->items().mTools->actions().last()->text(), QStringLiteral("Podgląd HTML..."));
        QVERIFY(document->containers().contTBAdvFor.contains(document->items().TBXItem5));
        document->cEdit()->setText(QStringLiteral("<title>Niezapisany</title>"));
        QVERIFY(document->isModified());

        QString title;
        PreviewScript script({
            {[](QWidget &w) { return captionIs(w, QStringLiteral("Niezapisany")); },
             [&](QWidget &w) { title = w.windowTitle(); }},
        });
        document->items().TBXItem5->trigger();
        QVERIFY(script.finished());
        QVERIFY(document->isModified());
        QVERIFY(document->fileName().startsWith(QStringLiteral("nienazwany")));
        document->document().setModified(false);
    }

private:
    std::unique_ptr<FakePrompts> prompts;
    QTemporaryDir home;
    QTemporaryDir dir;
    QString own, shared, target;
    std::unique_ptr<QWidget> window;
    Editor *editor = nullptr;
};

QTEST_MAIN(PreviewWindowTest)
#include "PreviewWindowTest.moc"

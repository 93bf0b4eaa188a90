// A hex window whose file another program shortens: it keeps running, shows
// what can still be read, offers to read the file again, and never saves
// bytes that are gone as if they were there.
#include "MainWindowUnderTest.h"

#include "hex/HexEditor.h"
#include "hex/TfMDIHex.h"
#include "ui/TfConfBox.h"

#include <QFile>
#include <QtTest>

class ShortenedFileTest : public QObject {
    Q_OBJECT

private:
    MainWindowUnderTest w;

    // A 64 KiB file open in a hex window, its last row on the screen.
    TfMDIHex *openAtTheEnd(const QString &path)
    {
        QByteArray content(64 * 1024, '\0');
        for (qsizetype i = 0; i < content.size(); ++i)
            content[i] = char('a' + i % 26);
        w.home->write(QFileInfo(path).fileName(), content);
        w.prompts->fileAnswers.push_back({path, 10});
        w.main->mOpenHexClick();
        auto *hex = qobject_cast<TfMDIHex *>(w.main->activeDocument());
        if (hex) {
            QTest::keyClick(hex->cEditHex(), Qt::Key_End, Qt::ControlModifier);
            hex->cEditHex()->viewport()->repaint();
        }
        return hex;
    }
    static void shorten(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.resize(0));
        QCOMPARE(file.write(content), content.size());
    }

private slots:
    void init() { w.start(); }
    void cleanup() { QCOMPARE(w.finish(), QString()); }

    void anUnchangedWindowReadsTheFileAgain()
    {
        const QString path = w.home->path(QStringLiteral("krotszy.bin"));
        TfMDIHex *hex = openAtTheEnd(path);
        QVERIFY(hex);
        shorten(path, "hello\n");
        w.prompts->confirmAnswers = {TfConfBox::Yes};
        QTest::keyClick(hex->cEditHex(), Qt::Key_Up);
        hex->cEditHex()->viewport()->repaint();
        QTRY_COMPARE(w.prompts->confirmations.size(), 1);
        QCOMPARE(w.prompts->confirmations.first(),
                 QStringLiteral("Plik \"") + QDir::toNativeSeparators(path)
                     + QStringLiteral("\" został zmieniony przez inny program. Wczytać go ponownie?"));
        QCOMPARE(hex->cEditHex()->dataSize(), qint64(6));
        QCOMPARE(hex->cEditHex()->data(0, 6), QByteArray("hello\n"));
        QVERIFY(!hex->isModified());
    }

    // Kept as it is, a changed window says what it would lose, and a save
    // refuses rather than write the bytes that are gone.
    void aChangedWindowKeepsItsTextAndCannotSaveTheMissingBytes()
    {
        const QString path = w.home->path(QStringLiteral("zmieniony.bin"));
        TfMDIHex *hex = openAtTheEnd(path);
        QVERIFY(hex);
        QTest::keyClicks(hex->cEditHex(), "41");
        QVERIFY(hex->isModified());
        shorten(path, "hello\n");
        w.prompts->confirmAnswers = {TfConfBox::No, TfConfBox::Yes};
        QTest::keyClick(hex->cEditHex(), Qt::Key_PageUp);
        hex->cEditHex()->viewport()->repaint();
        QTRY_COMPARE(w.prompts->confirmations.size(), 1);
        QVERIFY(w.prompts->confirmations.first().endsWith(
            QStringLiteral("Wczytać go ponownie i utracić zmiany w programie?")));
        QVERIFY(hex->isModified());
        // Saving over another program's version asks first; told to, it
        // still refuses to write the bytes that are gone.
        hex->mSaveClick();
        QCOMPARE(w.prompts->confirmations.size(), 2);
        QVERIFY(w.prompts->confirmations.last().endsWith(QStringLiteral("Zastąpić go?")));
        QCOMPARE(w.prompts->standardErrors.size(), 1);
        QVERIFY2(w.prompts->standardErrors.first().contains(QDir::toNativeSeparators(path)),
                 qPrintable(w.prompts->standardErrors.first()));
        QVERIFY(hex->isModified());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("hello\n"));
        QVERIFY(!QFile::exists(path + QStringLiteral(".bak")));
        // The question is not asked again for the same content.
        hex->cEditHex()->viewport()->repaint();
        QCoreApplication::processEvents();
        QCOMPARE(w.prompts->confirmations.size(), 2);
        w.prompts->confirmAnswers = {TfConfBox::No};
    }
};

QTEST_MAIN(ShortenedFileTest)
#include "ShortenedFileTest.moc"

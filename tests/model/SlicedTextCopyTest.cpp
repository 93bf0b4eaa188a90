// The copy of a big text made in slices between turns of the event loop:
// whatever the user does meanwhile, once done it is the text as it is then.
#include "model/SlicedTextCopy.h"
#include "platform/editor/Editor.h"

#include <QtTest>

namespace {

constexpr qsizetype kSlice = 64 * 1024;

QByteArray lines(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "Wiersz " + QByteArray::number(i) + " zażółć gęślą jaźń\r\n";
    return text;
}

} // namespace

class SlicedTextCopyTest : public QObject {
    Q_OBJECT
private slots:
    // Edits before, inside and after the part copied, made while copying.
    void editsMeanwhileAreInTheCopy_data()
    {
        QTest::addColumn<qint64>("at");
        QTest::addColumn<qint64>("removed");
        QTest::addColumn<QByteArray>("inserted");
        QTest::newRow("typed at the start") << qint64(0) << qint64(0) << QByteArray("Łódź ");
        QTest::newRow("deleted inside the part copied") << qint64(kSlice / 2) << qint64(1000) << QByteArray();
        QTest::newRow("replaced across its end") << qint64(2 * kSlice - 10) << qint64(20) << QByteArray("ąę");
        QTest::newRow("typed far ahead of it") << qint64(10 * kSlice) << qint64(0) << QByteArray("x\r\n");
        QTest::newRow("typed at the end") << qint64(-1) << qint64(0) << QByteArray("koniec");
    }
    void editsMeanwhileAreInTheCopy()
    {
        QFETCH(qint64, at);
        QFETCH(qint64, removed);
        QFETCH(QByteArray, inserted);
        Editor editor;
        editor.loadUtf8(lines(40000)); // about 1.5 MB: two dozen slices
        SlicedTextCopy copy(&editor, nullptr, kSlice);
        QSignalSpy done(&copy, &SlicedTextCopy::done);
        QVERIFY(!copy.isDone());
        // Two slices copied (one a turn of the event loop), then the edit.
        while (copy.copied() < 2 * kSlice)
            QCoreApplication::processEvents();
        QVERIFY(!copy.isDone());
        QVERIFY(copy.take().isNull()); // nothing before it is done
        const qint64 start = at < 0 ? editor.textLengthUtf8() : at;
        editor.replaceRange(long(start), long(start + removed), inserted);
        QTRY_VERIFY(copy.isDone());
        QVERIFY(!done.isEmpty());
        QVERIFY(copy.take() == editor.textUtf8());
    }

    // A whole new text (a reload) starts the copy again.
    void aNewTextStartsAgain()
    {
        Editor editor;
        editor.loadUtf8(lines(40000));
        SlicedTextCopy copy(&editor, nullptr, kSlice);
        QCoreApplication::processEvents();
        editor.loadUtf8(lines(30000) + "inny tekst");
        QTRY_VERIFY(copy.isDone());
        QVERIFY(copy.take() == editor.textUtf8());
    }

};

QTEST_MAIN(SlicedTextCopyTest)
#include "SlicedTextCopyTest.moc"

// A text built on a worker thread and shown in place of its first part: the
// edits made to the first part meanwhile are made again on it, the view's
// document settings and place stay, and a text without styles still reads
// and edits the same.
#include "platform/editor/Editor.h"
#include "platform/editor/TextBuilder.h"

#include <Qsci/qscilexercpp.h>

#include <QtTest>

#include <memory>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#define KALVERO_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KALVERO_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef KALVERO_ADDRESS_SANITIZER
#define KALVERO_ADDRESS_SANITIZER 0
#endif

namespace {

using Sci = QsciScintillaBase;

QByteArray numberedLines(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "Wiersz " + QByteArray::number(i) + " zażółć gęślą jaźń\r\n";
    return text;
}

// Builds text on a worker thread, in pieces, as a load does.
std::unique_ptr<TextBuilder> buildOnAWorker(const QByteArray &text, bool styled)
{
    TextBuilder::prepare();
    std::unique_ptr<TextBuilder> builder;
    std::thread([&] {
        builder = std::make_unique<TextBuilder>(text.size(), styled);
        for (qsizetype at = 0; at < text.size(); at += 4096)
            builder->append(text.constData() + at, std::min<qsizetype>(4096, text.size() - at));
    }).join();
    return builder;
}

// Types text as keys do, Polish letters too.
void type(Editor &editor, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&editor, &press);
    }
}

} // namespace

class BuiltTextTest : public QObject {
    Q_OBJECT
private slots:
    void editsToTheFirstPartAreMadeAgain_data()
    {
        QTest::addColumn<bool>("styled");
        QTest::newRow("with styles") << true;
        QTest::newRow("without styles") << false;
    }
    void editsToTheFirstPartAreMadeAgain()
    {
        QFETCH(bool, styled);
        const QByteArray text = numberedLines(20000);
        const QByteArray first = text.left(4000);
        Editor editor;
        editor.resize(600, 400);
        editor.show();
        editor.setTabWidth(3);
        auto *lexer = new QsciLexerCPP(&editor);
        editor.setLexer(lexer);
        editor.beginLoad();
        editor.appendLoaded(first.constData(), first.size());
        editor.beginBuiltLoad();

        // Typing, a deletion, typing over a selection, an undo, all in the
        // first part; the last typing at the very end of what is shown.
        editor.setFocus();
        editor.SendScintilla(Sci::SCI_GOTOPOS, 8L);
        type(editor, QStringLiteral("Ł"));
        editor.SendScintilla(Sci::SCI_SETSEL, 100L, 120L);
        QTest::keyClick(&editor, Qt::Key_Delete);
        editor.SendScintilla(Sci::SCI_SETSEL, 200L, 210L);
        type(editor, QStringLiteral("ąę"));
        QTest::keyClicks(&editor, QStringLiteral("xyz"));
        editor.undo();
        editor.SendScintilla(Sci::SCI_GOTOPOS, long(editor.textLengthUtf8()));
        QTest::keyClicks(&editor, QStringLiteral("koniec"));
        const QByteArray shownBefore = editor.textUtf8();
        const long caret = editor.SendScintilla(Sci::SCI_GETCURRENTPOS);

        std::unique_ptr<TextBuilder> built = buildOnAWorker(text, styled);
        QVERIFY(built->ok());
        editor.showBuilt(*built);

        QByteArray expected = shownBefore + text.mid(first.size());
        QCOMPARE(editor.textLengthUtf8(), expected.size());
        QVERIFY(editor.textUtf8() == expected);
        QCOMPARE(editor.SendScintilla(Sci::SCI_GETCURRENTPOS), caret);
        // The settings of the document stay.
        QCOMPARE(editor.SendScintilla(Sci::SCI_GETCODEPAGE), long(Sci::SC_CP_UTF8));
        QCOMPARE(editor.SendScintilla(Sci::SCI_GETEOLMODE), long(Sci::SC_EOL_CRLF));
        QCOMPARE(editor.tabWidth(), 3);
        QCOMPARE(editor.SendScintilla(Sci::SCI_GETDOCUMENTOPTIONS) & Sci::SC_DOCUMENTOPTION_STYLES_NONE,
                 styled ? 0L : long(Sci::SC_DOCUMENTOPTION_STYLES_NONE));
        // Without styles nothing is coloured: the text is shown plain, in
        // the look of no lexer, and a lexer given later is not taken.
        QCOMPARE(editor.hasStyles(), styled);
        QCOMPARE(editor.lexer(), styled ? lexer : nullptr);
        editor.setLexer(lexer);
        QCOMPARE(editor.lexer(), styled ? lexer : nullptr);
        QCOMPARE(editor.lineCount(), int(expected.count("\r\n")) + 1);
        QCOMPARE(editor.line(editor.lineCount() - 2), QStringLiteral("Wiersz 19999 zażółć gęślą jaźń"));
        // The edits are one step back; before it, the file's text alone.
        QVERIFY(editor.isModified());
        editor.undo();
        QVERIFY(editor.textUtf8() == text);
        QVERIFY(!editor.isModified());
        QVERIFY(!editor.isUndoAvailable());
        // And the text takes typing at its end, in UTF-8.
        editor.SendScintilla(Sci::SCI_DOCUMENTEND);
        type(editor, QStringLiteral("Łódź"));
        QCOMPARE(editor.line(20000), QStringLiteral("Łódź"));
    }

    // Nothing typed: the text is the file's and unchanged.
    void untouchedFirstPartLeavesTheTextUnchanged()
    {
        const QByteArray text = numberedLines(3000);
        Editor editor;
        editor.beginLoad();
        editor.appendLoaded(text.constData(), 1000);
        editor.beginBuiltLoad();
        std::unique_ptr<TextBuilder> built = buildOnAWorker(text, true);
        editor.showBuilt(*built);
        QVERIFY(editor.textUtf8() == text);
        QVERIFY(!editor.isModified());
        QVERIFY(!editor.isUndoAvailable());
    }

    // A line longer than a piece is shown in pieces, its breaks marked soft
    // as when it is appended here, so the file gets it whole.
    void longLinesAreCutAsWhenAppended()
    {
        const QByteArray text = QByteArray(300 * 1024, 'a') + "\r\nkoniec";
        Editor appended;
        appended.loadUtf8(text);
        Editor shown;
        shown.beginLoad();
        shown.appendLoaded(text.constData(), 1000);
        shown.beginBuiltLoad();
        std::unique_ptr<TextBuilder> built = buildOnAWorker(text, true);
        QVERIFY(!built->softBreaks().isEmpty());
        shown.showBuilt(*built);
        QVERIFY(shown.textUtf8() == appended.textUtf8());
        QVERIFY(shown.hasSoftBreaks());
        QVERIFY(shown.textWithoutSoftBreaks() == text);
    }

    // A builder never shown lets its text go (the sanitizer lane sees a leak
    // otherwise), and one refused its room says so.
    void unshownAndImpossibleTexts()
    {
        std::unique_ptr<TextBuilder> built = buildOnAWorker(numberedLines(100), true);
        QVERIFY(built->ok());
        built.reset();
#if KALVERO_ADDRESS_SANITIZER
        QSKIP("The sanitizer ends the program on an impossible allocation (the plain build runs it).");
#endif
        TextBuilder::prepare();
        TextBuilder tooBig(qsizetype(1) << 62, false);
        QVERIFY(!tooBig.ok());
        QVERIFY(!tooBig.append("abc", 3));
    }
};

QTEST_MAIN(BuiltTextTest)
#include "BuiltTextTest.moc"

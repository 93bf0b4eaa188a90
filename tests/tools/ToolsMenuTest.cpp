// The text tools on a real editor through their menu: select, run the
// command, check the text and the caret, undo once and get the old text back.
#include "FakeKeyDialogs.h"
#include "FakePrompts.h"

#include "platform/editor/Editor.h"
#include "tools/ToolsMenu.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

#include <memory>

class ToolsMenuTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        window = std::make_unique<QWidget>();
        editor = new Editor(window.get());
        menu = createToolsMenu(editor, window.get());
        prompts = std::make_unique<FakePrompts>();
        keys = std::make_unique<FakeKeyDialogs>();
    }
    void cleanup()
    {
        QVERIFY2(prompts->unexpected.isEmpty(), qPrintable(prompts->unexpected.join(u'\n')));
        keys.reset();
        prompts.reset();
        window.reset();
    }

    void menuHoldsTheCommandsUnderTheirCaptions_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("submenus"); // from the top, as "caption > caption"
        const QString convert = QStringLiteral("Konwersja systemów > ");
        const struct {
            const char *item;
            const char *caption;
            QString submenus;
        } rows[] = {
            {"mROT13", "ROT 13", {}},
            {"mUpper", "Zmień na WIELKIE litery", {}},
            {"mLower", "Zmień na małe litery", {}},
            {"mReverse", "Odwróć tekst", {}},
            {"mSlownie", "Słownie", {}},
            {"mCodeXORint", "Szyfruj / Deszyfruj XOR na liczbę...", QStringLiteral("Szyfrowanie")},
            {"mCodeXORpass", "Szyfruj XOR na hasło...", QStringLiteral("Szyfrowanie")},
            {"mDecodeXORpass", "Deszyfruj XOR na hasło...", QStringLiteral("Szyfrowanie")},
            {"mMorseEncode", "Koduj", QStringLiteral("Morse")},
            {"mMorseDecode", "Dekoduj", QStringLiteral("Morse")},
            {"mToRoman", "Arabska na rzymską", QStringLiteral("Liczby rzymskie")},
            {"mFromRoman", "Rzymska na arabską", QStringLiteral("Liczby rzymskie")},
            {"mBinToOct", "...Oct", convert + QStringLiteral("Bin to...")},
            {"mBinToDec", "...Dec", convert + QStringLiteral("Bin to...")},
            {"mBinToHex", "...Hex", convert + QStringLiteral("Bin to...")},
            {"mOctToBin", "...Bin", convert + QStringLiteral("Oct to...")},
            {"mOctToDec", "...Dec", convert + QStringLiteral("Oct to...")},
            {"mOctToHex", "...Hex", convert + QStringLiteral("Oct to...")},
            {"mDecToBin", "...Bin", convert + QStringLiteral("Dec to...")},
            {"mDecToOct", "...Oct", convert + QStringLiteral("Dec to...")},
            {"mDecToHex", "...Hex", convert + QStringLiteral("Dec to...")},
            {"mHexToBin", "...Bin", convert + QStringLiteral("Hex to...")},
            {"mHexToOct", "...Oct", convert + QStringLiteral("Hex to...")},
            {"mHexToDec", "...Dec", convert + QStringLiteral("Hex to...")},
        };
        for (const auto &row : rows)
            QTest::newRow(row.item) << QString::fromLatin1(row.item) << QString::fromUtf8(row.caption)
                                    << row.submenus;
    }
    void menuHoldsTheCommandsUnderTheirCaptions()
    {
        QFETCH(QString, item);
        QFETCH(QString, caption);
        QFETCH(QString, submenus);
        QCOMPARE(menu->title(), QStringLiteral("Narzędzia"));
        QCOMPARE(menu->objectName(), QStringLiteral("mTools"));
        QMenu *holder = menu;
        if (!submenus.isEmpty()) {
            for (const QString &title : submenus.split(QStringLiteral(" > "))) {
                QMenu *next = nullptr;
                for (QAction *a : holder->actions())
                    if (a->menu() && a->text() == title)
                        next = a->menu();
                QVERIFY2(next, qPrintable(title));
                holder = next;
            }
        }
        QAction *action = nullptr;
        for (QAction *a : holder->actions())
            if (a->objectName() == item)
                action = a;
        QVERIFY2(action, qPrintable(item));
        QCOMPARE(action->text(), caption);
    }

    void submenusAreNamed()
    {
        for (const char *name : {"mCoding", "mMorse", "mRoman", "mConvert", "mBinTo", "mOctTo",
                                 "mDecTo", "mHexTo"})
            QVERIFY2(menu->findChild<QMenu *>(QString::fromLatin1(name)), name);
    }

    // Nothing selected: no command changes the text, asks for a key or shows an error.
    void nothingSelectedDoesNothing()
    {
        load(QStringLiteral("12 ff MCM sos\r\nala"));
        editor->setCaretXY(QPoint(3, 1));
        keys->numbers = {7};
        keys->passwords = {QStringLiteral("x")};
        const QList<QAction *> actions = menu->findChildren<QAction *>();
        int commands = 0;
        for (QAction *action : actions) {
            if (action->objectName().isEmpty() || action->menu())
                continue;
            action->trigger();
            ++commands;
            QCOMPARE(editorText(), QStringLiteral("12 ff MCM sos\r\nala"));
        }
        QCOMPARE(commands, 24); // all of them were tried
        QCOMPARE(keys->numberQuestions + keys->passwordQuestions, 0);
        QVERIFY(prompts->standardErrors.isEmpty());
        QVERIFY(!editor->isUndoAvailable());
    }

    void characterTransforms_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("result");
        QTest::newRow("ROT 13") << "mROT13" << QStringLiteral("Żółw 123 Abc")
                                << QStringLiteral("Żółj 123 Nop");
        QTest::newRow("upper") << "mUpper" << QStringLiteral("zażółć gęślą jaźń €")
                               << QStringLiteral("ZAŻÓŁĆ GĘŚLĄ JAŹŃ €");
        QTest::newRow("lower") << "mLower" << QStringLiteral("ZAŻÓŁĆ Α") << QStringLiteral("zażółć ?");
        QTest::newRow("reverse") << "mReverse" << QStringLiteral("ab\r\ncd")
                                 << QStringLiteral("dc\n\rba");
        QTest::newRow("outside the code page") << "mROT13" << QStringLiteral("α€😀a")
                                               << QStringLiteral("?€?n");
    }
    void characterTransforms()
    {
        QFETCH(QString, item);
        QFETCH(QString, selected);
        QFETCH(QString, result);
        runOnSelection(item, selected, result);
    }

    void xorWithNumber()
    {
        keys->numbers = {0x61 + 256};
        // Only the low eight bits count: "!" XOR "a" is "@", "k" becomes a line
        // break, "€" becomes "á" and "α", which had no byte, is "?" XOR "a".
        runOnSelection(QStringLiteral("mCodeXORint"), QStringLiteral("!\r\nk€α"),
                       QStringLiteral("@\r\n\ná^"));
        QCOMPARE(keys->numberQuestions, 1);
    }

    // A byte whose XOR with the key is 0 goes into the text as a NUL, and the
    // second run reads it back.
    void xorWithNumberKeepsNulCharacters()
    {
        const QString nul3 = QString::fromLatin1("\0\x03\x02", 3);
        load(QStringLiteral("abc"));
        selectAll();
        keys->numbers = {0x61, 0x61};
        trigger(QStringLiteral("mCodeXORint"));
        QCOMPARE(editorText(), nul3);

        editor->loadUtf8(nul3.toUtf8());
        selectAll();
        trigger(QStringLiteral("mCodeXORint"));
        QCOMPARE(editorText(), QStringLiteral("abc"));
    }

    void xorWithNumberCancelledChangesNothing()
    {
        load(QStringLiteral("abc"));
        selectAll();
        keys->numbers = {std::nullopt};
        trigger(QStringLiteral("mCodeXORint"));
        QCOMPARE(keys->numberQuestions, 1);
        QCOMPARE(editorText(), QStringLiteral("abc"));
        QVERIFY(!editor->isUndoAvailable());
    }

    void xorWithPasswordThereAndBack()
    {
        keys->passwords = {QStringLiteral("Hasło€")};
        // "a" XOR "H" is 29, "b" XOR "a" is 03.
        runOnSelection(QStringLiteral("mCodeXORpass"), QStringLiteral("ab"),
                       QStringLiteral("2903"));
        // With the same password the hexadecimal text gives back the old one,
        // line breaks and Polish letters included; "α" had no byte and is "?".
        const QString original = QStringLiteral("Zażółć €\r\nα");
        load(original);
        selectAll();
        keys->passwords = {QStringLiteral("Hasło€"), QStringLiteral("Hasło€")};
        trigger(QStringLiteral("mCodeXORpass"));
        const QString hex = editorText();
        QCOMPARE(hex.size(), 2 * 11);
        QVERIFY(!hex.contains(u'\r') && !hex.contains(u'\n'));
        selectAll();
        trigger(QStringLiteral("mDecodeXORpass"));
        QCOMPARE(editorText(), QStringLiteral("Zażółć €\r\n?"));
        QCOMPARE(keys->passwordQuestions, 3);
        // Two steps, each undone on its own.
        editor->undo();
        QCOMPARE(editorText(), hex);
        editor->undo();
        QCOMPARE(editorText(), original);
    }

    void xorWithPasswordCancelledChangesNothing()
    {
        load(QStringLiteral("616263"));
        selectAll();
        keys->passwords = {std::nullopt};
        trigger(QStringLiteral("mDecodeXORpass"));
        QCOMPARE(editorText(), QStringLiteral("616263"));
        QVERIFY(!editor->isUndoAvailable());
    }

    void morse_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("result");
        QTest::newRow("encode two lines") << "mMorseEncode" << QStringLiteral("sos\r\nŁódź€")
                                          << QStringLiteral(".../ ---/ .../ \r\n-../ ");
        QTest::newRow("decode two lines") << "mMorseDecode" << QStringLiteral(".- -...\r\nα-.-.")
                                          << QStringLiteral("AB\r\nC");
    }
    void morse()
    {
        QFETCH(QString, item);
        QFETCH(QString, selected);
        QFETCH(QString, result);
        runOnSelection(item, selected, result);
    }

    void romanNumerals_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("result");
        QTest::newRow("to Roman") << "mToRoman" << QStringLiteral(" 1994") << QStringLiteral("MCMXCIV");
        QTest::newRow("below 1 deletes") << "mToRoman" << QStringLiteral("-5") << QString();
        QTest::newRow("from Roman") << "mFromRoman" << QStringLiteral("-xiv") << QStringLiteral("-14");
        QTest::newRow("no Roman letter") << "mFromRoman" << QStringLiteral("XIV€")
                                         << QStringLiteral("0");
    }
    void romanNumerals()
    {
        QFETCH(QString, item);
        QFETCH(QString, selected);
        QFETCH(QString, result);
        runOnSelection(item, selected, result);
        QVERIFY(prompts->standardErrors.isEmpty());
    }

    void toRomanOfNoIntegerShowsTheError_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("message");
        QTest::newRow("trailing space") << QStringLiteral("12 ")
                                        << QStringLiteral("'12 ' is not a valid integer value.");
        QTest::newRow("outside the code page") << QStringLiteral("1α")
                                               << QStringLiteral("'1?' is not a valid integer value.");
    }
    void toRomanOfNoIntegerShowsTheError()
    {
        QFETCH(QString, selected);
        QFETCH(QString, message);
        load(selected);
        selectAll();
        trigger(QStringLiteral("mToRoman"));
        QCOMPARE(prompts->standardErrors, QStringList{message});
        QCOMPARE(editorText(), selected);
        QVERIFY(!editor->isUndoAvailable());
    }

    void radixConversion_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("result");
        QTest::newRow("hex to dec") << "mHexToDec" << QStringLiteral("ff") << QStringLiteral("255");
        QTest::newRow("dec to bin") << "mDecToBin" << QStringLiteral("255")
                                    << QStringLiteral("11111111");
        QTest::newRow("oct to hex") << "mOctToHex" << QStringLiteral("377") << QStringLiteral("ff");
        QTest::newRow("bin to oct") << "mBinToOct" << QStringLiteral("0010") << QStringLiteral("2");
        QTest::newRow("bin to dec, 64 ones") << "mBinToDec" << QString(64, u'1')
                                             << QStringLiteral("-1");
    }
    void radixConversion()
    {
        QFETCH(QString, item);
        QFETCH(QString, selected);
        QFETCH(QString, result);
        runOnSelection(item, selected, result);
    }

    void radixOfNoNumberChangesNothingSilently_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("selected");
        QTest::newRow("capital hex digits") << "mHexToDec" << QStringLiteral("FF");
        QTest::newRow("ends with a line break") << "mDecToHex" << QStringLiteral("12\r\n");
        QTest::newRow("outside the code page") << "mHexToBin" << QStringLiteral("fα");
        QTest::newRow("a sign") << "mDecToOct" << QStringLiteral("-1");
    }
    void radixOfNoNumberChangesNothingSilently()
    {
        QFETCH(QString, item);
        QFETCH(QString, selected);
        load(selected + QStringLiteral("x"));
        editor->setCaretAndSelection(QPoint(1, 1), QPoint(1, 1), endOf(selected));
        trigger(item);
        QCOMPARE(editorText(), selected + QStringLiteral("x"));
        QVERIFY(prompts->standardErrors.isEmpty());
        QVERIFY(!editor->isUndoAvailable());
    }

    void decimalTooBigShowsTheError()
    {
        load(QStringLiteral("9223372036854775808"));
        selectAll();
        trigger(QStringLiteral("mDecToHex"));
        QCOMPARE(prompts->standardErrors,
                 QStringList{QStringLiteral("'9223372036854775808' is not a valid integer value.")});
        QCOMPARE(editorText(), QStringLiteral("9223372036854775808"));
        QVERIFY(!editor->isUndoAvailable());
    }

    void amountInWords_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("result");
        QTest::newRow("empty thousands") << QStringLiteral("1000001")
                                         << QStringLiteral("jeden milion  jeden");
        QTest::newRow("no digit") << QStringLiteral("Kwota do zapłat 5")
                                  << QStringLiteral("Blad Danych Wejsciowych...");
        QTest::newRow("after a euro sign") << QStringLiteral("€ 2000")
                                           << QStringLiteral("dwa tysiące ");
    }
    void amountInWords()
    {
        QFETCH(QString, selected);
        QFETCH(QString, result);
        runOnSelection(QStringLiteral("mSlownie"), selected, result);
    }

    // A command acts on the selection only and leaves the caret after its result.
    void resultReplacesOnlyTheSelection()
    {
        load(QStringLiteral("first\r\nx 255 y\r\nlast"));
        editor->setCaretAndSelection(QPoint(6, 2), QPoint(3, 2), QPoint(6, 2));
        trigger(QStringLiteral("mDecToHex"));
        QCOMPARE(editorText(), QStringLiteral("first\r\nx ff y\r\nlast"));
        QCOMPARE(editor->caretXY(), QPoint(5, 2));
        QCOMPARE(editor->selLength(), 0);
    }

private:
    void load(const QString &text) { editor->loadUtf8(text.toUtf8()); }
    QString editorText() const { return QString::fromUtf8(editor->textUtf8()); }
    void selectAll() { editor->selectAll(true); }

    // (column, line) just after the text, were it to start at (1, 1).
    static QPoint endOf(const QString &text)
    {
        const QStringList lines = text.split(QStringLiteral("\r\n"));
        return QPoint(int(lines.last().size()) + 1, int(lines.size()));
    }

    void trigger(const QString &item)
    {
        QAction *action = menu->findChild<QAction *>(item);
        QVERIFY2(action, qPrintable(item));
        action->trigger();
    }

    // Puts the text between "<" and ">" on a line of its own, selects it, runs
    // the command and checks the result, the caret, and one undo.
    void runOnSelection(const QString &item, const QString &selected, const QString &result)
    {
        const QString before = QStringLiteral("<") + selected + QStringLiteral(">\r\nnext");
        load(before);
        const QPoint end = endOf(QStringLiteral("<") + selected);
        editor->setCaretAndSelection(end, QPoint(2, 1), end);
        QCOMPARE(editor->selText(), selected);

        trigger(item);
        const QString after = QStringLiteral("<") + result + QStringLiteral(">\r\nnext");
        QCOMPARE(editorText(), after);
        QCOMPARE(editor->selLength(), 0);
        // The caret stands just after the result.
        QCOMPARE(editor->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS),
                 long((QStringLiteral("<") + result).toUtf8().size()));

        editor->undo();
        QCOMPARE(editorText(), before);
        QVERIFY(!editor->isUndoAvailable());
    }

    std::unique_ptr<QWidget> window;
    Editor *editor = nullptr;
    QMenu *menu = nullptr;
    std::unique_ptr<FakePrompts> prompts;
    std::unique_ptr<FakeKeyDialogs> keys;
};

QTEST_MAIN(ToolsMenuTest)
#include "ToolsMenuTest.moc"

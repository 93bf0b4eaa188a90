// The typing aids on a real editor, driven by keys: Ctrl+Enter, Ctrl+Space,
// the automatic closing of openers and template expansion on Shift+Space.
#include "TestHome.h"

#include "document/EditingAids.h"
#include "document/Templates.h"
#include "platform/editor/Editor.h"
#include "program/Settings.h"

#include <QAction>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// The template list in the file's text form, with CR LF lines. Lines beginning with "=" form the
// expansion, and "|" marks where the caret goes. So "two" expands to an opening a tag, with the
// caret between its quotes, and a closing tag on the next line; "br" expands to one line.
const QString kTemplates = QStringLiteral(
    "two\r\n|two lines\r\n=<a href=\"|\">\r\n=</a>\r\n"
    "br\r\n=<br />\r\n");

} // namespace

class EditingAidsTest : public QObject {
    Q_OBJECT

private slots:
    // Each test starts from default settings and a new editor. The aids see later changes to this
    // settings member, as settingIsReadAtTheKey shows.
    void init()
    {
        settings = Settings();
        editor = std::make_unique<Editor>();
        aids = new EditingAids(editor.get(), settings, Templates::parse(kTemplates));
    }
    void cleanup()
    {
        editor.reset();
        settings = Settings();
    }

    void ctrlEnterTypesALineBreakTag_data()
    {
        QTest::addColumn<bool>("xhtml");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("XHTML on") << true << int(Qt::Key_Return) << "ab<br />\r\ncd";
        QTest::newRow("XHTML off") << false << int(Qt::Key_Return) << "ab<br>\r\ncd";
        QTest::newRow("keypad Enter") << true << int(Qt::Key_Enter) << "ab<br />\r\ncd";
    }
    void ctrlEnterTypesALineBreakTag()
    {
        QFETCH(bool, xhtml);
        QFETCH(int, key);
        QFETCH(QString, expected);
        settings.xhtml = xhtml;
        editor->setAutoIndent(true);
        editor->setText(QStringLiteral("abcd"));
        editor->setCaretXY(QPoint(3, 1));
        QSignalSpy changed(editor.get(), &Editor::changed);
        // Keypad Enter arrives as Key_Enter with the keypad modifier and must act like Return.
        const Qt::KeyboardModifiers modifiers =
            key == Qt::Key_Enter ? Qt::ControlModifier | Qt::KeypadModifier : Qt::ControlModifier;
        QTest::keyClick(editor.get(), Qt::Key(key), modifiers);
        // One line break and no empty line: the key's own line feed is dropped.
        QCOMPARE(editor->text(), expected);
        QCOMPARE(editor->caretXY(), QPoint(1, 2));
        QVERIFY(changed.count() > 0);
    }

    void settingIsReadAtTheKey()
    {
        // The first key uses the default setting, which has XHTML on; the second key sees the
        // change made between the two keys.
        QTest::keyClick(editor.get(), Qt::Key_Return, Qt::ControlModifier);
        settings.xhtml = false;
        QTest::keyClick(editor.get(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(editor->text(), QStringLiteral("<br />\r\n<br>\r\n"));
    }

    void ctrlSpaceReplacesTheSelection()
    {
        editor->setText(QStringLiteral("one word two"));
        // The selection runs from column 5 to 9, which is "word". The entity replaces it: 4
        // characters of "one " plus 6 of "&nbsp;" put the caret at column 11.
        editor->setCaretAndSelection(QPoint(9, 1), QPoint(5, 1), QPoint(9, 1));
        QTest::keyClick(editor.get(), Qt::Key_Space, Qt::ControlModifier);
        QCOMPARE(editor->text(), QStringLiteral("one &nbsp; two"));
        QCOMPARE(editor->caretXY(), QPoint(11, 1));
        QCOMPARE(editor->selLength(), 0);
    }

    void otherModifiersDoNothingSpecial_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Ctrl+Shift+Enter") << int(Qt::Key_Return)
                                          << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Ctrl+Alt+Enter") << int(Qt::Key_Return)
                                        << int(Qt::ControlModifier | Qt::AltModifier);
        QTest::newRow("Ctrl+Shift+Space") << int(Qt::Key_Space)
                                          << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Alt+Space") << int(Qt::Key_Space) << int(Qt::AltModifier);
    }
    void otherModifiersDoNothingSpecial()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        editor->setText(QStringLiteral("x"));
        editor->setCaretXY(QPoint(2, 1));
        QTest::keyClick(editor.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Only the absence of a tag or an entity is checked; whatever the editor itself types for
        // these keys is allowed.
        QVERIFY2(!editor->text().contains(u'<') && !editor->text().contains(u'&'),
                 qPrintable(editor->text()));
    }

    // A window action holding the same shortcuts must never fire while the editor has focus,
    // because the aids take Ctrl+Space, Ctrl+Enter and Shift+Space. The window is shown and
    // exposed so that its shortcuts are live. The typed "br" is then expanded by Shift+Space.
    void windowShortcutsDoNotTakeTheKeys()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        Editor *inWindow = new Editor(&window);
        new EditingAids(inWindow, settings, Templates::parse(kTemplates));
        layout->addWidget(inWindow);
        auto *action = new QAction(&window);
        action->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Space),
                              QKeySequence(Qt::SHIFT | Qt::Key_Space),
                              QKeySequence(Qt::CTRL | Qt::Key_Return)});
        window.addAction(action);
        QSignalSpy triggered(action, &QAction::triggered);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        inWindow->setFocus();
        QTest::keyClick(inWindow, Qt::Key_Space, Qt::ControlModifier);
        QTest::keyClick(inWindow, Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClicks(inWindow, QStringLiteral("br"));
        QTest::keyClick(inWindow, Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(triggered.count(), 0);
        QCOMPARE(inWindow->text(), QStringLiteral("&nbsp;<br />\r\n<br />"));
    }

    void autoBracketClosesOpeners_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("pair");
        for (const char *pair : {"[]", "()", "\"\"", "<>", "{}", "''", "``"})
            QTest::newRow(pair) << QString(QLatin1Char(pair[0])) << QString::fromLatin1(pair);
    }
    void autoBracketClosesOpeners()
    {
        QFETCH(QString, typed);
        QFETCH(QString, pair);
        settings.autoBracket = true;
        editor->setText(QStringLiteral("a word b"));
        // The selection covers "word", columns 3 to 7. An opener replaces it with the whole pair
        // instead of wrapping it, and the caret lands between the two characters at column 4.
        editor->setCaretAndSelection(QPoint(7, 1), QPoint(3, 1), QPoint(7, 1));
        QSignalSpy changed(editor.get(), &Editor::changed);
        QTest::keyClicks(editor.get(), typed);
        QCOMPARE(editor->text(), QStringLiteral("a ") + pair + QStringLiteral(" b"));
        QCOMPARE(editor->caretXY(), QPoint(4, 1));
        QCOMPARE(editor->selLength(), 0);
        QVERIFY(changed.count() > 0);
        // The pair is one step: one undo brings the word back.
        editor->undo();
        QCOMPARE(editor->text(), QStringLiteral("a word b"));
    }

    void autoBracketOffOrClosersTypeOneCharacter()
    {
        // Auto-bracketing is off by default, so the openers arrive alone; once it is on, closers
        // still type just themselves.
        QTest::keyClicks(editor.get(), QStringLiteral("(["));
        settings.autoBracket = true;
        QTest::keyClicks(editor.get(), QStringLiteral(")]>}"));
        QCOMPARE(editor->text(), QStringLiteral("([)]>}"));
    }

    void shiftSpaceExpandsATemplate()
    {
        // The template is two lines with "|" in the first; the abbreviation
        // stands at column 5.
        editor->setAutoIndent(true);
        editor->setText(QStringLiteral("x\r\n    two"));
        // The caret stands after "two" at column 8. The expansion replaces the abbreviation and
        // its second line takes the same four-blank indent. The caret goes to the "|": 4 blanks
        // plus the 9 characters of <a href=" give column 14.
        editor->setCaretXY(QPoint(8, 2));
        QSignalSpy changed(editor.get(), &Editor::changed);
        QTest::keyClick(editor.get(), Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(editor->text(), QStringLiteral("x\r\n    <a href=\"\">\r\n    </a>"));
        QCOMPARE(editor->caretXY(), QPoint(14, 2));
        QVERIFY(changed.count() > 0);
        // One undo step takes the whole expansion back.
        editor->undo();
        QCOMPARE(editor->text(), QStringLiteral("x\r\n    two"));
        // Nothing is left to undo after one step, so the expansion was a single step and the text
        // set before it added none.
        QVERIFY(!editor->isUndoAvailable());
    }

    void shiftSpaceIndentsWithTabsOfTheTabWidth()
    {
        editor->setTabWidth(4);
        editor->setIndentationsUseTabs(true);
        // "Two" expands, so the abbreviation is matched without regard to case; the indent to copy
        // is two tabs and two blanks.
        editor->setText(QStringLiteral("\t\t  Two"));
        editor->setCaretXY(QPoint(8, 1));
        QTest::keyClick(editor.get(), Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(editor->text(), QStringLiteral("\t\t  <a href=\"\">\r\n\t\t  </a>"));

        editor->setIndentationsUseTabs(false); // tabs become spaces
        editor->setText(QStringLiteral("\t\t  two"));
        editor->setCaretXY(QPoint(8, 1));
        QTest::keyClick(editor.get(), Qt::Key_Space, Qt::ShiftModifier);
        // With tabs off, the copied indent is measured at tab width 4: two tabs plus two blanks
        // make 10 columns, written as 10 spaces. The first line keeps its own text as it was.
        QCOMPARE(editor->text(), QStringLiteral("\t\t  <a href=\"\">\r\n          </a>"));
    }

    void shiftSpaceNeverTypesTheSpace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("unknown abbreviation") << "three" << false;
        QTest::newRow("nothing before the caret") << "" << false;
        QTest::newRow("after a blank") << "two " << false;
        QTest::newRow("read-only") << "two" << true;
    }
    void shiftSpaceNeverTypesTheSpace()
    {
        QFETCH(QString, text);
        QFETCH(bool, readOnly);
        editor->setText(text);
        // The caret goes after the whole text. In every row Shift+Space must change nothing and
        // emit no change signal, not even by typing a plain space.
        editor->setCaretXY(QPoint(int(text.size()) + 1, 1));
        editor->setReadOnly(readOnly);
        QSignalSpy changed(editor.get(), &Editor::changed);
        QTest::keyClick(editor.get(), Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(editor->text(), text);
        QCOMPARE(changed.count(), 0);
    }

    void attachReadsTheProgramFoldersTemplates()
    {
        TestHome home;
        Editor plain;
        // With no template file in the program folder, attach gives aids with an empty list.
        QVERIFY(EditingAids::attach(&plain, settings)->templates().isEmpty());

        // The content is given with an explicit length of 16 so that its zero bytes stay in the
        // array; it holds the one template used below.
        home.write(QStringLiteral("SynAC.txt"), QByteArray("\xFF\xFE" "p\0\n\0=\0<\0p\0>\0|\0", 16));
        Editor withFile;
        EditingAids *fromFile = EditingAids::attach(&withFile, settings);
        QCOMPARE(fromFile->templates().size(), 1);
        QTest::keyClicks(&withFile, QStringLiteral("p"));
        QTest::keyClick(&withFile, Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(withFile.text(), QStringLiteral("<p>"));
    }

private:
    Settings settings; // the options the aids read, as the program holds them
    std::unique_ptr<Editor> editor;
    EditingAids *aids = nullptr;
};

QTEST_MAIN(EditingAidsTest)
#include "EditingAidsTest.moc"

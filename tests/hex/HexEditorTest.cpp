// The hex control on its own: typing in both columns and modes, selection,
// the clipboard, undo and redo, the colours of changed and selected bytes,
// the cursor's offset and saving with the backup.
#include "hex/HexEditor.h"
#include "model/HexDocument.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class HexEditorTest : public QObject {
    Q_OBJECT

private:
    // One folder serves the whole run, as QtTest keeps one test object. fixture() reuses the name
    // data.bin, so each load overwrites the last.
    QTemporaryDir dir;
    // The bytes the control shows and edits, as a hex window has them.
    std::unique_ptr<HexDocument> document;
    // Shows the document's bytes and is wired to the document in init().
    std::unique_ptr<HexEditor> editor;

    // A failed write is not reported here; the open in load() then fails with its error.
    QString fixture(const QByteArray &content, const QString &name = QStringLiteral("data.bin"))
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
        return path;
    }
    void load(const QByteArray &content)
    {
        QString error;
        QVERIFY2(document->open(fixture(content), &error), qPrintable(error));
    }
    // Reads through the editor, so the result includes edits not yet saved.
    QByteArray content() const { return editor->data(0, editor->dataSize()); }
    // Keys with their text, Polish letters too (QTest::keyClicks takes Latin-1 only).
    void type(const QString &text)
    {
        // Each character is sent as a press and a release with Qt::Key_unknown, so the editor must
        // act on the event's text rather than its key code.
        for (const QChar ch : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(editor.get(), &press);
            QCoreApplication::sendEvent(editor.get(), &release);
        }
    }

private slots:
    void init()
    {
        // init() runs before every test function, so each one starts with a fresh document and
        // editor.
        document = std::make_unique<HexDocument>(QStringLiteral("nienazwany1.txt"));
        editor = std::make_unique<HexEditor>();
        editor->showBuffer(document->bytes());
        // Opening a file in the document puts the view back on its first row, and every edit in
        // the editor marks the document as edited, as a hex window wires them.
        QObject::connect(document.get(), &HexDocument::replaced, editor.get(), &HexEditor::showFromTheTop);
        QObject::connect(editor.get(), &HexEditor::changed, document.get(), &HexDocument::edited);
        editor->resize(640, 300);
        editor->show();
        // Painting and the pixel grabs below need the window actually shown.
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        editor->setFocus();
    }
    void cleanup()
    {
        // The editor goes first, since it was handed the document's bytes in init().
        editor.reset();
        document.reset();
    }

    void typing_data()
    {
        QTest::addColumn<bool>("insert");
        QTest::addColumn<bool>("characters");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<qint64>("cursor");
        // Starting on "\x11\x22\x33" with the cursor on the first byte.
        QTest::newRow("overwrite a byte") << false << false << "ab" << QByteArray("\xab\x22\x33") << qint64(1);
        QTest::newRow("overwrite the high half only") << false << false << "c" << QByteArray("\xc1\x22\x33") << qint64(0);
        QTest::newRow("insert a byte") << true << false << "ab" << QByteArray("\xab\x11\x22\x33") << qint64(1);
        QTest::newRow("insert a half") << true << false << "7" << QByteArray("\x70\x11\x22\x33") << qint64(0);
        QTest::newRow("not a digit") << false << false << "xz" << QByteArray("\x11\x22\x33") << qint64(0);
        QTest::newRow("characters overwrite") << false << true << "Ka" << QByteArray("Ka\x33") << qint64(2);
        QTest::newRow("characters insert") << true << true << "ą" << QByteArray("\xb9\x11\x22\x33") << qint64(1);
    }
    void typing()
    {
        QFETCH(bool, insert);
        QFETCH(bool, characters);
        QFETCH(QString, keys);
        QFETCH(QByteArray, expected);
        QFETCH(qint64, cursor);
        load("\x11\x22\x33");
        editor->setInsertMode(insert);
        if (characters)
            QTest::keyClick(editor.get(), Qt::Key_Tab);
        QCOMPARE(editor->inCharacterColumn(), characters);
        type(keys);
        QCOMPARE(content(), expected);
        QCOMPARE(editor->cursorPosition(), cursor);
    }

    void typingPastTheEndAppends()
    {
        load("\x01");
        editor->setInsertMode(false);
        // Ctrl+End puts the cursor just past the last byte, and typing there appends even in
        // overwrite mode.
        QTest::keyClick(editor.get(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(editor.get(), "ff");
        QCOMPARE(content(), QByteArray("\x01\xff"));
    }

    void deleteAndBackspace()
    {
        load("abcdef");
        QTest::keyClick(editor.get(), Qt::Key_Right);
        // The cursor is on b, which Delete removes; Backspace then removes a, the byte before the
        // cursor.
        QTest::keyClick(editor.get(), Qt::Key_Delete);
        QCOMPARE(content(), QByteArray("acdef"));
        QTest::keyClick(editor.get(), Qt::Key_Backspace);
        QCOMPARE(content(), QByteArray("cdef"));
        QCOMPARE(editor->cursorPosition(), qint64(0));
        // A selection goes as a whole.
        QTest::keyClick(editor.get(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(editor.get(), Qt::Key_Right, Qt::ShiftModifier);
        // Two presses of Shift+Right from 0 select c and d, and Delete removes both.
        QTest::keyClick(editor.get(), Qt::Key_Delete);
        QCOMPARE(content(), QByteArray("ef"));
    }

    void clipboardCarriesHexTextAndBytes()
    {
        load(QByteArray("\x00\x01\x02\x03\x04", 5));
        // setSelection takes a start and a length, here bytes 1 and 2.
        editor->setSelection(1, 2);
        QVERIFY(editor->canCopy());
        editor->copy();
        const QMimeData *mime = QGuiApplication::clipboard()->mimeData();
        // The clipboard gets the bytes both as spaced hex pairs and as raw bytes under
        // HexEditor::BytesMimeType.
        QCOMPARE(mime->text(), QStringLiteral("01 02"));
        QCOMPARE(mime->data(HexEditor::BytesMimeType), QByteArray("\x01\x02"));
        editor->setCursorPosition(5);
        // Position 5 is past the last byte, so the paste appends.
        editor->paste();
        QCOMPARE(content(), QByteArray("\x00\x01\x02\x03\x04\x01\x02", 7));
        // Cut takes the bytes out; an empty selection cannot be cut or copied.
        editor->setSelection(0, 1);
        editor->cut();
        QCOMPARE(content(), QByteArray("\x01\x02\x03\x04\x01\x02"));
        // After the cut nothing is selected, so neither cut nor copy is offered.
        QVERIFY(!editor->canCut());
        QVERIFY(!editor->canCopy());
    }

    void pastedText_data()
    {
        QTest::addColumn<bool>("characters");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");
        // In the hex column, hex text becomes its bytes and other text becomes one byte per
        // character. The character column always takes text as it is.
        QTest::newRow("hex text in the hex column") << false << "41 42 0a" << QByteArray("AB\n");
        QTest::newRow("other text in the hex column") << false << "zażółć" << QByteArray("za\xbf\xf3\xb3\xe6");
        QTest::newRow("hex text in the character column") << true << "41 42" << QByteArray("41 42");
    }
    void pastedText()
    {
        QFETCH(bool, characters);
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        // The file is empty, so the pasted bytes are the whole content.
        load("");
        if (characters)
            QTest::keyClick(editor.get(), Qt::Key_Tab);
        QGuiApplication::clipboard()->setText(text);
        QVERIFY(editor->canPaste());
        editor->paste();
        QCOMPARE(content(), expected);
    }

    void undoRedoAndTheChangeSignal()
    {
        load("abc");
        QSignalSpy changes(editor.get(), &HexEditor::changed);
        editor->setInsertMode(false);
        // In overwrite mode with the cursor on a, typing 4 then 1 makes 0x41, which is A.
        QTest::keyClicks(editor.get(), "41");
        QCOMPARE(content(), QByteArray("Abc"));
        QCOMPARE(changes.count(), 2); // one per half-byte
        // One typed byte is one undo step.
        QVERIFY(editor->canUndo());
        editor->undo();
        QCOMPARE(content(), QByteArray("abc"));
        QVERIFY(!editor->canUndo());
        QVERIFY(editor->canRedo());
        editor->redo();
        QCOMPARE(content(), QByteArray("Abc"));
        QVERIFY(!editor->canRedo());
        // The undo and the redo each signal once more.
        QCOMPARE(changes.count(), 4);
        editor->setSelection(1, 2);
        // Deleting a selection records the given undo description. With nothing selected it
        // returns false and changes nothing.
        QVERIFY(editor->deleteSelection(QStringLiteral("wymaż selekcję")));
        QCOMPARE(editor->undoDescription(), QStringLiteral("wymaż selekcję"));
        QVERIFY(!editor->deleteSelection(QStringLiteral("wymaż selekcję")));
        // Only the delete that succeeded signalled, so the count is 4 + 1.
        QCOMPARE(changes.count(), 5);
    }

    // In insert mode too, and each byte of several typed is its own step.
    void eachTypedByteIsOneUndoStep()
    {
        load("abc");
        editor->setInsertMode(true);
        // In insert mode, 41 and 42 each insert a byte, putting A and B before abc.
        QTest::keyClicks(editor.get(), "4142");
        QCOMPARE(content(), QByteArray("ABabc"));
        editor->undo();
        QCOMPARE(content(), QByteArray("Aabc"));
        editor->undo();
        QCOMPARE(content(), QByteArray("abc"));
        QVERIFY(!editor->canUndo());
        editor->redo();
        editor->redo();
        QCOMPARE(content(), QByteArray("ABabc"));
        // A half typed over a selection completes the same step.
        editor->setSelection(0, 2);
        QTest::keyClicks(editor.get(), "7a");
        // The selected AB is replaced by the byte 0x7A, which is z. Removing the selection and
        // typing both halves undo as one step.
        QCOMPARE(content(), QByteArray("zabc"));
        editor->undo();
        QCOMPARE(content(), QByteArray("ABabc"));
    }

    void cursorOffsetNeverPastTheLastByte()
    {
        load("");
        // An empty file has no last byte, so the offset stays 0.
        QCOMPARE(editor->cursorOffset(), qint64(0));
        load("0123456789abcdefXYZ");
        QTest::keyClick(editor.get(), Qt::Key_End, Qt::ControlModifier);
        // The position may stand past the end, 19 for 19 bytes, but the offset shown is held to
        // the last byte, 18, written as 0x12.
        QCOMPARE(editor->cursorPosition(), qint64(19));
        QCOMPARE(editor->cursorOffset(), qint64(18));
        QCOMPARE(editor->offsetText(editor->cursorOffset()).trimmed(), QStringLiteral("0x12"));
        editor->selectAll();
        // After selecting all 19 bytes the offset still names the last one.
        QCOMPARE(editor->selectionLength(), qint64(19));
        QCOMPARE(editor->cursorOffset(), qint64(18));
    }

    void releasesAreTold()
    {
        load("abcdef");
        QSignalSpy keys(editor.get(), &HexEditor::keyReleased);
        QSignalSpy mouse(editor.get(), &HexEditor::mouseReleased);
        QTest::keyClick(editor.get(), Qt::Key_Right);
        // One click sends one key release signal.
        QCOMPARE(keys.count(), 1);
        // cellRect gives a byte's cell in the hex column, or with true in the character column.
        // Clicking a cell moves both the cursor and the active column.
        const QPoint third = editor->cellRect(2, false).center();
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, third);
        QCOMPARE(mouse.count(), 1);
        QCOMPARE(editor->cursorPosition(), qint64(2));
        QVERIFY(!editor->inCharacterColumn());
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, editor->cellRect(4, true).center());
        QCOMPARE(editor->cursorPosition(), qint64(4));
        QVERIFY(editor->inCharacterColumn());
    }

    void mouseDragSelects()
    {
        load("0123456789abcdefghij");
        const QPoint from = editor->cellRect(3, false).center();
        const QPoint to = editor->cellRect(17, false).center();
        QTest::mousePress(editor->viewport(), Qt::LeftButton, {}, from);
        // The move is built by hand so that the left button is held during it. Cells 3 to 17
        // inclusive give 17 − 3 + 1 = 15 bytes.
        QMouseEvent move(QEvent::MouseMove, to, editor->viewport()->mapToGlobal(to), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(editor->viewport(), &move);
        QTest::mouseRelease(editor->viewport(), Qt::LeftButton, {}, to);
        QCOMPARE(editor->selectionStart(), qint64(3));
        QCOMPARE(editor->selectionLength(), qint64(15));
    }

    void changedAndSelectedBytesAreColoured()
    {
        load("abcdefgh");
        editor->setInsertMode(false);
        QTest::keyClick(editor.get(), Qt::Key_Right);
        // Byte 1 becomes 0xFF and counts as changed.
        QTest::keyClicks(editor.get(), "ff"); // byte 1 changed
        editor->setSelection(4, 2);
        editor->clearFocus();
        const QImage image = editor->viewport()->grab().toImage();
        const auto background = [&](qint64 offset, bool characters) {
            // One pixel below the top-left corner lies in the cell's background, clear of its
            // text.
            return image.pixelColor(editor->cellRect(offset, characters).topLeft() + QPoint(0, 1));
        };
        // A changed byte gets the same light background in both columns. Unchanged bytes keep
        // colours.background, and selected ones get the palette's highlight.
        QCOMPARE(background(1, false), QColor(255, 255, 168));
        QCOMPARE(background(1, true), QColor(255, 255, 168));
        QCOMPARE(background(0, false), editor->colours.background);
        QCOMPARE(background(4, false), editor->palette().color(QPalette::Highlight));
        QCOMPARE(background(5, true), editor->palette().color(QPalette::Highlight));
    }

    void bigFileOpensAndScrollsToTheEnd()
    {
        // A sparse gigabyte: opening maps it, the view reads only its rows.
        const QString path = dir.filePath(QStringLiteral("big.bin"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Resizing writes no data, so only the last byte, Z, is actually written.
            QVERIFY(file.resize(qint64(1) << 30));
            QVERIFY(file.seek((qint64(1) << 30) - 1));
            file.write("Z", 1);
        }
        QString error;
        QVERIFY(document->open(path, &error));
        QTest::keyClick(editor.get(), Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(editor->cursorOffset(), (qint64(1) << 30) - 1);
        QCOMPARE(editor->data(editor->cursorOffset(), 1), QByteArray("Z"));
        // The scroll bar has moved, and the grab paints the view at the end.
        QVERIFY(editor->verticalScrollBar()->value() > 0);
        QVERIFY(!editor->viewport()->grab().isNull());
        // An edit at the end does not copy the gigabyte.
        QTest::keyClicks(editor.get(), "41");
        // Typing at the position past the end appends one byte.
        QCOMPARE(editor->dataSize(), (qint64(1) << 30) + 1);
    }

    void saveKeepsTheOldFileAsBackup()
    {
        const QString path = fixture("old bytes", QStringLiteral("save.bin"));
        QString error;
        QVERIFY(document->open(path, &error));
        // Unchanged data saved over the file leave no backup.
        QVERIFY(document->write(path, &error));
        QVERIFY(!QFile::exists(path + QStringLiteral(".bak")));
        editor->setInsertMode(false);
        // Overwriting with 4e makes the first byte N.
        QTest::keyClicks(editor.get(), "4e");
        QVERIFY(editor->byteChanged(0));
        QVERIFY2(document->write(path, &error), qPrintable(error));
        // Saving clears the changed marks.
        QVERIFY(!editor->byteChanged(0));
        QFile saved(path), backup(path + QStringLiteral(".bak"));
        QVERIFY(saved.open(QIODevice::ReadOnly) && backup.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll(), QByteArray("Nld bytes"));
        QCOMPARE(backup.readAll(), QByteArray("old bytes"));
        // The bytes still read right after the file under them was replaced.
        QCOMPARE(content(), QByteArray("Nld bytes"));
    }

    void readOnlyRefusesEdits()
    {
        load("abc");
        editor->setReadOnly(true);
        QTest::keyClicks(editor.get(), "ff");
        QTest::keyClick(editor.get(), Qt::Key_Delete);
        // Neither typing nor Delete changed the bytes, and no undo step was recorded.
        QCOMPARE(content(), QByteArray("abc"));
        QVERIFY(!editor->canPaste());
        QVERIFY(!editor->canUndo());
    }
};

QTEST_MAIN(HexEditorTest)
#include "HexEditorTest.moc"

// The editor's notices of changes to its text: given by the editor itself
// while no assistive technology listens, they must tell the same as the
// control's own, in the same order, by the time the change is handled.
#include "platform/editor/Editor.h"

#include <QAccessible>
#include <QList>
#include <QtTest>

namespace {

using Sci = QsciScintillaBase;

struct Notice {
    int position;
    int type;
    int length;
    int linesAdded;
    bool operator==(const Notice &) const = default;
};

QString describe(const QList<Notice> &notices)
{
    QStringList parts;
    for (const Notice &n : notices)
        parts << QStringLiteral("%1@%2+%3 lines %4").arg(n.type, 0, 16).arg(n.position).arg(n.length).arg(n.linesAdded);
    return parts.join(QStringLiteral(", "));
}

// Records the notices after each change, with what they say of it.
class NoticeLog : public QObject {
public:
    explicit NoticeLog(Editor &editor)
    {
        connect(&editor, &Sci::SCN_MODIFIED, this,
                [this](int position, int type, const char *, int length, int linesAdded, int, int, int, int, int) {
                    const int told = type & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT | Sci::SC_PERFORMED_USER
                                             | Sci::SC_PERFORMED_UNDO | Sci::SC_PERFORMED_REDO);
                    if (told & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT))
                        notices.append({position, told, length, linesAdded});
                });
    }
    QList<Notice> notices;
};

// Typing, pasting lines, deleting a selection, undo and redo, and edits
// made by the program; after each step, the notices so far.
QList<QList<Notice>> edit(Editor &editor)
{
    NoticeLog log(editor);
    QList<QList<Notice>> steps;
    const auto step = [&] { steps.append(log.notices); };
    editor.setText(QStringLiteral("Zażółć\r\ngęślą"));
    step();
    editor.setCursorPosition(1, 5);
    QTest::keyClicks(&editor, QStringLiteral("xy"));
    step();
    QTest::keyClick(&editor, Qt::Key_Return);
    step();
    editor.insert(QStringLiteral("a\r\nb\r\nc"));
    step();
    editor.setSelection(0, 2, 2, 1);
    QTest::keyClick(&editor, Qt::Key_Delete);
    step();
    editor.undo();
    step();
    editor.redo();
    step();
    QTest::keyClick(&editor, Qt::Key_Backspace);
    step();
    return steps;
}

} // namespace

class ChangeNoticesTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QAccessible::setActive(false); }

    void noticesTellWhatTheControlWouldTell()
    {
        QVERIFY(!QAccessible::isActive());
        Editor ours;
        ours.show();
        // The control's notice after a change is not asked for.
        QCOMPARE(ours.SendScintilla(Sci::SCI_GETMODEVENTMASK) & (Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT), 0);
        const QList<QList<Notice>> told = edit(ours);

        QAccessible::setActive(true); // the control's own notices from now on
        Editor control;
        control.show();
        QVERIFY(control.SendScintilla(Sci::SCI_GETMODEVENTMASK) & Sci::SC_MOD_INSERTTEXT);
        const QList<QList<Notice>> expected = edit(control);

        QCOMPARE(ours.text(), control.text());
        QCOMPARE(told.size(), expected.size());
        for (qsizetype i = 0; i < told.size(); ++i)
            QVERIFY2(told[i] == expected[i],
                     qPrintable(QStringLiteral("step %1:\n ours    %2\n control %3")
                                    .arg(i).arg(describe(told[i]), describe(expected[i]))));
    }

    // A change made by the program outside the editor's own calls is told
    // from the event loop, before the next event.
    void aChangeMadeDirectlyIsToldSoon()
    {
        Editor editor;
        QSignalSpy changed(&editor, &Editor::changed);
        const QByteArray text = "abc\r\ndef";
        editor.SendScintilla(Sci::SCI_ADDTEXT, static_cast<uintptr_t>(text.size()), text.constData());
        QTRY_COMPARE(changed.count(), 1);
    }
};

QTEST_MAIN(ChangeNoticesTest)
#include "ChangeNoticesTest.moc"

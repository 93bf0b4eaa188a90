// The editor's notices of changes to its text: given by the editor itself
// while no assistive technology listens, they must tell the same as the
// control's own, in the same order, by the time the change is handled.
#include "platform/editor/ChangeNotices.h"
#include "platform/editor/Editor.h"

#include <QAccessible>
#include <QList>

#include <functional>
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

// What assistive technology is told of changes to the text.
struct TextEvent {
    QAccessible::Event type;
    int offset;
    QString inserted;
    qsizetype removedLength;
};
QList<TextEvent> textEvents;

void recordTextEvent(QAccessibleEvent *event)
{
    switch (event->type()) {
    case QAccessible::TextInserted: {
        auto *e = static_cast<QAccessibleTextInsertEvent *>(event);
        textEvents.append({e->type(), e->changePosition(), e->textInserted(), 0});
        break;
    }
    case QAccessible::TextRemoved: {
        auto *e = static_cast<QAccessibleTextRemoveEvent *>(event);
        textEvents.append({e->type(), e->changePosition(), QString(), e->textRemoved().size()});
        break;
    }
    case QAccessible::TextUpdated: {
        auto *e = static_cast<QAccessibleTextUpdateEvent *>(event);
        textEvents.append({e->type(), e->changePosition(), e->textInserted(), e->textRemoved().size()});
        break;
    }
    default:
        break;
    }
}

} // namespace

class ChangeNoticesTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        QAccessible::setActive(false);
        ChangeNotices::setTeller(nullptr);
    }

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

    void aCommandOfManyChangesIsToldAsOne();
    void aCommandOfScatteredChangesIsToldAsOne();
    void aBigCommandIsToldWhileTheWindowPaints();
    void aStrayByteIsCountedAsTheControlCountsIt();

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

// With assistive technology listening, a command that changes the text a
// piece at a time (replace all; its undo and redo) is told as one change
// over the stretch it changed, where the control would tell every piece with
// a count of characters from the start of the text.
void ChangeNoticesTest::aCommandOfManyChangesIsToldAsOne()
{
    Editor editor;
    editor.show();
    ChangeNotices::setTeller(recordTextEvent);
    QAccessible::setActive(true);
    const QString head = QStringLiteral("Zażółć gęślą jaźń\r\n");
    QString body;
    for (int i = 0; i < 40; ++i)
        body += QStringLiteral("wiersz %1 żubr\r\n").arg(i);
    const QString tail = QStringLiteral("koniec ąę");
    editor.setText(head + body + tail);
    const QByteArray headBytes = head.toUtf8();
    const QByteArray bodyBytes = body.toUtf8();
    QString newBody = body;
    newBody.replace(QStringLiteral("żubr"), QStringLiteral("bizon"));
    const QByteArray newBytes = newBody.toUtf8();
    // Pieces of ten lines each, cut at line starts of the old and the new text.
    QList<QPair<qsizetype, qsizetype>> cuts;
    for (int line = 10; line < 40; line += 10) {
        const qsizetype oldCut = bodyBytes.indexOf("wiersz " + QByteArray::number(line) + " ");
        const qsizetype newCut = newBytes.indexOf("wiersz " + QByteArray::number(line) + " ");
        cuts.append({headBytes.size() + oldCut, newCut});
    }
    const long start = long(headBytes.size());
    const long end = start + long(bodyBytes.size());

    struct Step {
        const char *name;
        std::function<void()> run;
        QString inserted;
        qsizetype removedLength;
    };
    const QList<Step> steps{
        {"replace all", [&] { editor.replaceInPieces(start, end, newBytes, cuts, {}); }, newBody, body.size()},
        {"its undo", [&] { editor.undo(); }, body, newBody.size()},
        {"its redo", [&] { editor.redo(); }, newBody, body.size()},
    };
    for (const Step &step : steps) {
        textEvents.clear();
        step.run();
        QCoreApplication::processEvents();
        QVERIFY2(textEvents.size() == 1, qPrintable(QStringLiteral("%1: %2 events").arg(step.name).arg(textEvents.size())));
        const TextEvent &told = textEvents.first();
        QCOMPARE(told.type, QAccessible::TextUpdated);
        QCOMPARE(told.offset, int(head.size()));
        QCOMPARE(told.inserted, step.inserted);
        QCOMPARE(told.removedLength, step.removedLength);
    }
    QCOMPARE(editor.text(), head + newBody + tail);

    // A key typed is one change, told by the control itself.
    textEvents.clear();
    editor.setCursorPosition(0, 0);
    QTest::keyClicks(&editor, QStringLiteral("x"));
    QCOMPARE(textEvents.size(), 0);
    QCOMPARE(editor.text(0), QStringLiteral("xZażółć gęślą jaźń\r\n"));
}

// The undo and redo of an edit made in several places (one of them taking
// away part of what another inserted): one change over the stretch from the
// first place to the end of the last, its lengths in characters right.
void ChangeNoticesTest::aCommandOfScatteredChangesIsToldAsOne()
{
    QString original = QStringLiteral("Zażółć gęślą jaźń\r\n");
    for (int i = 0; i < 40; ++i)
        original += QStringLiteral("wiersz %1 żubr\r\n").arg(i);
    original += QStringLiteral("koniec ąę");
    const QByteArray before = original.toUtf8();
    const auto at = [&](int line) { return long(before.indexOf("wiersz " + QByteArray::number(line) + " ")); };
    const long first = at(5);
    const long inserted = at(20);
    const long last = at(30) + 10; // "żubr" of line 30
    const long shift = long(QByteArray("ŻUBR").size()) - 6;
    struct Edit {
        long start;
        long end;
        QByteArray text;
    };
    struct Case {
        const char *name;
        QList<Edit> edits; // one undo step
    };
    const QList<Case> cases{
        // Undone first, the last one is told after the first: it moves.
        {"two places", {{first, first + 6, "ŻUBR"}, {last + shift, last + shift + 5, "tur"}}},
        // Undone first: "ąąą" comes back, then goes with the rest.
        {"a part of an insertion taken away",
         {{first, first + 6, "ŻUBR"},
          {last + shift, last + shift + 5, "tur"},
          {inserted + shift, inserted + shift, "aąąąc"},
          {inserted + shift + 1, inserted + shift + 7, ""}}},
    };
    for (const Case &c : cases) {
        Editor editor;
        ChangeNotices::setTeller(recordTextEvent);
        QAccessible::setActive(true);
        editor.setText(original);
        editor.beginEdit();
        for (const Edit &e : c.edits)
            editor.replaceRange(e.start, e.end, e.text);
        editor.endEdit();
        const QByteArray after = editor.textUtf8();
        const qsizetype tail = before.size() - (last + 5);
        QCOMPARE(after.right(tail), before.right(tail));
        const QString beforeStretch = QString::fromUtf8(before.mid(first, before.size() - tail - first));
        const QString afterStretch = QString::fromUtf8(after.mid(first, after.size() - tail - first));

        struct Step {
            const char *name;
            std::function<void()> run;
            QString inserted;
            QString removed;
        };
        const QList<Step> steps{
            {"undo", [&] { editor.undo(); }, beforeStretch, afterStretch},
            {"redo", [&] { editor.redo(); }, afterStretch, beforeStretch},
        };
        for (const Step &step : steps) {
            const QByteArray name = QByteArray(c.name) + ", " + step.name;
            textEvents.clear();
            step.run();
            QCoreApplication::processEvents();
            QVERIFY2(textEvents.size() == 1, name.constData());
            const TextEvent &told = textEvents.first();
            QVERIFY2(told.offset == int(QString::fromUtf8(before.left(first)).size()), name.constData());
            QVERIFY2(told.inserted == step.inserted, name.constData());
            QVERIFY2(told.removedLength == step.removed.size(), name.constData());
        }
        QCOMPARE(editor.textUtf8(), after);
        QAccessible::setActive(false);
    }
}

// Megabytes of new text are made into the told text a slice at a time, the
// window painting between the slices; a Polish letter across the cut between
// two slices is told whole.
void ChangeNoticesTest::aBigCommandIsToldWhileTheWindowPaints()
{
    Editor editor;
    ChangeNotices::setTeller(recordTextEvent);
    QAccessible::setActive(true);
    const QString head = QStringLiteral("Zażółć\r\n");
    const QByteArray line = QByteArrayLiteral("wiersz z literą ż w środku, żubr\r\n");
    QByteArray body;
    while (body.size() < (12 << 20))
        body += line;
    editor.setText(head + QString::fromUtf8(body) + QStringLiteral("koniec"));
    QByteArray newLine = line;
    newLine.replace("żubr", "tur");
    QByteArray newBody = body;
    newBody.replace(line, newLine);
    const long start = long(head.toUtf8().size());
    // Pieces of about a megabyte, cut at line starts.
    const qsizetype linesPerPiece = (1 << 20) / line.size();
    QList<QPair<qsizetype, qsizetype>> cuts;
    for (qsizetype lines = linesPerPiece; lines * line.size() < body.size(); lines += linesPerPiece)
        cuts.append({start + lines * line.size(), lines * newLine.size()});
    int pauses = 0;
    textEvents.clear();
    editor.replaceInPieces(start, start + long(body.size()), newBody, cuts, [&] { ++pauses; });
    QCoreApplication::processEvents();
    QCOMPARE(textEvents.size(), 1);
    const TextEvent &told = textEvents.first();
    QCOMPARE(told.offset, int(head.size()));
    QVERIFY(told.inserted == QString::fromUtf8(newBody));
    QVERIFY(editor.textUtf8().endsWith(newBody + "koniec"));
    QCOMPARE(told.removedLength, QString::fromUtf8(body).size());
    QVERIFY2(pauses > cuts.size(), qPrintable(QStringLiteral("%1 pauses, %2 cuts").arg(pauses).arg(cuts.size())));
}

// A byte that is no UTF-8 (put in directly) is one character, as the
// control counts it, in the offset and in the length removed.
void ChangeNoticesTest::aStrayByteIsCountedAsTheControlCountsIt()
{
    Editor editor;
    ChangeNotices::setTeller(recordTextEvent);
    QAccessible::setActive(true);
    const QByteArray text = "a\xC5z\x80 \xC5\xBC\xBF stary\r\nkoniec";
    editor.SendScintilla(Sci::SCI_ADDTEXT, static_cast<uintptr_t>(text.size()), text.constData());
    const long start = long(text.indexOf("stary"));
    const int offset = int(editor.SendScintilla(Sci::SCI_COUNTCHARACTERS, 0L, start));
    QCOMPARE(offset, 8);
    textEvents.clear();
    editor.replaceInPieces(start - 2, start + 5, "\xBF nowy", {}, {});
    QCoreApplication::processEvents();
    QCOMPARE(textEvents.size(), 1);
    QCOMPARE(textEvents.first().offset, offset - 2);
    QCOMPARE(textEvents.first().removedLength, 7);
    QCOMPARE(editor.textUtf8(), QByteArray("a\xC5z\x80 \xC5\xBC\xBF nowy\r\nkoniec"));
}

QTEST_MAIN(ChangeNoticesTest)
#include "ChangeNoticesTest.moc"

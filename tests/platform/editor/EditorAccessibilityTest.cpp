// What assistive technology sees of the editor: nothing that scans the text
// while nobody listens, the full text once somebody does.
#include "platform/editor/Editor.h"

#include <QAccessible>
#include <QtTest>

class EditorAccessibilityTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QAccessible::setActive(false); }

    // The control's own accessible counts characters from the start of the
    // text on every caret move; an editor nobody listens to must not get it.
    void plainWhileNobodyListens()
    {
        QVERIFY(!QAccessible::isActive());
        Editor editor;
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&editor);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QVERIFY(!iface->textInterface());
    }

    // Once assistive technology listens, editors shown before and after
    // offer their text, counted in characters.
    void fullTextOnceSomebodyListens()
    {
        Editor before;
        before.setText(QStringLiteral("Zażółć gęślą jaźń"));
        before.show();
        QVERIFY(QTest::qWaitForWindowExposed(&before));
        QVERIFY(QAccessible::queryAccessibleInterface(&before));

        QAccessible::setActive(true);
        Editor after;
        after.setText(QStringLiteral("żółw"));
        after.show();
        QVERIFY(QTest::qWaitForWindowExposed(&after));

        const struct {
            Editor *editor;
            int characters;
        } cases[] = {{&before, 17}, {&after, 4}};
        for (const auto &c : cases) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(c.editor);
            QVERIFY(iface);
            QAccessibleTextInterface *text = iface->textInterface();
            QVERIFY(text);
            QCOMPARE(text->characterCount(), c.characters);
        }
    }
};

QTEST_MAIN(EditorAccessibilityTest)
#include "EditorAccessibilityTest.moc"

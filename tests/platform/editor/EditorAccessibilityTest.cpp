// What assistive technology sees of the editor: nothing that scans the text
// while nobody listens, the full text once somebody does.
#include "platform/editor/Editor.h"

#include <QAccessible>
#include <QtTest>

#include <atomic>
#include <cerrno>
#include <functional>
#include <new>

// AddressSanitizer brings its own malloc, which this test's may not replace.
#if defined(__SANITIZE_ADDRESS__)
#define KALVERO_OWN_MALLOC 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KALVERO_OWN_MALLOC 0
#endif
#endif
#ifndef KALVERO_OWN_MALLOC
#define KALVERO_OWN_MALLOC 1
#endif

namespace {
std::atomic<size_t> refuseAbove{0};
} // namespace

#if KALVERO_OWN_MALLOC
// An allocation limit of this test's own: while it is set, every request for
// more bytes than it fails, as it would with the memory nearly used up. Qt
// and the editor control allocate through malloc, so they meet it too.
extern "C" void *__libc_malloc(size_t size);

extern "C" void *malloc(size_t size)
{
    const size_t limit = refuseAbove.load(std::memory_order_relaxed);
    if (limit != 0 && size > limit) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_malloc(size);
}
#endif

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

    // A client asking for more text than the memory left can hold gets no
    // text; the program goes on.
    void aClientAskingForTooMuchTextGetsNoneAndTheProgramGoesOn()
    {
        if (!KALVERO_OWN_MALLOC)
            QSKIP("The allocation limit needs this test's own malloc (the plain build runs it).");
        QAccessible::setActive(true);
        Editor editor;
        constexpr int kCharacters = 2 << 20; // one line of 2 Mi characters
        editor.setText(QString(kCharacters, u'ą'));
        editor.show();
        QVERIFY(QTest::qWaitForWindowExposed(&editor));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&editor);
        QVERIFY(iface);
        QAccessibleTextInterface *text = iface->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), kCharacters);

        int start = 0;
        int end = 0;
        const struct {
            const char *what;
            std::function<QString()> ask;
        } asks[] = {
            {"the whole text", [&] { return text->text(0, kCharacters); }},
            {"the line at an offset",
             [&] { return text->textAtOffset(10, QAccessible::LineBoundary, &start, &end); }},
        };
        for (const auto &a : asks) {
            // With memory enough the client gets the text it asked for.
            QVERIFY2(a.ask().size() >= kCharacters - 10, a.what);
            refuseAbove = 1 << 20;
            QString answer = QStringLiteral("(nothing came back)");
            bool thrown = false;
            try {
                answer = a.ask();
            } catch (const std::bad_alloc &) {
                thrown = true;
            }
            refuseAbove = 0;
            QVERIFY2(!thrown, a.what);
            QVERIFY2(answer.isEmpty(), a.what);
        }
        QCOMPARE(text->characterCount(), kCharacters);
    }
};

QTEST_MAIN(EditorAccessibilityTest)
#include "EditorAccessibilityTest.moc"

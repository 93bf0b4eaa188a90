// The key dialogs TfPassNum and TfPassString, and the real key questions
// that show them.
#include "tools/KeyDialogs.h"
#include "tools/TfPassNum.h"
#include "tools/TfPassString.h"
#include "TypeText.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QtTest>

#include <functional>

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name without that suffix.
class KeyDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Checks the state of a fresh dialog before it is shown: title, a 216×70 size, a field holding
    // "0" that reads as 0, Polish button labels, and OK as the default button.
    void numberDialogStartsAtZero()
    {
        TfPassNum dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Podaj hasło"));
        QCOMPARE(dialog.size(), QSize(216, 70));
        QCOMPARE(dialog.cPassNum->text(), QStringLiteral("0"));
        QCOMPARE(dialog.value(), 0);
        QCOMPARE(dialog.btnOK->text(), QStringLiteral("OK"));
        QCOMPARE(dialog.btnCancel->text(), QStringLiteral("Anuluj"));
        QVERIFY(dialog.btnOK->isDefault());
    }

    // typeText is needed because the input contains "ł". The field keeps only digits, so "-1a2
    // +3ł,4" becomes "1234", and the minus and plus signs are dropped too.
    void numberFieldTakesDigitsOnly()
    {
        TfPassNum dialog;
        dialog.cPassNum->clear();
        typeText(dialog.cPassNum, QStringLiteral("-1a2 +3ł,4"));
        QCOMPARE(dialog.cPassNum->text(), QStringLiteral("1234"));
        QCOMPARE(dialog.value(), 1234);
    }

    void numberValue_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        // An empty field reads as 0.
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("leading zeros") << QStringLiteral("007") << 7;
        QTest::newRow("largest") << QStringLiteral("2147483647") << 2147483647;
        // Beyond 32 bits the low 32 bits stay, and with them the low eight.
        QTest::newRow("2^31") << QStringLiteral("2147483648") << (-2147483647 - 1);
        // 2^32 + 65 leaves 65 in the low 32 bits.
        QTest::newRow("2^32 + 65") << QStringLiteral("4294967361") << 65;
        // 10^20 = 2^20·5^20, and 5^20 leaves 1585 modulo 4096. So the low 32 bits are 1585·2^20 =
        // 1661992960, which is positive because it is below 2^31.
        QTest::newRow("very long") << QStringLiteral("100000000000000000000") << 1661992960;
    }
    void numberValue()
    {
        QFETCH(QString, typed);
        QFETCH(int, value);
        TfPassNum dialog;
        // The text is set directly rather than typed, so these rows exercise value() alone.
        dialog.cPassNum->setText(typed);
        QCOMPARE(dialog.value(), value);
    }

    void numberDialogFocusesItsFieldWithTheTextSelected()
    {
        TfPassNum dialog;
        dialog.show();
        // Focus and selection are checked only once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.focusWidget(), dialog.cPassNum);
        QCOMPARE(dialog.cPassNum->selectedText(), QStringLiteral("0"));
        // Typing replaces the initial 0.
        QTest::keyClicks(dialog.cPassNum, QStringLiteral("42"));
        // The selected "0" was replaced, so the value is 42 and not 420.
        QCOMPARE(dialog.value(), 42);
    }

    void passwordDialogMasksWithAsterisks()
    {
        TfPassString dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Podaj hasło"));
        QCOMPARE(dialog.size(), QSize(216, 70));
        QCOMPARE(dialog.password(), QString());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.focusWidget(), dialog.cPassString);
        typeText(dialog.cPassString, QStringLiteral("Hasło€"));
        QCOMPARE(dialog.password(), QStringLiteral("Hasło€"));
        // The field shows one asterisk per character: six for six characters, ł and € included.
        QCOMPARE(dialog.cPassString->displayText(), QStringLiteral("******"));
    }

    // The real questions: a fresh dialog each time, OK gives its key, any
    // other way out gives none.
    void askNumberAnswersWithOk()
    {
        // answerModal is armed first because askNumber only returns once its dialog closes. The
        // polling timer fires during that wait and answers the dialog.
        answerModal([](QDialog *dialog) {
            auto *passNum = qobject_cast<TfPassNum *>(dialog);
            QVERIFY(passNum);
            QCOMPARE(passNum->cPassNum->text(), QStringLiteral("0"));
            passNum->cPassNum->setText(QStringLiteral("300"));
            passNum->btnOK->click();
        });
        // KeyDialogs::current() gives the real dialog here, and the answer is the 300 set in its
        // field.
        QCOMPARE(KeyDialogs::current().askNumber(nullptr), std::optional<int>(300));
        // The next question starts at 0 again.
        answerModal([](QDialog *dialog) {
            // The dialog is fresh, so the 300 from the previous question is gone.
            QCOMPARE(qobject_cast<TfPassNum *>(dialog)->cPassNum->text(), QStringLiteral("0"));
            qobject_cast<TfPassNum *>(dialog)->btnOK->click();
        });
        QCOMPARE(KeyDialogs::current().askNumber(nullptr), std::optional<int>(0));
    }

    void askNumberCancelledGivesNothing()
    {
        answerModal([](QDialog *dialog) {
            auto *passNum = qobject_cast<TfPassNum *>(dialog);
            QVERIFY(passNum);
            passNum->cPassNum->setText(QStringLiteral("5"));
            // Cancel gives nothing even though a number is in the field.
            passNum->btnCancel->click();
        });
        QCOMPARE(KeyDialogs::current().askNumber(nullptr), std::nullopt);
        // Esc, like the window's close button, is no OK either.
        answerModal([](QDialog *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        QCOMPARE(KeyDialogs::current().askNumber(nullptr), std::nullopt);
    }

    void askPasswordAnswersWithOkOnly()
    {
        answerModal([](QDialog *dialog) {
            auto *passString = qobject_cast<TfPassString *>(dialog);
            QVERIFY(passString);
            QCOMPARE(passString->password(), QString());
            typeText(passString->cPassString, QStringLiteral("żółw"));
            QTest::keyClick(passString->cPassString, Qt::Key_Return); // the default button
        });
        // Return presses the default OK, so the Polish text comes back whole.
        QCOMPARE(KeyDialogs::current().askPassword(nullptr), std::optional<QString>(u"żółw"_qs));
        answerModal([](QDialog *dialog) {
            QCOMPARE(qobject_cast<TfPassString *>(dialog)->password(), QString());
            qobject_cast<TfPassString *>(dialog)->cPassString->setText(QStringLiteral("x"));
            // Text typed into the field does not count without OK.
            qobject_cast<TfPassString *>(dialog)->btnCancel->click();
        });
        QCOMPARE(KeyDialogs::current().askPassword(nullptr), std::nullopt);
    }

private:
    // Types text key by key; QTest::keyClicks knows ASCII only.
    // Runs `answer` on the modal dialog as soon as it is up.
    static void answerModal(std::function<void(QDialog *)> answer)
    {
        // A timer with no parent polls every 10 ms until the modal dialog is up.
        auto *timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, answer] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            // Between the call and the dialog appearing, there may be no modal widget yet, or it
            // may not be visible; the timer just waits for the next tick.
            if (!dialog || !dialog->isVisible())
                return;
            // The timer is stopped and queued for deletion before answer runs, so each answerModal
            // call answers exactly one dialog, even if answer processes events. The timer is freed
            // once control returns to the event loop.
            timer->stop();
            timer->deleteLater();
            // A failing QVERIFY or QCOMPARE returns from this lambda only, after recording the
            // failure in the running test.
            answer(dialog);
            // A failed check leaves the dialog up: close it so the test ends.
            if (dialog->isVisible())
                dialog->reject();
        });
        timer->start();
    }
};

// QTEST_MAIN creates the application and runs the slots. The .moc include supplies the meta-object
// code for a Q_OBJECT class declared in a .cpp file.
QTEST_MAIN(KeyDialogsTest)
#include "KeyDialogsTest.moc"

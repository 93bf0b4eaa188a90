// Qt's own dialogs, buttons and context menus speak the program's language.
#include "ui/QtTranslations.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

#include <memory>

// QtTest runs the private slots in the order they are declared, after initTestCase. A failure in
// initTestCase skips every other test.
class QtTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    // The translations have to be installed before any widget is built, because each widget reads
    // its text while it is being built.
    void initTestCase() { QVERIFY(installQtTranslations()); }

    void openDialog()
    {
        QFileDialog dialog;
        // Without this option the platform dialog could be used, and it has no QLabel children to
        // look up by object name.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        QCOMPARE(labelText(dialog, "lookInLabel"), QStringLiteral("Szukaj w:"));
        QCOMPARE(labelText(dialog, "fileNameLabel"), QStringLiteral("Nazwa &pliku:"));
        QCOMPARE(labelText(dialog, "fileTypeLabel"), QStringLiteral("Pliki rodzaju:"));
        auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Open)->text(), QStringLiteral("&Otwórz"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Anuluj"));
    }

    // Each button is stored as an int column, and standardButtons turns it back into the enum.
    void standardButtons_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << QStringLiteral("Anuluj");
        QTest::newRow("Yes") << int(QDialogButtonBox::Yes) << QStringLiteral("&Tak");
        QTest::newRow("No") << int(QDialogButtonBox::No) << QStringLiteral("&Nie");
        QTest::newRow("Close") << int(QDialogButtonBox::Close) << QStringLiteral("Zamknij");
        QTest::newRow("Apply") << int(QDialogButtonBox::Apply) << QStringLiteral("Zastosuj");
        QTest::newRow("Open") << int(QDialogButtonBox::Open) << QStringLiteral("Otwórz");
    }
    void standardButtons()
    {
        QFETCH(int, button);
        QFETCH(QString, text);
        const auto standard = QDialogButtonBox::StandardButton(button);
        // The box holds only that one button, so button(standard) is never null.
        QDialogButtonBox box(standard);
        QCOMPARE(box.button(standard)->text(), text);
    }

    void colourDialog()
    {
        QColorDialog dialog;
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Wybierz kolor"));
        const QStringList labels = texts<QLabel>(dialog);
        // On failure, every label text is printed joined by '|', so it is easy to see which
        // translation actually appeared.
        QVERIFY2(labels.contains(QStringLiteral("&Kolory podstawowe")), qPrintable(labels.join(u'|')));
        QVERIFY2(labels.contains(QStringLiteral("Wła&sne kolory")), qPrintable(labels.join(u'|')));
        QVERIFY(texts<QPushButton>(dialog).contains(QStringLiteral("&Dodaj do własnych kolorów")));
    }

    void fontDialog()
    {
        QFontDialog dialog;
        dialog.setOption(QFontDialog::DontUseNativeDialog);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Wybierz czcionkę"));
        QVERIFY(texts<QLabel>(dialog).contains(QStringLiteral("&Czcionka")));
    }

    void textFieldContextMenu()
    {
        QLineEdit edit;
        // createStandardContextMenu hands the menu to the caller, and the unique_ptr deletes it
        // when the test ends.
        const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList captions;
        // Separators are skipped because they have no caption, and only the text before the first
        // tab is kept.
        for (const QAction *a : menu->actions())
            if (!a->isSeparator())
                captions << a->text().section(u'\t', 0, 0); // without the shortcut
        QVERIFY2(captions.contains(QStringLiteral("&Cofnij")), qPrintable(captions.join(u'|')));
        QVERIFY(captions.contains(QStringLiteral("&Wklej")));
        QVERIFY(captions.contains(QStringLiteral("Zaznacz wszystko")));
    }

private:
    // When no label has that name, this returns "(no name)" so that QCOMPARE reports the missing
    // label instead of dereferencing null.
    static QString labelText(const QWidget &dialog, const char *name)
    {
        const auto *label = dialog.findChild<QLabel *>(QString::fromLatin1(name));
        return label ? label->text() : QStringLiteral("(no %1)").arg(QLatin1String(name));
    }
    // Gathers text() from every Widget found under dialog, including nested ones, ready for
    // contains checks.
    template <typename Widget>
    static QStringList texts(const QWidget &dialog)
    {
        QStringList all;
        for (const Widget *w : dialog.findChildren<Widget *>())
            all << w->text();
        return all;
    }
};

QTEST_MAIN(QtTranslationsTest)
#include "QtTranslationsTest.moc"

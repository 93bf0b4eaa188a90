// A page made the way a user makes one: the XHTML 1.0 Strict template, then
// a table, a link, a picture and a form through their dialogs, checked by
// xmllint against the DTD.
#include "EditorText.h"
#include "FakePrompts.h"
#include "ModalAnswer.h"
#include "TestHome.h"

#include "html/HtmlCommands.h"
#include "html/TfForm.h"
#include "html/TfInsAnchor.h"
#include "html/TfInsPic.h"
#include "html/TfInsTable.h"
#include "platform/editor/Editor.h"
#include "program/Settings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class HtmlPageTest : public QObject {
    Q_OBJECT

private slots:
    void builtPageIsValidXhtml()
    {
        TestHome home;
        QVERIFY(QFile::copy(qEnvironmentVariable("KALVERO_PROGRAM_DIR") + QStringLiteral("/kvr.rcc"),
                            home.path(QStringLiteral("kvr.rcc"))));
        FakePrompts prompts;
        QWidget window;
        auto *editor = new Editor(&window);
        window.show();
        Settings settings; // XHTML on
        QVERIFY(HtmlCommands::insertTemplate(*editor, &window, QStringLiteral("XHTML10Strict")));

        // A table is a block: it goes right after <body>.
        caretAfter(*editor, QStringLiteral("<body>"));
        editor->setSelText(QStringLiteral("\r\n"));
        answer<TfInsTable>([](TfInsTable &) {});
        HtmlCommands::mInsTableClick(*editor, &window);

        // A link and a picture are inline: they go into the paragraph.
        caretAfter(*editor, QStringLiteral("<p>"));
        answer<TfInsAnchor>([](TfInsAnchor &d) { d.cHref->setText(QStringLiteral("strona.html")); });
        editor->setSelText(QStringLiteral("Łódź"));
        const long end = editor->SendScintilla(Editor::SCI_GETCURRENTPOS);
        editor->SendScintilla(Editor::SCI_SETSEL, end - long(QStringLiteral("Łódź").toUtf8().size()), end);
        HtmlCommands::mInsAnchorClick(*editor, &window);
        // The link leaves the caret on its text; the picture goes after it.
        caretAfter(*editor, QStringLiteral("</a>"));
        answer<TfInsPic>([](TfInsPic &d) {
            d.cPicName->setText(QStringLiteral("img\\kot.png"));
            d.cAltText->setText(QStringLiteral("Kot"));
        });
        HtmlCommands::mInsPicClick(*editor, &window, settings);

        // XHTML wants an action, the fields inside a block of their own, and
        // a method in lower case: the builder's INPUT tags end with ">" and
        // its methods are "GET" and "POST", so neither can stand in an XHTML
        // page; the field is typed into the preview by hand.
        caretAfter(*editor, QStringLiteral("</p>"));
        answer<TfForm>([](TfForm &d) {
            d.cAction->setEditText(QStringLiteral("http://example.org/"));
            d.cPreview->setSelText(QStringLiteral("<p><input type=\"submit\" /></p>"));
        });
        HtmlCommands::mInsFormClick(*editor, &window, nullptr);

        const QString page = editor->text();
        QVERIFY2(page.contains(QStringLiteral("<table")), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("<a href=\"strona.html\">Łódź</a>")), qPrintable(page));
        QVERIFY(page.contains(QStringLiteral("<img src=\"kot.png\" alt=\"Kot\" height=\"0\" width=\"0\" />")));
        QVERIFY(page.contains(QStringLiteral("<form action=\"http://example.org/\">")));
        QVERIFY2(validates(page), qPrintable(page));
    }

private:
    static void caretAfter(Editor &editor, const QString &text)
    {
        const QByteArray utf8 = editor.textUtf8();
        const qsizetype at = utf8.indexOf(text.toUtf8());
        QVERIFY(at >= 0);
        editor.SendScintilla(Editor::SCI_GOTOPOS, long(at + text.toUtf8().size()));
    }

    static bool validates(const QString &page)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("strona.html"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(page.toUtf8());
        file.close();
        QProcess xmllint;
        xmllint.setProcessChannelMode(QProcess::MergedChannels);
        xmllint.start(QStringLiteral("xmllint"), {"--valid", "--noout", "--nonet", path});
        xmllint.waitForFinished(30000);
        const bool ok = xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0;
        if (!ok)
            qWarning("%s", xmllint.readAll().constData());
        return ok;
    }
};

QTEST_MAIN(HtmlPageTest)
#include "HtmlPageTest.moc"

// The tag commands of "Narzędzia" → "HTML", the BODY editor and "Kolor..."
// on a real editor through their menu items: what ends up selected, what the
// dialogs show, and what OK writes.
#include "EditorText.h"
#include "FakePrompts.h"
#include "ModalAnswer.h"
#include "TestHome.h"

#include "html/ColorFunctions.h"
#include "html/HtmlMenu.h"
#include "html/TfEdtBody.h"
#include "html/TfTagAttrib.h"
#include "model/TextDocument.h"
#include "platform/editor/Editor.h"
#include "program/ProgramContext.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// The text with "|" at the caret goes into the editor.
void setWithCaret(Editor &editor, const QString &marked)
{
    // The first "|" marks the caret and is dropped. The text before and after it go in with an
    // empty selection between them, so "<b>te|xt</b>" leaves the caret after "<b>te" with nothing
    // selected. Every caller's text holds a "|".
    const qsizetype caret = marked.indexOf(u'|');
    EditorText::set(editor, marked.left(caret), {}, marked.mid(caret + 1));
}

// Answers the next colour dialog with colour, or cancels it.
void answerColor(std::optional<QColor> colour, QColor *shownFirst = nullptr)
{
    // With a zero delay, the answer runs only once the event loop spins, which happens inside the
    // modal colour dialog the item opens. It must therefore be set up before the item is
    // triggered. If no QColorDialog is the active modal widget by then, it does nothing.
    QTimer::singleShot(0, [colour, shownFirst] {
        auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // This is read before the answer is applied, so it holds the colour the dialog opened
        // with, which is how the tests see what the picker was preset to.
        if (shownFirst)
            *shownFirst = dialog->currentColor();
        if (colour) {
            dialog->setCurrentColor(*colour);
            dialog->accept();
        } else {
            dialog->reject();
        }
    });
}

} // namespace

// Each slot runs on a fresh document and window built by init and freed by cleanup, and reaches
// the HTML commands only through their QActions, found by object name.
class TagAndColorTest : public QObject {
    Q_OBJECT

private slots:
    // The context is made before the document, which takes its settings. The editor goes into the
    // window, and the items are created with the window as parent, which is where action() looks
    // them up.
    void init()
    {
        home = std::make_unique<TestHome>();
        prompts = std::make_unique<FakePrompts>();
        context = std::make_unique<ProgramContext>();
        window = std::make_unique<QWidget>();
        textDocument = std::make_unique<TextDocument>(QStringLiteral("nienazwany1.txt"), context->settings);
        editor = &textDocument->editor();
        editor->setParent(window.get());
        items = createHtmlItems(*textDocument, *context, window.get());
        window->show();
    }
    void cleanup()
    {
        // A prompt that came with no answer set up fails the test here, each such prompt on its
        // own line; only then is everything init made freed, window first.
        QVERIFY2(prompts->unexpected.isEmpty(), qPrintable(prompts->unexpected.join(u'\n')));
        window.reset();
        textDocument.reset();
        context.reset();
        prompts.reset();
        home.reset();
    }

    void htmlMenuOfTheToolsHoldsTheCommands()
    {
        // Separators are listed as "-" so the menu's layout, separator included, is compared as
        // one list.
        QStringList captions;
        for (QAction *a : items.mToolHTML->actions())
            captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(items.mToolHTML->title(), QStringLiteral("HTML"));
        QCOMPARE(captions, QStringList({"Zaznacz tag", "Lista atrybutów tag-u...", "-", "Edytor <BODY>..."}));
        QVERIFY(items.mInsert->actions().contains(action("mInsColor")));
        QCOMPARE(action("mInsColor")->text(), QStringLiteral("Kolor..."));
    }

    // The rows expect the tag to be sought backwards from the caret to a "<" and then forward to a
    // ">", with the caret ending at whichever end of the selection lay nearer. For example, caret
    // 5 in "<a hr|ef=..." is nearer the tag's start at 0 than its end at 12, so it goes to 0.
    void selectTag_data()
    {
        QTest::addColumn<QString>("text");     // "|" at the caret
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("after");    // the text with "|" at the caret afterwards
        QTest::newRow("caret inside the text after a tag") << "<b>te|xt</b>" << "<b>" << "<b>|text</b>";
        // Only a "<" before the caret counts: the "<i>" right after it is passed over for "<b>".
        QTest::newRow("a < after the caret does not count") << "<b>x|<i>" << "<b>" << "<b>|x<i>";
        QTest::newRow("caret inside the tag, nearer its start") << "<a hr|ef=\"x\">y" << "<a href=\"x\">" << "|<a href=\"x\">y";
        QTest::newRow("caret just inside the <") << "<|p>" << "<p>" << "|<p>";
        QTest::newRow("tag over lines, Polish letters")
            << "zażółć <img\r\nalt=\"gęś\"\r\nsrc=a.png>| jaźń" << "<img\r\nalt=\"gęś\"\r\nsrc=a.png>"
            << "zażółć <img\r\nalt=\"gęś\"\r\nsrc=a.png>| jaźń";
        // With no "<" before the caret, the selection runs from the caret itself to the next ">".
        // With no ">" after it, as in the next row, nothing is selected and the caret stays.
        QTest::newRow("no < before: from the caret to the next >") << "ab|c> d" << "c>" << "ab|c> d";
        QTest::newRow("no > after: nothing selected") << "<b x|y" << "" << "<b x|y";
        QTest::newRow("empty text") << "|" << "" << "|";
    }
    void selectTag()
    {
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QFETCH(QString, after);
        setWithCaret(*editor, text);
        action("mSelTag")->trigger();
        QCOMPARE(editor->selText(), selected);
        QCOMPARE(EditorText::withCaret(*editor), after);
        // Selecting a tag moves only the selection, so it leaves no undo step.
        QVERIFY(!editor->isUndoAvailable());
    }

    // The list holds one attribute per line, joined with "\n" even where the tag spans "\r\n"
    // lines. Each value keeps its own quotes, and the "/" closing an empty element counts as an
    // entry.
    void attributeList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("list");
        QTest::newRow("one attribute") << "<a href=\"x\">|" << "href=\"x\"";
        QTest::newRow("slash of an empty element") << "<br />|" << "/";
        QTest::newRow("no attributes") << "<p>|" << "";
        QTest::newRow("in order, quotes kept, over lines")
            << "<img src='it\"s.gif'\r\n  alt=\"Żółw\" |/>" << "src='it\"s.gif'\nalt=\"Żółw\"\n/";
        QTest::newRow("no tag near the caret") << "ab|c" << "";
    }
    void attributeList()
    {
        QFETCH(QString, text);
        QFETCH(QString, list);
        setWithCaret(*editor, text);
        QString shown;
        QString caption;
        bool readOnly = false;
        // Set up before the trigger because the dialog runs modally inside it; the handler reads
        // the dialog and then closes it with btnCancel.
        answer<TfTagAttrib>([&](TfTagAttrib &d) {
            shown = d.cList->toPlainText();
            caption = d.windowTitle();
            readOnly = d.cList->isReadOnly();
        }, "btnCancel");
        action("mTagAttrib")->trigger();
        QCOMPARE(caption, QStringLiteral("Parametry tag-u"));
        QCOMPARE(shown, list);
        QVERIFY(readOnly);
        // The list is only shown: the text, less its caret mark, is unchanged and no undo step was
        // made.
        QCOMPARE(editor->text(), text.remove(u'|'));
        QVERIFY(!editor->isUndoAvailable());
    }

    void attributeListLeavesTheTagSelected()
    {
        setWithCaret(*editor, QStringLiteral("x <a href=\"x\">|y"));
        // btnCancel carries the caption "Zamknij" in this dialog, and closing with it still leaves
        // the whole tag selected.
        answer<TfTagAttrib>([](TfTagAttrib &d) { QCOMPARE(d.btnCancel->text(), QStringLiteral("Zamknij")); },
                            "btnCancel");
        action("mTagAttrib")->trigger();
        QCOMPARE(editor->selText(), QStringLiteral("<a href=\"x\">"));
    }

    void bodyEditorShowsTheTagAndWritesItBack()
    {
        // An uppercase BODY with a BGCOLOR row and one attribute the dialog has no row for, which
        // ends up in the free-text box.
        setWithCaret(*editor, QStringLiteral("<html>\r\n|<BODY BGCOLOR=\"#FFFFFF\" onload=\"init()\">\r\n</html>"));
        bool onlyBgColorOn = false;
        bool othersDisabled = false;
        QString value, other, caption, selectedMeanwhile;
        ColorFunctions::Color swatch = 1;
        answer<TfEdtBody>([&](TfEdtBody &d) {
            caption = d.windowTitle();
            onlyBgColorOn = d.cbgcolorchk->isChecked() && !d.cBackchk->isChecked() && !d.cTextchk->isChecked()
                            && !d.cLinkchk->isChecked() && !d.cvlinkchk->isChecked() && !d.calinkchk->isChecked();
            othersDisabled = !d.cTextVal->isEnabled() && !d.cText->isEnabled() && !d.cBackBtn->isEnabled()
                             && d.cBgColorVal->isEnabled() && d.cBgColor->isEnabled();
            value = d.cBgColorVal->text();
            swatch = d.swatch(BodyTag::BgColor);
            other = d.cOtherParam->toPlainText();
            // Read while the dialog is open: the whole tag is already selected, so OK replaces
            // exactly that text.
            selectedMeanwhile = editor->selText();
        });
        action("mEdtBody")->trigger();
        QCOMPARE(caption, QStringLiteral("Edytor <BODY>"));
        QVERIFY(onlyBgColorOn);
        QVERIFY(othersDisabled);
        QCOMPARE(value, QStringLiteral("#ffffff"));
        QCOMPARE(swatch, ColorFunctions::rgb(255, 255, 255));
        QCOMPARE(other, QStringLiteral("onload=\"init()\""));
        QCOMPARE(selectedMeanwhile, QStringLiteral("<BODY BGCOLOR=\"#FFFFFF\" onload=\"init()\">"));
        // OK rewrites the tag with its name and attribute names lowercased, the value as the
        // dialog showed it, and the other attributes after the rows.
        QCOMPARE(editor->text(), QStringLiteral("<html>\r\n<body bgcolor=\"#ffffff\" onload=\"init()\">\r\n</html>"));
        // A single undo brings the original tag back, so the rewrite is one step.
        editor->undo();
        QCOMPARE(editor->text(), QStringLiteral("<html>\r\n<BODY BGCOLOR=\"#FFFFFF\" onload=\"init()\">\r\n</html>"));
    }

    void bodyEditorColourNameAndPickers()
    {
        setWithCaret(*editor, QStringLiteral("|<body bgcolor=red>"));
        QString nameShown;
        ColorFunctions::Color redSwatch = 0;
        QColor pickerPreset;
        answer<TfEdtBody>([&](TfEdtBody &d) {
            nameShown = d.cBgColorVal->text();
            redSwatch = d.swatch(BodyTag::BgColor);
            // The Text row turned on and picked; a cancelled pick changes nothing.
            d.cTextchk->setChecked(true);
            // Each answer is queued just before the click that opens a picker, so that picker
            // takes it; the Text row gets 0080FF this way.
            answerColor(QColor(0, 128, 255));
            QTest::mouseClick(d.cText, Qt::LeftButton);
            answerColor(std::nullopt);
            d.colorClick(BodyTag::Text);
            // The picker opens on the swatch's colour.
            answerColor(QColor(0, 128, 255), &pickerPreset);
            d.colorClick(BodyTag::BgColor);
            // The picture chooser fills the background row.
            d.cBackchk->setChecked(true);
            // Queues the path the picture chooser hands back when cBackBtn is clicked.
            prompts->fileAnswers.push_back({QStringLiteral("/obrazy/Tło.JPG"), 1});
            QTest::mouseClick(d.cBackBtn, Qt::LeftButton);
        });
        action("mEdtBody")->trigger();
        // A colour name is shown as its code, so "red" appears as "#FF0000" and presets the picker
        // to red.
        QCOMPARE(nameShown, QStringLiteral("#FF0000"));
        QCOMPARE(redSwatch, ColorFunctions::rgb(255, 0, 0));
        QCOMPARE(pickerPreset, QColor(255, 0, 0));
        // Attributes come out in the dialog's row order (background, bgcolor, text), with both
        // picked colours as uppercase codes.
        QCOMPARE(editor->text(), QStringLiteral("<body background=\"/obrazy/Tło.JPG\" bgcolor=\"#0080FF\" text=\"#0080FF\">"));
    }

    void bodyEditorTurnedOffRowIsDropped()
    {
        setWithCaret(*editor, QStringLiteral("<body text='#000000' bgcolor='#c0c0c0' link=blue>|"));
        answer<TfEdtBody>([](TfEdtBody &d) {
            d.cLinkchk->setChecked(false);
            QVERIFY(!d.cLinkVal->isEnabled());
            d.cOtherParam->setPlainText(QStringLiteral("id=x\n"));
        });
        action("mEdtBody")->trigger();
        // Values come back double-quoted in row order, with bgcolor before text though the source
        // had text first. The turned-off link row is gone, and the free text's line break became
        // the space before ">".
        QCOMPARE(editor->text(), QStringLiteral("<body bgcolor=\"#c0c0c0\" text=\"#000000\" id=x >"));
    }

    void bodyEditorCancelAndBadColourChangeNothing()
    {
        const QString text = QStringLiteral("<p>|x</p><body bgcolor=\"#fff\" text=red>");
        setWithCaret(*editor, text);
        answer<TfEdtBody>([](TfEdtBody &) {}); // no dialog is expected
        action("mEdtBody")->trigger();
        // The three-digit code is refused as a colour, so an error prompt comes instead of the
        // dialog. The body tag after the caret is still found and selected.
        QCOMPARE(prompts->errors, QStringList{QStringLiteral("Błędny kolor w atrybucie bgcolor: #fff")});
        QCOMPARE(editor->text(), QString(text).remove(u'|'));
        QCOMPARE(editor->selText(), QStringLiteral("<body bgcolor=\"#fff\" text=red>"));
        QCoreApplication::processEvents(); // the answer no dialog took runs now, finding none

        setWithCaret(*editor, QStringLiteral("<body text=red>|"));
        // Cancel writes nothing even after a row was turned off; the tag stays selected and no
        // undo step exists.
        answer<TfEdtBody>([](TfEdtBody &d) { d.cTextchk->setChecked(false); }, "btnCancel");
        action("mEdtBody")->trigger();
        QCOMPARE(editor->text(), QStringLiteral("<body text=red>"));
        QCOMPARE(editor->selText(), QStringLiteral("<body text=red>"));
        QVERIFY(!editor->isUndoAvailable());
    }

    // Where the selected tag is not the one the dialog read, OK puts the new
    // tag where the caret was and removes nothing.
    void bodyEditorWithoutAReadableTagInserts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no <body at all") << "<p>x|y</p>" << "<p>x<body link=\"#0000FF\">|y</p>";
        QTest::newRow("<body without >") << "a|b <body" << "a<body link=\"#0000FF\">|b <body";
        // A tab after "body" is not read as the tag, so the new tag goes in at the caret and the
        // old one stays.
        QTest::newRow("tab after the name") << "<body\tbgcolor=red>\r\n|x"
                                            << "<body\tbgcolor=red>\r\n<body link=\"#0000FF\">|x";
    }
    void bodyEditorWithoutAReadableTagInserts()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        setWithCaret(*editor, text);
        bool allOff = false;
        answer<TfEdtBody>([&](TfEdtBody &d) {
            // With no tag read, the dialog opens with these rows off and no other attributes.
            allOff = !d.cBackchk->isChecked() && !d.cbgcolorchk->isChecked() && !d.cTextchk->isChecked()
                     && !d.cLinkchk->isChecked() && d.cOtherParam->toPlainText().isEmpty();
            d.cLinkchk->setChecked(true);
            d.cLinkVal->setText(QStringLiteral("#0000FF"));
        });
        action("mEdtBody")->trigger();
        QVERIFY(allOff);
        // The caret ends just after the inserted tag.
        QCOMPARE(EditorText::withCaret(*editor), expected);
    }

    void colourGoesInAsCodeAndTheDialogRemembersIt()
    {
        // The selected "stary" is what the colour code replaces.
        EditorText::set(*editor, QStringLiteral("color: "), QStringLiteral("stary"), QStringLiteral(";"));
        answerColor(QColor(255, 0, 0));
        action("mInsColor")->trigger();
        // The chosen colour goes in as an uppercase "#RRGGBB" code in place of the selection, with
        // the caret after it.
        QCOMPARE(EditorText::withCaret(*editor), QStringLiteral("color: #FF0000|;"));

        QColor preset;
        // The second dialog opens on the colour chosen last and is cancelled, which leaves the
        // text as it was.
        answerColor(std::nullopt, &preset);
        action("mInsColor")->trigger();
        QCOMPARE(preset, QColor(255, 0, 0));
        QCOMPARE(EditorText::withCaret(*editor), QStringLiteral("color: #FF0000|;"));
    }

private:
    QAction *action(const QString &name) const
    {
        // Looked up by object name among the window's descendants; a missing name stops the whole
        // run with qFatal rather than handing a null action to the test.
        auto *a = window->findChild<QAction *>(name);
        if (!a)
            qFatal("no item %s", qPrintable(name));
        return a;
    }

    std::unique_ptr<TestHome> home;
    std::unique_ptr<FakePrompts> prompts;
    std::unique_ptr<ProgramContext> context;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<TextDocument> textDocument;
    Editor *editor = nullptr;
    // Menus built by createHtmlItems; the tests read mToolHTML and mInsert from it.
    HtmlItems items;
};

QTEST_MAIN(TagAndColorTest)
#include "TagAndColorTest.moc"

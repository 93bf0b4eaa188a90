// The colour editor: what it shows, how its buttons change the shared
// highlighters at once, and what "Zapisz" and "Nie zapisuj" do with the
// scheme files.
#include "FakePrompts.h"
#include "TestHome.h"

#include "platform/editor/Editor.h"
#include "highlight/Highlighter.h"
#include "highlight/ScintillaLexer.h"
#include "program/AppPaths.h"
#include "program/HighlighterSet.h"
#include "shell/TfColEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Sci = QsciScintillaBase;

// QScintilla hands Scintilla the font weight of Qt, negated.
constexpr long kBold = -long(QFont::Bold);
// Normal weight, expected once bold has been toggled off again.
constexpr long kNormal = -long(QFont::Normal);

// Item texts in display order, ready to compare with a list built from the highlighters.
QStringList itemsOf(const QComboBox &box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

QStringList itemsOf(const QListWidget &list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i)
        items << list.item(i)->text();
    return items;
}

// Storage names in attribute index order, which is the order the attribute list must show.
QStringList storageNames(const Highlighter &highlighter)
{
    QStringList names;
    for (int i = 0; i < highlighter.attributeCount(); ++i)
        names << highlighter.attribute(i).storageName;
    return names;
}

// Runs the menu command; `act` works the dialog once it is open.
void runColourEditor(const HighlighterSet &set, const std::function<void(TfColEdit &)> &act)
{
    bool acted = false;
    // A zero timeout fires only once TfColEdit::run is spinning its modal loop, so the active
    // modal widget is then the dialog.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfColEdit *>(QApplication::activeModalWidget());
        // A failed QVERIFY returns from this lambda only; acted then stays false and the check
        // after run fails too.
        QVERIFY(dialog);
        acted = true;
        act(*dialog);
    });
    // Returns only when act has closed the dialog, with a button or otherwise.
    TfColEdit::run(set, nullptr);
    // Catches the case where the dialog never became modal and act never ran.
    QVERIFY(acted);
}

} // namespace

class TfColEditTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        home = std::make_unique<TestHome>();
        prompts = std::make_unique<FakePrompts>();
        // The set loads the schemes from the program folder; general and cpp point into it and are
        // valid only until cleanup resets it.
        set = std::make_unique<HighlighterSet>(AppPaths::programDir());
        general = set->component(QStringLiteral("hlGen"));
        cpp = set->component(QStringLiteral("hlCPP"));
    }
    void cleanup()
    {
        // The set goes first, before the prompts and the test home it may still use.
        set.reset();
        QVERIFY2(prompts->unexpected.isEmpty(), qPrintable(prompts->unexpected.join(u'\n')));
        prompts.reset();
        home.reset();
    }

    void opensOnTheFirstLanguageAndItsFirstAttribute()
    {
        Highlighter *first = set->list().front().highlighter;
        // Italic and strike-out are set on the first attribute beforehand, so the buttons must
        // show exactly those two and not defaults.
        first->setStyle(0, StyleItalic | StyleStrikeOut);
        TfColEdit dialog(set->list());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Kolorowanie składni"));
        QCOMPARE(dialog.size(), QSize(599, 384));
        // Equal minimum and maximum sizes mean the dialog cannot be resized.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());

        QStringList languages;
        for (const HighlighterEntry &entry : set->list())
            languages << entry.languageName;
        QCOMPARE(itemsOf(*dialog.cLangs), languages);
        QCOMPARE(dialog.cLangs->currentIndex(), 0);
        QCOMPARE(itemsOf(*dialog.cAttributes), storageNames(*first));
        QCOMPARE(dialog.cAttributes->currentRow(), 0);
        QCOMPARE(dialog.selectedHighlighter(), first);

        QCOMPARE(dialog.cPreview->text(), first->sampleSource());
        auto *lexer = qobject_cast<ScintillaLexer *>(dialog.cPreview->lexer());
        QVERIFY(lexer);
        // The preview's lexer must read from the very highlighter object, checked by address, not
        // from a copy.
        QCOMPARE(&lexer->source(), static_cast<const TokenSource *>(first));
        QCOMPARE(lexer->font(Sci::STYLE_DEFAULT).family(), QStringLiteral("Courier New"));
        QCOMPARE(lexer->font(Sci::STYLE_DEFAULT).pointSize(), 10);
        // Every preview margin is zero wide, so only the sample text shows.
        for (int margin = 0; margin < dialog.cPreview->margins(); ++margin)
            QCOMPARE(dialog.cPreview->marginWidth(margin), 0);

        QVERIFY(!dialog.btnBold->isChecked());
        QVERIFY(dialog.btnItalic->isChecked());
        QVERIFY(!dialog.btnUnder->isChecked());
        QVERIFY(dialog.btnStrike->isChecked());
        for (QToolButton *button : {dialog.btnBold, dialog.btnItalic, dialog.btnUnder, dialog.btnStrike}) {
            QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
            QVERIFY(button->isCheckable());
        }

        QCOMPARE(dialog.lNote->text(), QStringLiteral("Niezapisanie zmian nie powoduje powrotu do poprzednich "
                                                      "ustawień. By cofnąć zmiany zrestartuj program."));
        QVERIFY(dialog.lNote->font().bold());
        QVERIFY(dialog.lNote->wordWrap());
        QCOMPARE(dialog.btnOK->text(), QStringLiteral("Zapisz"));
        QCOMPARE(dialog.btnCancel->text(), QStringLiteral("Nie zapisuj"));
    }

    void choosingALanguageAndAnAttributeShowsItsLook()
    {
        // Comment and Number get opposite settings, so switching rows must change every button and
        // both colours, proving each row is read afresh.
        const int comment = general->attributeIndex(u"Comment");
        const int number = general->attributeIndex(u"Number");
        general->setStyle(comment, StyleBold | StyleUnderline);
        general->setForeground(comment, rgbColour(1, 2, 3));
        general->setBackground(comment, systemColour(5));
        general->setStyle(number, 0);
        general->setForeground(number, kNoColour);
        general->setBackground(number, rgbColour(9, 9, 9));

        TfColEdit dialog(set->list());
        dialog.cLangs->setCurrentText(QStringLiteral("General"));
        QCOMPARE(dialog.selectedHighlighter(), general);
        QCOMPARE(itemsOf(*dialog.cAttributes), storageNames(*general));
        QCOMPARE(dialog.cPreview->text(), general->sampleSource());
        QCOMPARE(&static_cast<ScintillaLexer *>(dialog.cPreview->lexer())->source(),
                 static_cast<const TokenSource *>(general));

        dialog.cAttributes->setCurrentRow(comment);
        QVERIFY(dialog.btnBold->isChecked());
        QVERIFY(!dialog.btnItalic->isChecked());
        QVERIFY(dialog.btnUnder->isChecked());
        QVERIFY(!dialog.btnStrike->isChecked());
        QCOMPARE(dialog.btnForground->colour(), rgbColour(1, 2, 3));
        QCOMPARE(dialog.btnBackground->colour(), systemColour(5));

        dialog.cAttributes->setCurrentRow(number);
        QVERIFY(!dialog.btnBold->isChecked());
        QVERIFY(!dialog.btnUnder->isChecked());
        QCOMPARE(dialog.btnForground->colour(), kNoColour);
        QCOMPARE(dialog.btnBackground->colour(), rgbColour(9, 9, 9));
    }

    void styleButtonsChangeTheSharedHighlighterAtOnce()
    {
        // An open document showing C++ with its own lexer on the shared highlighter.
        Editor document;
        document.resize(400, 200);
        // A separate editor whose lexer reads the same cpp highlighter, standing for an open
        // document.
        auto *documentLexer = new ScintillaLexer(*cpp, &document);
        document.setLexer(documentLexer);
        document.setText(QStringLiteral("// note\r\nint x;\r\n"));

        TfColEdit dialog(set->list());
        const int comment = cpp->attributeIndex(u"Comment");
        dialog.cAttributes->setCurrentRow(comment);
        // The style is cleared after the row is chosen, and cAttributesClick reads it again, so
        // all four buttons start unchecked.
        cpp->setStyle(comment, 0);
        dialog.cAttributesClick();
        // The Scintilla style number the Comment attribute maps to, used to ask both editors about
        // it.
        const unsigned long style = static_cast<unsigned long>(ScintillaLexer::styleOfAttribute(comment));

        const struct {
            QToolButton *button;
            int bit;
        } buttons[] = {{dialog.btnBold, StyleBold},
                       {dialog.btnItalic, StyleItalic},
                       {dialog.btnUnder, StyleUnderline},
                       {dialog.btnStrike, StyleStrikeOut}};
        int expected = 0;
        // Each click adds one bit: after Bold, Italic, Underline and StrikeOut the style holds all
        // four, checked after every step.
        for (const auto &b : buttons) {
            b.button->click();
            expected |= b.bit;
            QCOMPARE(cpp->attribute(comment).style, expected);
        }
        // The open document's editor shows bold without reloading, so the buttons change the
        // shared highlighter at once.
        QCOMPARE(document.SendScintilla(Sci::SCI_STYLEGETWEIGHT, style), kBold);
        QCOMPARE(document.SendScintilla(Sci::SCI_STYLEGETITALIC, style), 1L);
        QCOMPARE(document.SendScintilla(Sci::SCI_STYLEGETUNDERLINE, style), 1L);
        QCOMPARE(dialog.cPreview->SendScintilla(Sci::SCI_STYLEGETWEIGHT, style), kBold);

        // Clicking bold again clears only that bit; the other three stay set.
        dialog.btnBold->click();
        QCOMPARE(cpp->attribute(comment).style, StyleItalic | StyleUnderline | StyleStrikeOut);
        QCOMPARE(document.SendScintilla(Sci::SCI_STYLEGETWEIGHT, style), kNormal);
        QCOMPARE(dialog.cPreview->SendScintilla(Sci::SCI_STYLEGETWEIGHT, style), kNormal);
        // The other attributes are left alone.
        const int number = cpp->attributeIndex(u"Number");
        // A set built from another folder under the test home gives the Number attribute untouched
        // by this test, showing the clicks changed Comment alone.
        HighlighterSet fresh(home->path(QStringLiteral("elsewhere/")));
        QCOMPARE(cpp->attribute(number), fresh.component(QStringLiteral("hlCPP"))->attribute(number));
    }

    void colourButtonsAskForAColour()
    {
        TfColEdit dialog(set->list());
        const int comment = cpp->attributeIndex(u"Comment");
        cpp->setForeground(comment, rgbColour(0, 128, 0));
        cpp->setBackground(comment, kNoColour);
        dialog.cAttributes->setCurrentRow(comment);

        QList<QColor> asked;
        std::optional<QColor> answer = QColor(10, 20, 30);
        // The colour dialog is replaced by a lambda that records the colour offered and returns
        // the prepared answer.
        dialog.dlgColor = [&](const QColor &initial) {
            asked << initial;
            return answer;
        };

        dialog.btnForground->click();
        // The colour offered is the attribute's current foreground.
        QCOMPARE(asked.value(0), QColor(0, 128, 0));
        QCOMPARE(cpp->attribute(comment).foreground, rgbColour(10, 20, 30));
        QCOMPARE(dialog.btnForground->colour(), rgbColour(10, 20, 30));
        QCOMPARE(dialog.cPreview->lexer()->color(ScintillaLexer::styleOfAttribute(comment)), QColor(10, 20, 30));

        answer = QColor(200, 100, 0);
        dialog.btnBackground->click();
        // With no background set, the colour offered is an invalid QColor.
        QVERIFY(!asked.value(1).isValid()); // no colour yet
        QCOMPARE(cpp->attribute(comment).background, rgbColour(200, 100, 0));
        QCOMPARE(dialog.btnBackground->colour(), rgbColour(200, 100, 0));
        QCOMPARE(cpp->attribute(comment).foreground, rgbColour(10, 20, 30));

        answer = std::nullopt; // the user cancels
        dialog.btnForground->click();
        // Each click asks once, the cancelled one too; a nullopt answer leaves the colour and the
        // button as they were.
        QCOMPARE(asked.size(), 3);
        QCOMPARE(asked.value(2), QColor(10, 20, 30));
        QCOMPARE(cpp->attribute(comment).foreground, rgbColour(10, 20, 30));
        QCOMPARE(dialog.btnForground->colour(), rgbColour(10, 20, 30));
    }

    void notSavingKeepsTheChangeUntilRestart()
    {
        const int comment = cpp->attributeIndex(u"Comment");
        const int styleBefore = cpp->attribute(comment).style;
        QVERIFY(!(styleBefore & StyleBold));
        runColourEditor(*set, [&](TfColEdit &dialog) {
            dialog.cAttributes->setCurrentRow(comment);
            dialog.btnBold->click();
            dialog.btnCancel->click();
        });
        // After "Nie zapisuj" the change stays in memory for the rest of the run.
        QCOMPARE(cpp->attribute(comment).style, styleBefore | StyleBold);
        // No scheme file is written to the test home.
        QCOMPARE(QDir(home->path(QString())).entryList(QDir::Files), QStringList());

        // A set loaded again from the program folder reads the files and so has the old style.
        const HighlighterSet restarted(AppPaths::programDir());
        QCOMPARE(restarted.component(QStringLiteral("hlCPP"))->attribute(comment).style, styleBefore);
    }

    void savingWritesEverySchemeFile()
    {
        const int comment = cpp->attributeIndex(u"Comment");
        const int styleBefore = cpp->attribute(comment).style;
        runColourEditor(*set, [&](TfColEdit &dialog) {
            dialog.cAttributes->setCurrentRow(comment);
            dialog.btnBold->click();
            dialog.btnOK->click();
        });
        QStringList files;
        // One file per highlighter, named syntax plus its component name plus .ini, e.g.
        // syntaxhlCPP.ini for hlCPP; both lists are sorted because the directory listing's order
        // is not the set's.
        for (const HighlighterEntry &entry : set->list())
            files << QStringLiteral("syntax") + entry.highlighter->componentName() + QStringLiteral(".ini");
        files.sort();
        QStringList written = QDir(home->path(QString())).entryList(QDir::Files);
        written.sort();
        QCOMPARE(written, files);

        // Loading again reads the saved files, so bold is kept.
        const HighlighterSet restarted(AppPaths::programDir());
        QCOMPARE(restarted.component(QStringLiteral("hlCPP"))->attribute(comment).style, styleBefore | StyleBold);
    }

    void aFailedSaveShowsTheStandardError()
    {
        // A set rooted at a folder that does not exist, so writing its scheme files fails.
        const HighlighterSet homeless(home->path(QStringLiteral("missing/")));
        runColourEditor(homeless, [](TfColEdit &dialog) { dialog.btnOK->click(); });
        // Exactly one standard error is shown for the failed save.
        QCOMPARE(prompts->standardErrors.size(), 1);
        QVERIFY2(prompts->standardErrors.front().startsWith(QStringLiteral("Nie można zapisać pliku \"")),
                 qPrintable(prompts->standardErrors.front()));
    }

private:
    std::unique_ptr<TestHome> home;
    std::unique_ptr<FakePrompts> prompts;
    std::unique_ptr<HighlighterSet> set;
    // Set in init from the current set; not owned here.
    Highlighter *general = nullptr;
    Highlighter *cpp = nullptr;
};

QTEST_MAIN(TfColEditTest)
#include "TfColEditTest.moc"

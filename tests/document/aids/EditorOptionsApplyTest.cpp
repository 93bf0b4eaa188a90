// The option set on a real editor: what Scintilla shows after applying it,
// the way back, and the behaviours the option set keeps in force.
#include "document/EditorOptions.h"
#include "document/EditorOptionsApply.h"
#include "document/EditorOptionsKeys.h"
#include "platform/editor/Editor.h"
#include "highlight/ColourMapping.h"

#include <Qsci/qscicommandset.h>
#include <Qsci/qscilexercpp.h>

#include <QLineEdit>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

using Sci = QsciScintillaBase;
using Options = EditorOptions;

namespace {

// The gutter: a strip for bookmark glyphs, then the digits.
constexpr int kBookmarkStrip = 0;
// Margin 1 holds the line numbers and margin 0 the bookmark glyphs; margin 2 is expected to keep
// zero width.
constexpr int kGutter = 1;

// The buffer is zero-filled so the name ends with a zero whatever length the control writes, and
// QByteArray takes it up to that first zero.
QByteArray styleFont(const Editor &editor, int style)
{
    char name[128] = {};
    editor.SendScintilla(Sci::SCI_STYLEGETFONT, style, name);
    return QByteArray(name);
}

// Sends a message with integer arguments and returns the control's reply, which keeps the
// comparisons short.
long send(const Editor &editor, unsigned message, unsigned long w = 0, long l = 0)
{
    return editor.SendScintilla(message, w, l);
}

// Reads the primary key that the editor's command set holds for a command, so a test sees what
// applyEditorOptions bound.
int keyOf(const Editor &editor, QsciCommand::Command command)
{
    return editor.standardCommands()->find(command)->key();
}

// Every member away from its default.
Options changedOptions()
{
    Options o;
    o.Options = Options::eoShowSpecialChars | Options::eoTabsToSpaces | Options::eoTabIndent
                | Options::eoSmartTabDelete | Options::eoScrollPastEol | Options::eoScrollPastEof;
    o.BookMarkOptions = Options::bmGlyphsVisible;
    o.Color = rgbColour(0x10, 0x20, 0x30);
    o.Font = {QStringLiteral("DejaVu Sans Mono"), 13, StyleBold, rgbColour(0xF0, 0xE0, 0xD0)};
    o.ExtraLineSpacing = 5;
    o.Gutter = {true, 5, true, {QStringLiteral("DejaVu Sans"), 7, StyleItalic, rgbColour(1, 2, 3)},
                rgbColour(4, 5, 6)};
    o.RightEdge = 100;
    o.RightEdgeColor = rgbColour(0xFF, 0, 0);
    o.WantTabs = false;
    o.InsertCaret = Options::CaretShape::Block;
    o.OverwriteCaret = Options::CaretShape::HorizontalLine;
    o.HideSelection = true;
    o.MaxScrollWidth = 300;
    o.MaxUndo = 50;
    o.SelectedColor = {rgbColour(0, 0, 0), rgbColour(0xFF, 0xFF, 0)};
    o.TabWidth = 3;
    // Keystrokes hold every command with a primary and an alternate key; a zero key leaves that
    // binding empty.
    for (Options::Keystroke &k : o.Keystrokes) {
        // Undo and Redo swap their keys; Cancel loses its key.
        if (k.command == u"Undo")
            k = {k.command, (Qt::CTRL | Qt::Key_Y).toCombined(), 0};
        else if (k.command == u"Redo")
            k = {k.command, (Qt::CTRL | Qt::Key_Z).toCombined(),
                 (Qt::ALT | Qt::Key_Backspace).toCombined()};
        else if (k.command == u"Cancel")
            k.key = 0;
    }
    return o;
}

} // namespace

class EditorOptionsApplyTest : public QObject {
    Q_OBJECT

private slots:
    // EditorCommands::all() must list exactly the control's commands, each with the control's
    // stock primary and alternate keys.
    void commandTableIsTheEditorsOwn()
    {
        // The designed bindings are those the editor control comes with.
        Editor editor;
        QList<QsciCommand *> commands = editor.standardCommands()->commands();
        QCOMPARE(commands.size(), EditorCommands::all().size());
        for (const QsciCommand *c : commands) {
            const auto it = std::find_if(EditorCommands::all().cbegin(), EditorCommands::all().cend(),
                                         [&](const EditorCommand &e) { return e.id == c->command(); });
            QVERIFY2(it != EditorCommands::all().cend(), qPrintable(c->description()));
            QCOMPARE(it->key, c->key());
            QCOMPARE(it->alternateKey, c->alternateKey());
        }
    }

    void keyNamesAreTheFrameworksPortableNames()
    {
        // The list covers named keys, function keys, punctuation, a letter, a combination of all
        // four modifiers and a keypad key, then every binding in the command table; 0 means no key
        // and is skipped.
        QList<int> keys{Qt::Key_Space, Qt::Key_Escape, Qt::Key_Tab, Qt::Key_Backtab,
                        Qt::Key_Backspace, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Insert,
                        Qt::Key_Delete, Qt::Key_Pause, Qt::Key_Print, Qt::Key_SysReq, Qt::Key_Clear,
                        Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Up, Qt::Key_Right,
                        Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_CapsLock,
                        Qt::Key_NumLock, Qt::Key_ScrollLock, Qt::Key_Menu, Qt::Key_Help,
                        Qt::Key_F1, Qt::Key_F35, Qt::Key_Plus, Qt::Key_Comma, Qt::Key_A, 0x104,
                        (Qt::META | Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_B).toCombined(),
                        (Qt::KeypadModifier | Qt::Key_5).toCombined()};
        for (const EditorCommand &c : EditorCommands::all())
            keys << c.key << c.alternateKey;
        for (int key : keys) {
            if (key == 0)
                continue;
            const QString portable = QKeySequence(key).toString(QKeySequence::PortableText);
            // KeyText must give Qt's portable text for each key and parse that text back to the
            // same code.
            QCOMPARE(KeyText::toText(key), portable);
            QCOMPARE(KeyText::fromText(portable), std::optional<int>(key));
        }
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("which");
        // Row 2 applies the changed set first, so applying the defaults must reset every member,
        // not only those that differ from the control's stock state.
        QTest::newRow("defaults") << 0;
        QTest::newRow("every member changed") << 1;
        QTest::newRow("defaults after changes") << 2;
    }
    void roundTrip()
    {
        QFETCH(int, which);
        Editor editor;
        if (which == 2)
            applyEditorOptions(editor, changedOptions());
        const Options o = which == 1 ? changedOptions() : Options();
        applyEditorOptions(editor, o);
        // Reading the options back from the editor must give the very set that was applied.
        QCOMPARE(editorOptionsOf(editor), o);

        // What the control itself shows.
        QCOMPARE(styleFont(editor, Sci::STYLE_DEFAULT), o.Font.family.toUtf8());
        QCOMPARE(send(editor, Sci::SCI_STYLEGETSIZE, Sci::STYLE_DEFAULT), long(o.Font.size));
        // The control keeps the window framework's font weight, negated.
        QCOMPARE(send(editor, Sci::SCI_STYLEGETWEIGHT, Sci::STYLE_DEFAULT),
                 o.Font.style & StyleBold ? -long(QFont::Bold) : -long(QFont::Normal));
        QCOMPARE(styleFont(editor, Sci::STYLE_LINENUMBER), o.Gutter.font.family.toUtf8());
        QCOMPARE(send(editor, Sci::SCI_STYLEGETSIZE, Sci::STYLE_LINENUMBER), long(o.Gutter.font.size));
        QCOMPARE(send(editor, Sci::SCI_GETTABWIDTH), long(o.TabWidth));
        QCOMPARE(bool(send(editor, Sci::SCI_GETUSETABS)), !(o.Options & Options::eoTabsToSpaces));
        // The extra spacing may be split between ascent and descent; only their sum is fixed.
        QCOMPARE(send(editor, Sci::SCI_GETEXTRAASCENT) + send(editor, Sci::SCI_GETEXTRADESCENT),
                 long(o.ExtraLineSpacing));
        QCOMPARE(send(editor, Sci::SCI_GETEDGECOLUMN), long(o.RightEdge));
        QCOMPARE(send(editor, Sci::SCI_GETMARGINWIDTHN, kBookmarkStrip), 0L); // no bookmark yet
        QCOMPARE(send(editor, Sci::SCI_GETMARGINWIDTHN, 2), 0L);
        // The line-number gutter is visible in both the default and the changed set, so it has a
        // width in every row.
        QVERIFY(send(editor, Sci::SCI_GETMARGINWIDTHN, kGutter) > 0);
        QCOMPARE(send(editor, Sci::SCI_GETCARETSTYLE),
                 long(o.InsertCaret == Options::CaretShape::Block ? Sci::CARETSTYLE_BLOCK
                                                                  : Sci::CARETSTYLE_LINE));
        // Row 1 moved Undo to Ctrl+Y; rows 0 and 2 must have the stock Ctrl+Z back.
        QCOMPARE(keyOf(editor, QsciCommand::Undo), which == 1 ? (Qt::CTRL | Qt::Key_Y).toCombined()
                                                              : (Qt::CTRL | Qt::Key_Z).toCombined());
        if (which != 1) {
            // The colours of the palette when the option set names system colours.
            QCOMPARE(send(editor, Sci::SCI_STYLEGETBACK, 0),
                     long(fromQColor(editor.palette().color(QPalette::Base))));
            QCOMPARE(send(editor, Sci::SCI_STYLEGETBACK, Sci::STYLE_LINENUMBER),
                     long(fromQColor(editor.palette().color(QPalette::Button))));
        } else {
            // Without a lexer the text is drawn in style 0.
            QCOMPARE(send(editor, Sci::SCI_STYLEGETBACK, 0), long(o.Color));
            QCOMPARE(send(editor, Sci::SCI_STYLEGETFORE, 0), long(o.Font.colour));
            QCOMPARE(send(editor, Sci::SCI_STYLEGETBACK, Sci::STYLE_LINENUMBER), long(o.Gutter.colour));
            QCOMPARE(send(editor, Sci::SCI_GETEDGECOLOUR), long(o.RightEdgeColor));
        }
    }

    void designedEditor()
    {
        Editor editor;
        // setUpDocumentEditor adds a highlighted caret line in a fixed colour and word wrap. These
        // stay outside the option set, so reading it back still gives the defaults.
        setUpDocumentEditor(editor, Options());
        QVERIFY(send(editor, Sci::SCI_GETCARETLINEVISIBLE));
        QCOMPARE(send(editor, Sci::SCI_GETCARETLINEBACK), long(rgbColour(0xEF, 0xEF, 0xF8)));
        QCOMPARE(editor.wrapMode(), QsciScintilla::WrapWord);
        QCOMPARE(editorOptionsOf(editor), Options());
    }

    void movedKeysWork()
    {
        // Undo and Redo swapped their keys: each key reaches its new command.
        Editor editor;
        applyEditorOptions(editor, changedOptions());
        // The three typed letters form one undo step, so one Ctrl+Y, now bound to Undo, empties
        // the text, and Ctrl+Z, now Redo, brings all three back.
        QTest::keyClicks(&editor, QStringLiteral("abc"));
        QCOMPARE(editor.text(), QStringLiteral("abc"));
        QTest::keyClick(&editor, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(editor.text(), QString());
        QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(editor.text(), QStringLiteral("abc"));
    }

    void caretFollowsTheMode()
    {
        Editor editor;
        Options o;
        o.InsertCaret = Options::CaretShape::VerticalLine;
        o.OverwriteCaret = Options::CaretShape::Block;
        // The insert shape is a line and the overwrite shape a block. The caret style must follow
        // the mode both when code sets it and when the Insert key toggles it.
        applyEditorOptions(editor, o);
        QCOMPARE(send(editor, Sci::SCI_GETCARETSTYLE), long(Sci::CARETSTYLE_LINE));
        editor.setInsertMode(false);
        QCOMPARE(send(editor, Sci::SCI_GETCARETSTYLE), long(Sci::CARETSTYLE_BLOCK));
        QTest::keyClick(&editor, Qt::Key_Insert); // the editor's own toggle
        QVERIFY(editor.insertMode());
        QCOMPARE(send(editor, Sci::SCI_GETCARETSTYLE), long(Sci::CARETSTYLE_LINE));
    }

    void gutterWidensForLineNumbers()
    {
        Editor editor;
        Options o;
        o.Gutter.digits = 1;
        o.Gutter.lineNumbers = true;
        applyEditorOptions(editor, o);
        // Measured with empty text and one digit asked for.
        const long narrow = send(editor, Sci::SCI_GETMARGINWIDTHN, kGutter);
        QVERIFY(narrow > 0);
        // 12345 lines need five digits, more than the one asked for, so the gutter must grow with
        // the line count.
        editor.setText(QStringLiteral("x\r\n").repeated(12345));
        const long wide = send(editor, Sci::SCI_GETMARGINWIDTHN, kGutter);
        QVERIFY2(wide > narrow, qPrintable(QStringLiteral("%1 %2").arg(narrow).arg(wide)));
        QCOMPARE(send(editor, Sci::SCI_GETMARGINTYPEN, kGutter), long(Sci::SC_MARGIN_NUMBER));

        setLineNumbersShown(editor, false);
        QVERIFY(!lineNumbersShown(editor));
        // Without numbers the gutter goes back to its one-digit width instead of closing; hiding
        // the gutter then takes it to zero.
        QCOMPARE(send(editor, Sci::SCI_GETMARGINWIDTHN, kGutter), narrow);
        setGutterVisible(editor, false);
        QVERIFY(!gutterVisible(editor));
        QCOMPARE(send(editor, Sci::SCI_GETMARGINWIDTHN, kGutter), 0L);
        // The read-back reports both switches off but keeps the digit count.
        const Options now = editorOptionsOf(editor);
        QVERIFY(!now.Gutter.visible);
        QVERIFY(!now.Gutter.lineNumbers);
        QCOMPARE(now.Gutter.digits, 1);
    }

    void singleSettings()
    {
        Editor editor;
        applyEditorOptions(editor, Options());
        QVERIFY(!editorOption(editor, Options::eoShowSpecialChars));
        setEditorOption(editor, Options::eoShowSpecialChars, true);
        QCOMPARE(editor.whitespaceVisibility(), QsciScintilla::WsVisible);
        QVERIFY(editor.eolVisibility());
        QVERIFY(editorOption(editor, Options::eoShowSpecialChars));
        setEditorOption(editor, Options::eoDragDropEditing, false);
        QVERIFY(!editor.viewport()->acceptDrops());
        setEditorOption(editor, Options::eoAutoIndent, false);
        QVERIFY(!editor.autoIndent());
        // After these three changes only the special-characters flag is on, so the defaults held
        // no flag other than drag-and-drop editing and auto indent.
        QCOMPARE(editorOptionsOf(editor).Options, unsigned(Options::eoShowSpecialChars));

        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPointSize(15);
        font.setItalic(true);
        setEditorFont(editor, font);
        QCOMPARE(editorFont(editor).family(), QStringLiteral("DejaVu Serif"));
        // Italic becomes StyleItalic and size 15 is kept; a QFont carries no text colour, so that
        // stays the default's.
        QCOMPARE(editorOptionsOf(editor).Font,
                 (Options::FontSpec{QStringLiteral("DejaVu Serif"), 15, StyleItalic,
                                    Options().Font.colour}));
        QCOMPARE(styleFont(editor, Sci::STYLE_DEFAULT), QByteArray("DejaVu Serif"));
    }

    void lookFollowsTheLexer()
    {
        Editor editor;
        const Options o = changedOptions();
        applyEditorOptions(editor, o);
        auto *lexer = new QsciLexerCPP(&editor);
        // The lexer is set after the options, yet its styles still take the option set's font,
        // size, background and text colour, and the line-number style keeps the gutter font.
        editor.setLexer(lexer);
        QCOMPARE(lexer->font(QsciLexerCPP::Keyword).family(), o.Font.family);
        QCOMPARE(lexer->font(QsciLexerCPP::Keyword).pointSize(), o.Font.size);
        QCOMPARE(lexer->paper(QsciLexerCPP::Keyword), QColor(0x10, 0x20, 0x30));
        QCOMPARE(lexer->color(QsciLexerCPP::Keyword), QColor(0xF0, 0xE0, 0xD0));
        QCOMPARE(styleFont(editor, Sci::STYLE_LINENUMBER), o.Gutter.font.family.toUtf8());
        // Removing the lexer must restore the option set's look on the default style, not leave
        // the lexer's look behind.
        editor.setLexer(nullptr);
        QCOMPARE(styleFont(editor, Sci::STYLE_DEFAULT), o.Font.family.toUtf8());
        QCOMPARE(send(editor, Sci::SCI_STYLEGETBACK, Sci::STYLE_DEFAULT), long(o.Color));
    }

    void wantTabs()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *editor = new Editor(&window);
        auto *next = new QLineEdit(&window);
        layout->addWidget(editor);
        layout->addWidget(next);
        // The window is shown and exposed so that focus can move between the two widgets.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Options o;
        applyEditorOptions(*editor, o);
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(editor->text(), QStringLiteral("\t"));
        QVERIFY(editor->hasFocus());

        // With WantTabs off, Tab leaves the text unchanged and passes focus to the next widget in
        // the window.
        o.WantTabs = false;
        applyEditorOptions(*editor, o);
        QTest::keyClick(editor, Qt::Key_Tab);
        QCOMPARE(editor->text(), QStringLiteral("\t"));
        QVERIFY(next->hasFocus());
    }

    void hideSelectionWithoutFocus()
    {
        const QColor red(0xFF, 0, 0);
        // Counts pixels that exactly match the selection background in a grab of the viewport; any
        // count above zero means the selection is drawn.
        const auto redPixels = [&](Editor &editor) {
            const QImage image = editor.viewport()->grab().toImage();
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += image.pixelColor(x, y) == red;
            return count;
        };
        for (bool hide : {false, true}) {
            Editor editor;
            editor.resize(300, 100);
            Options o;
            o.HideSelection = hide;
            // Red is used only for the selection here, so red pixels can come only from it.
            o.SelectedColor = {rgbColour(0, 0, 0), rgbColour(0xFF, 0, 0)};
            applyEditorOptions(editor, o);
            editor.setText(QStringLiteral("selected text"));
            editor.selectAll();
            // Focus events are sent straight to the editor instead of moving real focus. Focus out
            // must hide the selection only when HideSelection is on, and focus in must bring it
            // back.
            QFocusEvent in(QEvent::FocusIn);
            QCoreApplication::sendEvent(&editor, &in);
            QVERIFY(redPixels(editor) > 0);
            QFocusEvent out(QEvent::FocusOut);
            QCoreApplication::sendEvent(&editor, &out);
            QCOMPARE(redPixels(editor) > 0, !hide);
            QCoreApplication::sendEvent(&editor, &in);
            QVERIFY(redPixels(editor) > 0);
        }
    }

    void undoDepthZeroKeepsNoHistory()
    {
        // Depth 0 must keep no undo history at all while depth 10 keeps some; the typed text is
        // the same either way.
        for (int depth : {0, 10}) {
            Editor editor;
            Options o;
            o.MaxUndo = depth;
            applyEditorOptions(editor, o);
            QTest::keyClicks(&editor, QStringLiteral("ab"));
            // Pending events are handled before the check, so it sees the history as it stands
            // after them.
            QCoreApplication::processEvents();
            QCOMPARE(editor.isUndoAvailable(), depth > 0);
            QCOMPARE(editor.text(), QStringLiteral("ab"));
        }
    }

    void bookmarks()
    {
        Editor editor;
        Options o;
        applyEditorOptions(editor, o);
        editor.setText(QStringLiteral("1\r\n2\r\n3\r\n4\r\n5"));
        editor.setCaretXY(QPoint(1, 2));
        QTest::keyClick(&editor, Qt::Key_NumberSign, Qt::ControlModifier | Qt::ShiftModifier); // Shift+3
        // Bookmark n uses marker kFirstBookmarkMarker + n, so bookmark 3 sets only that bit on the
        // line.
        QCOMPARE(send(editor, Sci::SCI_MARKERGET, 1), long(1 << (kFirstBookmarkMarker + 3)));
        // The glyph's strip beside the gutter shows while a bookmark is set.
        QVERIFY(send(editor, Sci::SCI_GETMARGINWIDTHN, kBookmarkStrip) > 0);
        QCOMPARE(send(editor, Sci::SCI_GETMARGINMASKN, kBookmarkStrip) & (1 << (kFirstBookmarkMarker + 3)),
                 long(1 << (kFirstBookmarkMarker + 3)));
        editor.setCaretXY(QPoint(1, 5));
        QTest::keyClick(&editor, Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(editor.caretY(), 2);
        // Setting it again on its own line removes it.
        QTest::keyClick(&editor, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(send(editor, Sci::SCI_MARKERGET, 1), 0L);
        QCOMPARE(send(editor, Sci::SCI_GETMARGINWIDTHN, kBookmarkStrip), 0L);
        // The bookmark keys never type anything into the text.
        QCOMPARE(editor.text(), QStringLiteral("1\r\n2\r\n3\r\n4\r\n5"));

        // Without glyphs the bookmark stays but its strip does not show.
        o.BookMarkOptions = Options::bmEnableKeys;
        applyEditorOptions(editor, o);
        // With keys enabled but no glyphs, the key still sets bookmark 1.
        QTest::keyClick(&editor, Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(send(editor, Sci::SCI_MARKERGET, 1), long(1 << (kFirstBookmarkMarker + 1)));
        QCOMPARE(send(editor, Sci::SCI_GETMARGINWIDTHN, kBookmarkStrip), 0L);
        // Toggled off again so the next step starts with no bookmark.
        QTest::keyClick(&editor, Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier);

        o.BookMarkOptions = 0;
        applyEditorOptions(editor, o);
        // With no bookmark option the keys set nothing.
        QTest::keyClick(&editor, Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(send(editor, Sci::SCI_MARKERGET, 1), 0L);
    }
};

QTEST_MAIN(EditorOptionsApplyTest)
#include "EditorOptionsApplyTest.moc"

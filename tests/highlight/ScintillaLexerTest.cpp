/*
 * Tests ScintillaLexer, which connects a TokenSource to a QScintilla editor: it turns each token's
 * attribute into a Scintilla style and keeps each line's end state as that line's Scintilla line
 * state. The helpers set up editors as the program does, with UTF-8 and CR LF breaks. They work
 * out the expected byte styles straight from the tokens, so the lexer's own mapping from UTF-16 to
 * UTF-8 is checked against a separate one. The slots check byte-exact styles, stored line states,
 * and how few lines are retokenized after an edit. They also check lazy styling of what is shown,
 * catch-up in idle time after far jumps, and how attribute changes reach every editor.
 */
#include "highlight/ColourMapping.h"
#include "highlight/CppHighlighter.h"
#include "highlight/GeneralHighlighter.h"
#include "highlight/MultiHighlighter.h"
#include "highlight/ScintillaLexer.h"
#include "platform/editor/Editor.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QRegularExpression>
#include <QtTest>

#include <memory>
#include <random>

namespace {

using Sci = QsciScintillaBase;

// An editor as the program sets it up: UTF-8, CR LF between lines.
std::unique_ptr<QsciScintilla> newEditor()
{
    // Each test gets its own editor, owned by the test and destroyed at its end, before the lexer
    // it points at.
    auto editor = std::make_unique<QsciScintilla>();
    editor->setUtf8(true);
    // EolWindows makes new line breaks CR LF, matching the split on "\r\n" and the two
    // STYLE_DEFAULT bytes per break in expectedStyles.
    editor->setEolMode(QsciScintilla::EolWindows);
    // A fixed size keeps the number of lines on screen small and steady, so that laziness limits
    // like "under 1000 lines" hold.
    editor->resize(600, 400);
    return editor;
}

void fill(QsciScintilla &editor, const QByteArray &utf8)
{
    // Undo collection is turned off while the text is replaced, so loading is not recorded as an
    // edit, then turned back on for the edits that follow.
    editor.SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0L);
    editor.SendScintilla(Sci::SCI_CLEARALL);
    // APPENDTEXT takes an explicit byte count, so stray bytes such as 0xff are copied as they are.
    editor.SendScintilla(Sci::SCI_APPENDTEXT, static_cast<uintptr_t>(utf8.size()), utf8.constData());
    editor.SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1L);
}

QByteArray textOf(const QsciScintilla &editor)
{
    // SCI_GETTEXT writes a terminating NUL into a buffer of length + 1, so one extra byte is
    // allocated and then chopped.
    const long length = editor.SendScintilla(Sci::SCI_GETLENGTH);
    QByteArray bytes(length + 1, '\0');
    editor.SendScintilla(Sci::SCI_GETTEXT, static_cast<unsigned long>(length + 1), bytes.data());
    bytes.chop(1);
    return bytes;
}

QByteArray stylesOf(const QsciScintilla &editor)
{
    // Reads one style per document byte, so the indices line up with textOf's bytes and with
    // expectedStyles.
    const long length = editor.SendScintilla(Sci::SCI_GETLENGTH);
    QByteArray styles(length, '\0');
    for (long i = 0; i < length; ++i)
        styles[static_cast<qsizetype>(i)] = static_cast<char>(editor.SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(i)));
    return styles;
}

// The style of every byte of a UTF-8 text with CR LF line breaks, worked
// out from the tokens without the lexer's own byte mapping.
QByteArray expectedStyles(const TokenSource &source, const QByteArray &utf8, std::vector<int> *endStates = nullptr)
{
    // The text is split on CR LF only, as newEditor's line ends are; a lone '\n' would stay inside
    // a line.
    const QStringList lines = QString::fromUtf8(utf8).split(QStringLiteral("\r\n"));
    QByteArray styles;
    // Starts at state 0 and feeds each line's end state into the next, as a full restyle from the
    // top would.
    int state = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const LineTokens tokens = source.tokenize(lines[i], state);
        state = tokens.endState;
        if (endStates)
            endStates->push_back(state);
        for (const Token &token : tokens.tokens) {
            // Token offsets count UTF-16 units, so the slice is encoded to count its bytes. For
            // example, "ż" is one unit and two bytes, and "😀" is two units and four bytes.
            const auto bytes = QStringView(lines[i]).sliced(token.start, token.length).toUtf8().size();
            styles.append(bytes, static_cast<char>(ScintillaLexer::styleOfAttribute(token.attribute)));
        }
        // Each CR LF between lines adds two bytes in STYLE_DEFAULT; the last line has no break
        // after it.
        if (i + 1 < lines.size())
            styles.append(2, static_cast<char>(Sci::STYLE_DEFAULT));
    }
    return styles;
}

// Where two style lists first differ, for the message.
QByteArray firstDifference(const QByteArray &actual, const QByteArray &expected, const QByteArray &text)
{
    // Runs to the longer list, so a length mismatch shows up at the first missing byte, reported
    // as -1.
    for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i) {
        if (i >= actual.size() || i >= expected.size() || actual[i] != expected[i]) {
            // lastIndexOf from i - 1 finds the previous '\n'. When there is none it returns -1, so
            // lineStart becomes 0, and the quoted line is cut at its '\r'.
            const qsizetype lineStart = text.lastIndexOf('\n', i - 1) + 1;
            return QByteArray("byte ") + QByteArray::number(i) + " in line \""
                + text.mid(lineStart, text.indexOf('\r', lineStart) - lineStart) + "\": "
                + QByteArray::number(i < actual.size() ? actual[i] : -1) + " instead of "
                + QByteArray::number(i < expected.size() ? expected[i] : -1);
        }
    }
    // An empty message means the lists match; it is only read when the comparison fails.
    return QByteArray();
}

// Builds the head, then a number of C++ lines ending in CR LF, then the tail. Each line holds a
// two-byte "ż", a string, a number and a line comment, so each line spans several token kinds and
// UTF-8 widths. With an empty head and 100000 lines the text has 100001 lines.
QByteArray bigDocument(const QByteArray &head, int lines, const QByteArray &tail = "end")
{
    QByteArray text = head;
    for (int i = 0; i < lines; ++i)
        text += "int value" + QByteArray::number(i) + " = \"ż\" + 42; // uwaga\r\n";
    text += tail;
    return text;
}

} // namespace

// Qt Test runs each private slot in turn; a slot with a _data twin runs once per row of its table.
class ScintillaLexerTest : public QObject {
    Q_OBJECT

private slots:
    void stylesMatchTokensByteForByte();
    void lineStatesAreKeptWithTheLines();
    void typingRetokenizesUntilStatesAgree_data();
    void typingRetokenizesUntilStatesAgree();
    void randomEditsLeaveTheStylesOfAFreshStyling();
    void stylingIsLazy();
    void farJumpsStyleTheLinesShownAtOnce_data();
    void farJumpsStyleTheLinesShownAtOnce();
    void farJumpsInLinesThatStandAloneStyleOnlyWhatIsShown();
    void readingTheTopStylesNothingMoreInIdleTime();
    void attachingToAFilledEditorStaysLazy();
    void colourChangeReachesEveryEditor();
    void strikeOutIsDrawnInTheAttributesColour();
    void multiHighlighterAttributesSkipTheReservedStyles();
    void changedTokensAreStyledAgainWhenShown();
    void styleNumbersSkipScintillasOwn();
    void systemColoursComeFromThePalette();
};

void ScintillaLexerTest::stylesMatchTokensByteForByte()
{
    CppHighlighter cpp;
    auto editor = newEditor();
    ScintillaLexer lexer(cpp);
    editor->setLexer(&lexer);
    // The text mixes two-, three- and four-byte characters with a block comment, a continued
    // directive and a raw string that run over line breaks, plus one invalid byte.
    const QByteArray text = "int zażółć = 1; // 😀 komentarz\r\n"
                            "\"napis ę\" /* a\r\n"
                            " 𝄞 b */ x = 'ł';\r\n"
                            "\r\n"
                            "#define Ż \\\r\n"
                            "  \"€\"\r\n"
                            "a\xff" "b\r\n"
                            "auto r = R\"(\r\n"
                            "surowy ą)\";";
    fill(*editor, text);
    // COLOURISE from 0 to -1 styles the whole document at once without painting, so every byte has
    // its final style.
    editor->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    const QByteArray actual = stylesOf(*editor);
    // The stray byte 0xff reads as U+FFFD, one character of one byte that
    // C++ takes for part of an identifier, as it takes 'x'.
    QByteArray decodable = text;
    decodable.replace("a\xff" "b", "axb");
    const QByteArray expected = expectedStyles(cpp, decodable);
    QVERIFY2(actual == expected, firstDifference(actual, expected, text).constData());
}

void ScintillaLexerTest::lineStatesAreKeptWithTheLines()
{
    CppHighlighter cpp;
    auto editor = newEditor();
    ScintillaLexer lexer(cpp);
    editor->setLexer(&lexer);
    const QByteArray text = "/* a\r\nb */\r\nR\"x(\r\n)x\"\r\n#if \\\r\n1";
    fill(*editor, text);
    editor->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    std::vector<int> states;
    // The end state of each line is collected from a fresh tokenization, to compare with what
    // Scintilla stores per line.
    expectedStyles(cpp, text, &states);
    for (size_t line = 0; line < states.size(); ++line)
        QCOMPARE(editor->SendScintilla(Sci::SCI_GETLINESTATE, static_cast<unsigned long>(line)), states[line]);
    QCOMPARE(editor->SendScintilla(Sci::SCI_GETLINESTATE, 0UL) & 0xF, long(CppHighlighter::BlockComment));
}

void ScintillaLexerTest::typingRetokenizesUntilStatesAgree_data()
{
    // Each row edits one line of a 40000-line document. It deletes some bytes at the line's start,
    // types some text there, and gives the number of lines that must be retokenized.
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("tail");
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<qint64>("retokenized");

    const QByteArray head = "* heading\r\nsecond\r\nthird\r\nend */ int\r\n";
    // A letter changes no state that carries over, so only the edited line is tokenized again.
    QTest::newRow("a letter in the first line") << head << QByteArray("end") << 0 << QByteArray("x") << 0 << qint64(1);
    QTest::newRow("a slash opening a comment to line 4") << head << QByteArray("end") << 0 << QByteArray("/") << 0 << qint64(4);
    QTest::newRow("a line break at the top") << head << QByteArray("end") << 0 << QByteArray("\r\n") << 0 << qint64(2);
    QTest::newRow("a letter far down") << head << QByteArray("end") << 30000 << QByteArray("y") << 0 << qint64(1);
    QTest::newRow("a line deleted") << head << QByteArray("end") << 1 << QByteArray() << 8 << qint64(1);
    const QByteArray open = "/* heading\r\nsecond\r\nthird\r\nend */ int\r\n";
    QTest::newRow("the comment's slash deleted") << open << QByteArray("end") << 0 << QByteArray() << 1 << qint64(4);
    QTest::newRow("a comment left open to the end") << QByteArray("\r\n") << QByteArray("end") << 0
                                                   << QByteArray("/*") << 0 << qint64(40002);
    // The empty line after a final line break has its state like any other.
    QTest::newRow("a letter, the text ending in a line break") << head << QByteArray() << 0 << QByteArray("x") << 0
                                                              << qint64(1);
}

void ScintillaLexerTest::typingRetokenizesUntilStatesAgree()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, tail);
    QFETCH(int, line);
    QFETCH(QByteArray, typed);
    QFETCH(int, deleted);
    QFETCH(qint64, retokenized);

    CppHighlighter cpp;
    auto editor = newEditor();
    ScintillaLexer lexer(cpp);
    editor->setLexer(&lexer);
    fill(*editor, bigDocument(head, 40000, tail));
    editor->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);

    // The counter is cleared after the first full styling, so only the work caused by the edit is
    // counted.
    lexer.resetTokenizedLines();
    const long at = editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    // The deletion comes first and the insertion goes in at the same position, so a row can
    // replace text.
    if (deleted > 0)
        editor->SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(at), static_cast<long>(deleted));
    if (!typed.isEmpty())
        editor->SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(at), typed.constData());
    editor->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L); // everything, as scrolling to the end would
    // The count shows how far the edit's effect reached: retokenizing goes on past the edited line
    // while end states differ from the stored ones.
    QCOMPARE(lexer.tokenizedLines(), retokenized);

    const QByteArray text = textOf(*editor);
    const QByteArray expected = expectedStyles(cpp, text);
    const QByteArray actual = stylesOf(*editor);
    // Besides the count, the resulting styles must equal a fresh styling of the edited text.
    QVERIFY2(actual == expected, firstDifference(actual, expected, text).constData());
}

void ScintillaLexerTest::randomEditsLeaveTheStylesOfAFreshStyling()
{
    CppHighlighter cpp;
    GeneralHighlighter general;
    MultiHighlighter multi(general);
    multi.addScheme({"Code", QRegularExpression("<c>"), QRegularExpression("</c>"), &cpp, rgbColour(255, 0, 0)});
    // Runs once with plain C++ and once with a multi-highlighter whose blocks hand over to C++, so
    // scheme states are edited too.
    const std::vector<const TokenSource *> sources{&cpp, &multi};
    // The pieces open and close comments, strings, raw strings and blocks, and add line breaks,
    // escapes and multi-byte characters, so edits keep changing what later lines inherit.
    const QList<QByteArray> pieces{"/*", "*/", "\"", "\\", "R\"x(", ")x\"", "\r\n", "#", "//", "ą", "😀", "int ",
                                   "<c>", "</c>", " ", "x"};
    for (const TokenSource *source : sources) {
        auto editor = newEditor();
        ScintillaLexer lexer(*source);
        editor->setLexer(&lexer);
        QByteArray start;
        for (int i = 0; i < 300; ++i)
            start += "line " + QByteArray::number(i) + " /* c */ \"s\" <c> x </c>\r\n";
        fill(*editor, start);
        // The fixed seed makes every run do the same 300 edits, so a failure can be repeated.
        std::mt19937 random(2008);
        for (int step = 0; step < 300; ++step) {
            const long length = editor->SendScintilla(Sci::SCI_GETLENGTH);
            // Positions at character starts only: never inside a UTF-8 sequence or a CR LF.
            long at = editor->SendScintilla(Sci::SCI_POSITIONFROMLINE,
                                            static_cast<unsigned long>(random() % editor->lines()));
            // Half the time the position is the line's end, before its CR LF, instead of its
            // start.
            if (random() % 2)
                at = editor->SendScintilla(Sci::SCI_GETLINEENDPOSITION,
                                           static_cast<unsigned long>(editor->SendScintilla(Sci::SCI_LINEFROMPOSITION, at)));
            // Deletes one character: POSITIONAFTER steps over a whole UTF-8 sequence or CR LF. The
            // at + 1 < length check leaves the deletion out at the very end of the text.
            if (random() % 3 == 0 && at + 1 < length) {
                const long next = editor->SendScintilla(Sci::SCI_POSITIONAFTER, static_cast<unsigned long>(at));
                editor->SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(at), next - at);
            } else {
                editor->SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(at),
                                      pieces[static_cast<qsizetype>(random() % pieces.size())].constData());
            }
            // Now and then part of the text is styled, as a screen shows it.
            if (random() % 4 == 0) {
                // upTo lies in 0..length, where length was read before this step's edit, so the
                // styling stops partway and the rest must still come out right later.
                const long upTo = static_cast<long>(random() % static_cast<unsigned long>(length + 1));
                editor->SendScintilla(Sci::SCI_COLOURISE, 0L, upTo);
            }
        }
        // Finally everything is styled and compared with a fresh tokenization from the top.
        editor->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
        const QByteArray text = textOf(*editor);
        const QByteArray expected = expectedStyles(*source, text);
        const QByteArray actual = stylesOf(*editor);
        QVERIFY2(actual == expected, firstDifference(actual, expected, text).constData());
    }
}

void ScintillaLexerTest::stylingIsLazy()
{
    CppHighlighter cpp;
    auto editor = newEditor();
    ScintillaLexer lexer(cpp);
    editor->setLexer(&lexer);
    fill(*editor, bigDocument("", 100000));
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    // grab renders the widget, which has Scintilla style what is on screen.
    editor->grab(); // paints what is shown
    QVERIFY(lexer.tokenizedLines() > 0);
    // Fewer than 1000 of the 100001 lines are tokenized, so only the screen and a little more are
    // styled.
    QVERIFY2(lexer.tokenizedLines() < 1000, QByteArray::number(lexer.tokenizedLines()).constData());

    lexer.resetTokenizedLines();
    editor->SendScintilla(Sci::SCI_GOTOLINE, 15000UL);
    editor->grab();
    // Scintilla asks for everything up to the lines shown; a few hundred
    // kilobytes below the styled text, the lines before them are tokenized
    // once, on the way (farther down, see farJumpsStyleTheLinesShownAtOnce).
    QVERIFY(lexer.tokenizedLines() >= 15000 - 100);
    // The upper limit of 17000 shows the lines up to 15000 are tokenized once, not several times.
    QVERIFY(lexer.tokenizedLines() < 17000);
}

void ScintillaLexerTest::farJumpsStyleTheLinesShownAtOnce_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<int>("target");

    // The target is a line number to jump to in a 100001-line document.
    QTest::newRow("plain code, to the middle") << QByteArray() << 50000;
    QTest::newRow("plain code, to the end") << QByteArray() << 100000;
    // The lines shown start in a comment opened at the top: styled first as
    // code, they are styled again once the text above them is.
    QTest::newRow("a comment open from the top") << QByteArray("/* never closed\r\n") << 100000;
}

void ScintillaLexerTest::farJumpsStyleTheLinesShownAtOnce()
{
    QFETCH(QByteArray, head);
    QFETCH(int, target);

    CppHighlighter cpp;
    auto editor = newEditor();
    ScintillaLexer lexer(cpp);
    editor->setLexer(&lexer);
    const QByteArray text = bigDocument(head, 100000);
    fill(*editor, text);
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    editor->grab();

    lexer.resetTokenizedLines();
    editor->SendScintilla(Sci::SCI_GOTOLINE, static_cast<unsigned long>(target));
    editor->grab();
    // Even for the last line, fewer than 1000 lines are tokenized on the jump, so the shown lines
    // are styled without the text above them.
    QVERIFY2(lexer.tokenizedLines() < 1000, QByteArray::number(lexer.tokenizedLines()).constData());

    const QByteArray expected = expectedStyles(cpp, text);
    const long topLine = editor->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
    // GOTOLINE brings the target on screen; the top line shown lies within 100 lines above it.
    QVERIFY(topLine > target - 100);
    const long firstShown = editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(topLine));
    const long shownEnd = editor->SendScintilla(Sci::SCI_GETLINEENDPOSITION,
        static_cast<unsigned long>(topLine + editor->SendScintilla(Sci::SCI_LINESONSCREEN) - 1));
    auto stylesShown = [&] {
        QByteArray styles;
        for (long i = firstShown; i < shownEnd; ++i)
            styles += static_cast<char>(editor->SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(i)));
        return styles;
    };
    // With no head, nothing runs over lines, so the shown lines are right at once. With the open
    // comment they are only checked after catch-up.
    if (head.isEmpty())
        QCOMPARE(stylesShown(), expected.mid(firstShown, shownEnd - firstShown));

    // The text above is styled in idle time, and then all of it is right.
    QTRY_VERIFY_WITH_TIMEOUT(!lexer.catchingUp(), 20000);
    QCOMPARE(stylesShown(), expected.mid(firstShown, shownEnd - firstShown));
    // After catch-up, a full styling must agree byte for byte with a fresh tokenization.
    editor->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    const QByteArray actual = stylesOf(*editor);
    QVERIFY2(actual == expected, firstDifference(actual, expected, text).constData());
}

// Where nothing above the lines shown after a far jump can reach them (plain
// text; text with blocks in other languages but none of their markers), the
// lines shown are right as they are: nothing above them is styled in idle
// time, until something typed above might reach them.
void ScintillaLexerTest::farJumpsInLinesThatStandAloneStyleOnlyWhatIsShown()
{
    GeneralHighlighter general;
    MultiHighlighter withoutSchemes(general);
    CppHighlighter cpp;
    MultiHighlighter withCpp(general);
    withCpp.addScheme({QStringLiteral("C"), QRegularExpression(QStringLiteral("<c>")),
                       QRegularExpression(QStringLiteral("</c>")), &cpp, kNoColour});
    // catchesUp says whether the jump must start styling the text above in idle time.
    struct Case {
        const char *name;
        const TokenSource *source;
        QByteArray head;
        bool catchesUp;
    };
    // Read as C++, each head opens a comment or a string that runs to the end of the text. Only a
    // C++ block could carry it that far, so only the last case, whose head opens "<c>", has text
    // above that reaches the lines shown.
    const QList<Case> cases{
        {"plain text", &general, "/* otwarty \"napis\r\n", false},
        {"blocks, none of them there", &withCpp, "/* otwarty \"napis\r\n", false},
        {"no blocks", &withoutSchemes, "<c> /* otwarty\r\n", false},
        {"a block's marker far above", &withCpp, "<c> /* otwarty\r\n", true},
    };
    // Neither cpp nor withCpp reports that its lines stand alone, so the withCpp cases without
    // catch-up depend on no "<c>" marker being in the text.
    QVERIFY(!cpp.linesStandAlone());
    QVERIFY(!withCpp.linesStandAlone());
    for (const Case &c : cases) {
        auto editor = newEditor();
        ScintillaLexer lexer(*c.source);
        editor->setLexer(&lexer);
        QByteArray text = bigDocument(c.head, 100000);
        fill(*editor, text);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        editor->grab();

        lexer.resetTokenizedLines();
        editor->SendScintilla(Sci::SCI_GOTOLINE, 90000UL);
        editor->grab();
        QVERIFY2(lexer.catchingUp() == c.catchesUp, c.name);
        // The lines shown, as they are styled now and as they should be.
        const auto shown = [&](const QByteArray &styles) {
            const long top = editor->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE);
            const long from = editor->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(top));
            const long to = editor->SendScintilla(Sci::SCI_GETLINEENDPOSITION,
                static_cast<unsigned long>(top + editor->SendScintilla(Sci::SCI_LINESONSCREEN) - 1));
            if (!styles.isNull())
                return styles.mid(from, to - from);
            QByteArray actual;
            for (long i = from; i < to; ++i)
                actual += static_cast<char>(editor->SendScintilla(Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(i)));
            return actual;
        };
        if (!c.catchesUp) {
            // A few hundred turns of the event loop give idle work every chance to run; none is
            // expected here.
            for (int turn = 0; turn < 300; ++turn)
                QCoreApplication::processEvents();
            QVERIFY2(lexer.tokenizedLines() < 1000, c.name);
            QVERIFY2(shown({}) == shown(expectedStyles(*c.source, text)), c.name);
            // A block opened above: the text above is styled after all.
            if (c.source == &withCpp) {
                // A block marker with an open comment put at the very top could reach every line
                // below, so catch-up starts at once.
                editor->SendScintilla(Sci::SCI_INSERTTEXT, 0UL, "<c> /* otwarty\r\n");
                text.prepend("<c> /* otwarty\r\n");
                QVERIFY2(lexer.catchingUp(), c.name);
            }
        }
        // Every case, sooner or later, ends with the text above styled and the shown lines right.
        QTRY_VERIFY_WITH_TIMEOUT(!lexer.catchingUp(), 20000);
        const QByteArray expected = expectedStyles(*c.source, text);
        QVERIFY2(shown({}) == shown(expected), c.name);
        editor->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
        const QByteArray actual = stylesOf(*editor);
        QVERIFY2(actual == expected, (c.name + QByteArray(": ") + firstDifference(actual, expected, text)).constData());
    }
}

// The program's editor colours what is shown and what the user reaches, not
// the whole text in the background.
void ScintillaLexerTest::readingTheTopStylesNothingMoreInIdleTime()
{
    CppHighlighter cpp;
    // The program's own editor widget, rather than a bare QsciScintilla, with its idle-time
    // behaviour.
    Editor editor;
    editor.resize(600, 400);
    ScintillaLexer lexer(cpp);
    editor.setLexer(&lexer);
    fill(editor, bigDocument("", 100000));
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    editor.grab();
    // The lines tokenized to paint the first screen; the event loop that follows must add none.
    const qint64 shown = lexer.tokenizedLines();
    QVERIFY(shown > 0);
    // Idle work of the control runs on zero timers: a few hundred turns of
    // the event loop give it every chance.
    for (int turn = 0; turn < 300; ++turn)
        QCoreApplication::processEvents();
    QCOMPARE(lexer.tokenizedLines(), shown);
    // The styled end stays below byte 100000, far short of the text's end.
    QVERIFY(editor.SendScintilla(Sci::SCI_GETENDSTYLED) < 100000);
}

void ScintillaLexerTest::attachingToAFilledEditorStaysLazy()
{
    CppHighlighter cpp;
    auto editor = newEditor();
    fill(*editor, bigDocument("", 100000));
    ScintillaLexer lexer(cpp);
    editor->setLexer(&lexer);
    // Setting a lexer on an editor that already holds 100001 lines does not style them all at
    // once.
    QVERIFY2(lexer.tokenizedLines() < 1000, QByteArray::number(lexer.tokenizedLines()).constData());
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    editor->grab();
    QVERIFY(lexer.tokenizedLines() > 0);
    QVERIFY(lexer.tokenizedLines() < 1000);
    // A later request for all of it is served in full.
    editor->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    // A full COLOURISE styles up to the last byte.
    QCOMPARE(editor->SendScintilla(Sci::SCI_GETENDSTYLED), editor->SendScintilla(Sci::SCI_GETLENGTH));
}

void ScintillaLexerTest::colourChangeReachesEveryEditor()
{
    CppHighlighter cpp;
    auto first = newEditor();
    auto second = newEditor();
    ScintillaLexer firstLexer(cpp);
    // Two lexers share one highlighter, so a change to cpp must reach both editors.
    ScintillaLexer secondLexer(cpp);
    first->setLexer(&firstLexer);
    second->setLexer(&secondLexer);
    secondLexer.setColor(QColor(1, 2, 3)); // the editor's own text colour
    const int style = ScintillaLexer::styleOfAttribute(CppHighlighter::Comment);

    cpp.setForeground(CppHighlighter::Comment, rgbColour(0x12, 0x34, 0x56));
    cpp.setStyle(CppHighlighter::Comment, StyleBold | StyleUnderline);
    for (QsciScintilla *editor : {first.get(), second.get()}) {
        // Scintilla stores colours as 0xBBGGRR, so 0x12, 0x34, 0x56 reads back as 0x563412.
        QCOMPARE(editor->SendScintilla(Sci::SCI_STYLEGETFORE, static_cast<unsigned long>(style)), 0x563412L);
        // QScintilla hands Qt's font weight over as a negative number.
        QCOMPARE(editor->SendScintilla(Sci::SCI_STYLEGETWEIGHT, static_cast<unsigned long>(style)), -long(QFont::Bold));
        QCOMPARE(editor->SendScintilla(Sci::SCI_STYLEGETITALIC, static_cast<unsigned long>(style)), 0L);
        QCOMPARE(editor->SendScintilla(Sci::SCI_STYLEGETUNDERLINE, static_cast<unsigned long>(style)), 1L);
    }
    cpp.setForeground(CppHighlighter::Comment, kNoColour);
    cpp.setBackground(CppHighlighter::Comment, rgbColour(0xFF, 0xFF, 0xE0));
    // With no foreground of its own the style takes the lexer's colour 1, 2, 3, read back as
    // 0x030201.
    QCOMPARE(second->SendScintilla(Sci::SCI_STYLEGETFORE, static_cast<unsigned long>(style)), 0x030201L);
    // The background 0xFF, 0xFF, 0xE0 reads back as 0xE0FFFF in Scintilla's byte order.
    QCOMPARE(second->SendScintilla(Sci::SCI_STYLEGETBACK, static_cast<unsigned long>(style)), 0xE0FFFFL);
    // Attributes beyond the reserved styles are set up too.
    const int symbol = ScintillaLexer::styleOfAttribute(CppHighlighter::Symbol);
    cpp.setForeground(CppHighlighter::Symbol, rgbColour(0, 0, 0x80));
    // Navy 0, 0, 0x80 reads back as 0x800000.
    QCOMPARE(first->SendScintilla(Sci::SCI_STYLEGETFORE, static_cast<unsigned long>(symbol)), 0x800000L);
}

void ScintillaLexerTest::strikeOutIsDrawnInTheAttributesColour()
{
    CppHighlighter cpp;
    auto editor = newEditor();
    ScintillaLexer lexer(cpp);
    editor->setLexer(&lexer);
    fill(*editor, "int a; // note\r\nx");
    editor->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    const auto strikeAt = [&](long position) {
        return editor->SendScintilla(Sci::SCI_INDICATORVALUEAT, ScintillaLexer::kStrikeOutIndicator,
                                     static_cast<long>(position));
    };
    // Byte 9 lies inside "// note", which starts at 7 after "int a; ", and byte 2 lies in "int".
    QCOMPARE(strikeAt(9), 0L);

    cpp.setForeground(CppHighlighter::Comment, rgbColour(0x10, 0x20, 0x30));
    cpp.setStyle(CppHighlighter::Comment, StyleStrikeOut);
    editor->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    // The indicator value is SC_INDICVALUEBIT plus the comment's colour in 0xBBGGRR, 0x302010, so
    // the line through the text is drawn in the attribute's own colour.
    QCOMPARE(strikeAt(9), long(Sci::SC_INDICVALUEBIT | 0x302010));
    QCOMPARE(strikeAt(2), 0L);

    cpp.setStyle(CppHighlighter::Comment, 0);
    editor->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    // Clearing the style and restyling removes the indicator again.
    QCOMPARE(strikeAt(9), 0L);

    // A lexer made when the attribute is struck out already draws it too.
    cpp.setStyle(CppHighlighter::Comment, StyleStrikeOut);
    auto another = newEditor();
    ScintillaLexer later(cpp);
    another->setLexer(&later);
    fill(*another, "int a; // note");
    another->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    QCOMPARE(another->SendScintilla(Sci::SCI_INDICATORVALUEAT, ScintillaLexer::kStrikeOutIndicator, 9L),
             long(Sci::SC_INDICVALUEBIT | 0x302010));
}

void ScintillaLexerTest::multiHighlighterAttributesSkipTheReservedStyles()
{
    // 8 + 12 + 12 attributes: the marker's is the 33rd.
    CppHighlighter cpp;
    CppHighlighter other;
    GeneralHighlighter general;
    MultiHighlighter multi(general);
    multi.addScheme({"Code", QRegularExpression("<c>"), QRegularExpression("</c>"), &cpp, rgbColour(255, 0, 0)});
    multi.addScheme({"Other", QRegularExpression("<o>"), QRegularExpression("</o>"), &other, kNoColour});
    auto editor = newEditor();
    ScintillaLexer lexer(multi);
    editor->setLexer(&lexer);
    fill(*editor, "word <c>int x;</c> word");
    editor->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    // The marker's attribute is 32, where Scintilla's predefined styles begin, so it is moved past
    // them by 8, to style 40.
    const int marker = ScintillaLexer::styleOfAttribute(multi.markerAttribute(0));
    QCOMPARE(marker, multi.markerAttribute(0) + 8);
    // Byte 5 is the '<' of "<c>", and byte 8 is the 'i' of "int".
    QCOMPARE(editor->SendScintilla(Sci::SCI_GETSTYLEAT, 5UL), long(marker));
    QCOMPARE(editor->SendScintilla(Sci::SCI_GETSTYLEAT, 8UL),
             long(ScintillaLexer::styleOfAttribute(multi.attributeOffset(cpp) + CppHighlighter::ReservedWord)));
    // The scheme's red 255, 0, 0 reads back as 0x0000FF in Scintilla's 0xBBGGRR order, and the
    // marker is bold.
    QCOMPARE(editor->SendScintilla(Sci::SCI_STYLEGETFORE, static_cast<unsigned long>(marker)), 0x0000FFL);
    QCOMPARE(editor->SendScintilla(Sci::SCI_STYLEGETWEIGHT, static_cast<unsigned long>(marker)), -long(QFont::Bold));
    // description gives the scheme's name for its marker style.
    QCOMPARE(lexer.description(marker), QStringLiteral("Code"));
}

void ScintillaLexerTest::changedTokensAreStyledAgainWhenShown()
{
    CppHighlighter cpp;
    GeneralHighlighter general;
    MultiHighlighter multi(general);
    multi.addScheme({"Code", QRegularExpression("<c>"), QRegularExpression("</c>"), &cpp, rgbColour(255, 0, 0)});
    auto editor = newEditor();
    ScintillaLexer lexer(multi);
    editor->setLexer(&lexer);
    const QByteArray text = bigDocument("word <c>int x;</c> word\r\n", 20000);
    fill(*editor, text);
    editor->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);

    multi.setDefaultHighlighter(cpp); // other tokens from now on
    // New tokens make every style stale, so the editor's styled end drops to 0.
    QCOMPARE(editor->SendScintilla(Sci::SCI_GETENDSTYLED), 0L);
    lexer.resetTokenizedLines();
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
    editor->grab();
    QVERIFY(lexer.tokenizedLines() < 1000); // only what is shown
    editor->SendScintilla(Sci::SCI_COLOURISE, 0L, -1L);
    const QByteArray expected = expectedStyles(multi, text);
    const QByteArray actual = stylesOf(*editor);
    QVERIFY2(actual == expected, firstDifference(actual, expected, text).constData());
}

void ScintillaLexerTest::styleNumbersSkipScintillasOwn()
{
    // styleOfAttribute and attributeOfStyle undo each other for every attribute the lexer can
    // hold, and no style lands on a predefined one or past STYLE_MAX.
    for (int attribute = 0; attribute < ScintillaLexer::kMaxAttributes; ++attribute) {
        const int style = ScintillaLexer::styleOfAttribute(attribute);
        QVERIFY(style < Sci::STYLE_DEFAULT || style > Sci::STYLE_LASTPREDEFINED);
        QVERIFY(style <= Sci::STYLE_MAX);
        QCOMPARE(ScintillaLexer::attributeOfStyle(style), attribute);
    }
    // Each of Scintilla's predefined styles maps back to -1, the value for no attribute.
    for (int style = Sci::STYLE_DEFAULT; style <= Sci::STYLE_LASTPREDEFINED; ++style)
        QCOMPARE(ScintillaLexer::attributeOfStyle(style), -1);
}

void ScintillaLexerTest::systemColoursComeFromThePalette()
{
    // Only the Active group is set, and systemColour values are looked up in the palette given.
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Button, QColor(10, 20, 30));
    palette.setColor(QPalette::Active, QPalette::Base, QColor(250, 250, 240));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(0, 0, 128));
    QCOMPARE(toQColor(systemColour(15), palette), QColor(10, 20, 30));   // button face
    QCOMPARE(toQColor(systemColour(5), palette), QColor(250, 250, 240)); // window
    QCOMPARE(toQColor(systemColour(13), palette), QColor(0, 0, 128));    // highlight
    QCOMPARE(toQColor(rgbColour(1, 2, 3), palette), QColor(1, 2, 3));
    // kNoColour gives an invalid QColor, and fromQColor maps an invalid QColor back to kNoColour.
    QVERIFY(!toQColor(kNoColour, palette).isValid());
    QCOMPARE(fromQColor(QColor(1, 2, 3)), rgbColour(1, 2, 3));
    QCOMPARE(fromQColor(QColor()), kNoColour);
}

// Creates the QApplication the widgets need and runs every slot.
QTEST_MAIN(ScintillaLexerTest)
#include "ScintillaLexerTest.moc"

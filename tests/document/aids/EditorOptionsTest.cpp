// The editor option set and its file kalvero.edo: the designed defaults, the
// round trip through the text, damaged values key by key, and key names.
#include "document/EditorOptions.h"
#include "document/EditorOptionsKeys.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <functional>

namespace {

using Options = EditorOptions;

// The modifiers are ints so that they can be combined with Qt::Key values by |, which is the form
// Keystroke stores its keys in.
constexpr int Shift = Qt::ShiftModifier;
constexpr int Ctrl = Qt::ControlModifier;
constexpr int Alt = Qt::AltModifier;
constexpr int Meta = Qt::MetaModifier;
constexpr int Keypad = Qt::KeypadModifier;

// Returns the first keystroke bound to the command, or a default-constructed Keystroke when none
// is.
Options::Keystroke keystrokeOf(const Options &o, const QString &command)
{
    for (const Options::Keystroke &k : o.Keystrokes)
        if (k.command == command)
            return k;
    return {};
}

// Overwrites both keys of every entry bound to the command; a command that is not in the list
// changes nothing.
void setKeys(Options &o, const QString &command, int key, int alternate)
{
    for (Options::Keystroke &k : o.Keystrokes)
        if (k.command == command) {
            k.key = key;
            k.alternateKey = alternate;
        }
}

TEST(EditorOptionsDefaults, AreTheDesignedEditor)
{
    const Options o;
    EXPECT_EQ(o.Font.family, QStringLiteral("Courier New"));
    EXPECT_EQ(o.Font.size, 10);
    EXPECT_EQ(o.Gutter.digits, 3);
    EXPECT_TRUE(o.Gutter.visible);
    EXPECT_FALSE(o.Gutter.lineNumbers);
    EXPECT_TRUE(o.WantTabs);
    EXPECT_TRUE(o.Options & Options::eoAutoIndent);
    EXPECT_TRUE(o.Options & Options::eoDragDropEditing);
    EXPECT_FALSE(o.Options & Options::eoShowSpecialChars);
    // Every command of the editor, with the bindings it comes with.
    ASSERT_EQ(o.Keystrokes.size(), EditorCommands::all().size());
    EXPECT_EQ(keystrokeOf(o, QStringLiteral("LineDown")).key, int(Qt::Key_Down));
    EXPECT_EQ(keystrokeOf(o, QStringLiteral("Undo")),
              (Options::Keystroke{QStringLiteral("Undo"), Ctrl | Qt::Key_Z,
                                  Alt | Qt::Key_Backspace}));
}

// Command names are compared in lower case because lookups ignore case: find(u"linedown") and the
// "undo=F3" line in the damaged-file cases both rely on it; key 0 means unbound and may repeat
// across commands.
TEST(EditorCommandTable, NamesIdsAndDefaultKeysAreUnique)
{
    QSet<QString> names;
    QSet<int> ids;
    QSet<int> keys;
    for (const EditorCommand &c : EditorCommands::all()) {
        EXPECT_FALSE(names.contains(c.name.toLower())) << c.name.toStdString();
        EXPECT_FALSE(ids.contains(c.id)) << c.name.toStdString();
        names.insert(c.name.toLower());
        ids.insert(c.id);
        for (int key : {c.key, c.alternateKey}) {
            if (key == 0)
                continue;
            EXPECT_FALSE(keys.contains(key)) << c.name.toStdString();
            keys.insert(key);
        }
        EXPECT_FALSE(c.description.isEmpty()) << c.name.toStdString();
    }
    // find() returns a pointer into the table itself, here its first entry, and nullptr for an
    // unknown name.
    EXPECT_EQ(EditorCommands::find(u"linedown"), &EditorCommands::all().front());
    EXPECT_EQ(EditorCommands::find(u"NoSuchCommand"), nullptr);
}

TEST(EditorOptionsFile, RoundTripKeepsEveryMember)
{
    struct Case {
        const char *name;
        std::function<void(Options &)> change;
    };
    // Each case starts from fresh defaults, changes some members, and must come back equal after
    // serialize() and parse().
    const Case cases[] = {
        {"defaults", [](Options &) {}},
        {"every flag", [](Options &o) { o.Options = Options::kAllFlags; }},
        {"no flag", [](Options &o) { o.Options = 0; }},
        {"bookmarks", [](Options &o) { o.BookMarkOptions = Options::bmGlyphsVisible; }},
        {"no bookmark option", [](Options &o) { o.BookMarkOptions = 0; }},
        {"colours: explicit, system, none",
         [](Options &o) {
             o.Color = rgbColour(0x01, 0x02, 0xFE);
             o.RightEdgeColor = systemColour(24);
             // One case for each kind of colour: an explicit RGB value, a system colour and
             // kNoColour.
             o.Gutter.colour = kNoColour;
             o.SelectedColor = {rgbColour(255, 255, 255), rgbColour(0, 0, 0x80)};
         }},
        {"a system colour without a name", [](Options &o) { o.Color = systemColour(25); }},
        {"fonts with Polish letters and every style",
         [](Options &o) {
             // The font name holds non-ASCII letters, so the text must carry them through its
             // encoding intact.
             o.Font = {QStringLiteral("Czcionka Żółw"), 14, kAllStyleBits, rgbColour(9, 8, 7)};
             o.Gutter.font = {QStringLiteral("Lucida Console"), 7, StyleItalic,
                              systemColour(17)};
         }},
        {"numbers at their limits",
         [](Options &o) {
             // Each number sits at an edge of its allowed range; the maximums come from the
             // constants of the class.
             o.ExtraLineSpacing = Options::kMaxExtraLineSpacing;
             o.Gutter.digits = Options::kMaxGutterDigits;
             o.RightEdge = 0;
             o.MaxScrollWidth = 1;
             o.MaxUndo = 0;
             o.TabWidth = Options::kMaxTabWidth;
         }},
        {"gutter hidden with line numbers",
         [](Options &o) {
             // Visibility and line numbers are separate members, so line numbers are kept even
             // while the gutter is hidden.
             o.Gutter.visible = false;
             o.Gutter.lineNumbers = true;
             o.Gutter.digits = 1;
         }},
        {"switches",
         [](Options &o) {
             o.WantTabs = false;
             o.HideSelection = true;
         }},
        {"caret shapes",
         [](Options &o) {
             o.InsertCaret = Options::CaretShape::HalfBlock;
             o.OverwriteCaret = Options::CaretShape::HorizontalLine;
         }},
        {"keys that look like separators, no keys, an alternate key only",
         [](Options &o) {
             // '+' and ',' are also the separators of the key text ("Ctrl+Shift+Left", "Backspace,
             // Shift+Backspace"), so keys made of them must still be read back as the same key.
             setKeys(o, QStringLiteral("ZoomIn"), Ctrl | Qt::Key_Plus, Ctrl | Qt::Key_Equal);
             setKeys(o, QStringLiteral("ZoomOut"), Qt::Key_Comma, Ctrl | Qt::Key_Comma);
             setKeys(o, QStringLiteral("Undo"), 0, 0);
             // A command with no primary key but with an alternate one must not have its alternate
             // moved into the primary slot.
             setKeys(o, QStringLiteral("Redo"), 0, Meta | Ctrl | Alt | Shift | Qt::Key_F35);
             setKeys(o, QStringLiteral("Cancel"), 0x104 /* Ą */, Keypad | Qt::Key_5);
             // VolumeUp has no key name; the key text writes it in hex, as the KeyText cases show.
             setKeys(o, QStringLiteral("Paste"), Qt::Key_VolumeUp, 0);
         }},
    };
    for (const Case &c : cases) {
        Options o;
        c.change(o);
        // On failure the case name and the whole serialized text are printed.
        EXPECT_EQ(Options::parse(o.serialize()), o) << c.name << "\n"
                                                    << o.serialize().toStdString();
    }
}

TEST(EditorOptionsFile, TextIsReadable)
{
    Options o;
    // With this colour and the defaults the text must show CRLF line endings, named sections,
    // comma-separated flag names, upper-case #RRGGBB colours, system colours by name, key names
    // with commas between two keys, and an empty value for a command with no key.
    o.Color = rgbColour(0xEF, 0xEF, 0xF8);
    const QString text = o.serialize();
    for (const char *line : {"\r\n[Editor]\r\n", "\r\nOptions=AutoIndent, DragDropEditing\r\n",
                             "\r\nColor=#EFEFF8\r\n", "\r\nFont.Name=Courier New\r\n",
                             "\r\nGutter.Color=system:BtnFace\r\n", "\r\nRightEdgeColor=#C0C0C0\r\n",
                             "\r\nInsertCaret=VerticalLine\r\n", "\r\n[Keystrokes]\r\n",
                             "\r\nLineDown=Down\r\n", "\r\nDeleteBack=Backspace, Shift+Backspace\r\n",
                             "\r\nScrollToStart=\r\n"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line;
    // Any LF that follows a character other than CR fails the check, so every line must end in
    // CRLF.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
}

TEST(EditorOptionsFile, DamagedValuesKeepTheirDefaultsKeyByKey)
{
    // Each text holds one bad value and one good one: the bad member keeps its
    // default, the good one is read.
    struct Case {
        const char *name;
        QString text;
        std::function<void(Options &)> expected; // applied to the defaults
    };
    // The cases show the reading rules: values outside a range (tab width 0 or 65) or of the wrong
    // form are dropped; booleans take 0, 1 or true; section, key, caret and command names ignore
    // case; a line with more than two keys is dropped; a key only counts inside its own section;
    // the first of two equal keys wins.
    const Case cases[] = {
        {"size not a number", "[Editor]\nFont.Size=abc\nTabWidth=4",
         [](Options &o) { o.TabWidth = 4; }},
        {"tab width too small", "[Editor]\nTabWidth=0\nRightEdge=100",
         [](Options &o) { o.RightEdge = 100; }},
        {"tab width too large", "[Editor]\nTabWidth=65\nMaxUndo=5",
         [](Options &o) { o.MaxUndo = 5; }},
        {"unknown flag", "[Editor]\nOptions=AutoIndent, Bogus\nWantTabs=0",
         [](Options &o) { o.WantTabs = false; }},
        {"short colour", "[Editor]\nColor=#12345\nRightEdgeColor=#010203",
         [](Options &o) { o.RightEdgeColor = rgbColour(1, 2, 3); }},
        {"unknown system colour", "[Editor]\nColor=system:Nope\nGutter.Color=system:31\n"
                                  "RightEdgeColor=system:InfoBk",
         [](Options &o) { o.RightEdgeColor = systemColour(24); }},
        {"unknown caret", "[Editor]\nInsertCaret=Triangle\nOverwriteCaret=halfblock",
         [](Options &o) { o.OverwriteCaret = Options::CaretShape::HalfBlock; }},
        {"boolean not 0 or 1", "[Editor]\nHideSelection=2\nGutter.LineNumbers=true",
         [](Options &o) { o.Gutter.lineNumbers = true; }},
        {"empty font name, unknown style", "[Editor]\nFont.Name=\nFont.Style=Bold, Wide\n"
                                          "Gutter.Font.Style=Bold",
         [](Options &o) { o.Gutter.font.style = StyleBold; }},
        {"keys: unknown key name, too many keys, unknown command",
         "[Keystrokes]\nLineDown=Ctrl+Bogus\nLineUp=A, B, C\nNoSuchCommand=F2\nundo=F3",
         [](Options &o) { setKeys(o, QStringLiteral("Undo"), Qt::Key_F3, 0); }},
        {"a key outside its section means nothing", "[Editor]\nUndo=F3\n[Other]\nTabWidth=3",
         [](Options &) {}},
        {"the first of two lines counts", "[editor]\ntabwidth=5\nTabWidth=6",
         [](Options &o) { o.TabWidth = 5; }},
        {"garbage", QString::fromLatin1("\x01\x02=\xff\n[[\n==\n=x"), [](Options &) {}},
        {"empty", "", [](Options &) {}},
    };
    // expected starts from the defaults and the case sets only the good member, so any other
    // difference means a bad value was taken or a good one lost.
    for (const Case &c : cases) {
        Options expected;
        c.expected(expected);
        EXPECT_EQ(Options::parse(c.text), expected) << c.name;
    }
}

TEST(EditorOptionsFile, LoadAndSave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kalvero.edo"));
    // A file that does not exist is not an error: load() gives the defaults.
    EXPECT_EQ(Options::load(path), Options()) << "a missing file gives the defaults";

    Options o;
    o.TabWidth = 3;
    o.Font.family = QStringLiteral("Żółta");
    QString error;
    ASSERT_TRUE(o.save(path, &error)) << error.toStdString();
    EXPECT_EQ(Options::load(path), o);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is written with a UTF-8 byte-order mark and CRLF endings, and the tab width must
    // still be read.
    file.write("\xEF\xBB\xBF[Editor]\r\nTabWidth=7\r\n");
    file.close();
    EXPECT_EQ(Options::load(path).TabWidth, 7) << "a byte-order mark is allowed";

    // Saving into a directory that does not exist fails and leaves an error text.
    EXPECT_FALSE(o.save(dir.filePath(QStringLiteral("missing/kalvero.edo")), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(EditorOptionsFile, ShippedFileIsTheDefaults)
{
    // The path comes from the KALVERO_PROGRAM_RESOURCES macro, set outside the source.
    const QString path = QStringLiteral(KALVERO_PROGRAM_RESOURCES "/kalvero.edo");
    // KALVERO_WRITE_SHIPPED=1 writes the file afresh after a change of the defaults.
    if (qEnvironmentVariableIntValue("KALVERO_WRITE_SHIPPED") == 1) {
        QString error;
        ASSERT_TRUE(Options().save(path, &error)) << error.toStdString();
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The shipped file must match serialize() of the defaults exactly, so any change of a default
    // or of the text format needs the file written again.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), Options().serialize());
}

TEST(KeyText, NamesAndKeys)
{
    struct Case {
        const char *text;
        int key;
    };
    const Case cases[] = {
        {"", 0},
        {"Down", Qt::Key_Down},
        {"Ctrl+Shift+Left", Ctrl | Shift | Qt::Key_Left},
        {"Alt+Backspace", Alt | Qt::Key_Backspace},
        {"Meta+Ctrl+Alt+Shift+A", Meta | Ctrl | Alt | Shift | Qt::Key_A},
        {"Ctrl++", Ctrl | Qt::Key_Plus},
        {"Ctrl+,", Ctrl | Qt::Key_Comma},
        {",", Qt::Key_Comma},
        {"+", Qt::Key_Plus},
        {"Shift+Del", Shift | Qt::Key_Delete},
        {"PgDown", Qt::Key_PageDown},
        {"F35", Qt::Key_F35},
        {"Num+5", Keypad | Qt::Key_5},
        {"Space", Qt::Key_Space},
        {"\xc4\x84", 0x104}, // Ą
        {"0x01000072", Qt::Key_VolumeUp},
    };
    // Each case is checked both ways, so toText must give exactly the listed spelling (for example
    // "PgDown", "Del", "Num+5"), and the empty text and 0 stand for each other.
    for (const Case &c : cases) {
        EXPECT_EQ(KeyText::toText(c.key), QString::fromUtf8(c.text)) << c.text;
        EXPECT_EQ(KeyText::fromText(QString::fromUtf8(c.text)), c.key) << c.text;
    }
}

TEST(KeyText, ReadingIgnoresCaseAndRejectsNonsense)
{
    EXPECT_EQ(KeyText::fromText(u"ctrl+shift+pgup"), Ctrl | Shift | Qt::Key_PageUp);
    EXPECT_EQ(KeyText::fromText(u"ctrl+a"), Ctrl | Qt::Key_A);
    // A lower-case letter is read as its capital: ą gives 0x104, the same code as Ą in the table
    // above.
    EXPECT_EQ(KeyText::fromText(u"\u0105"), 0x104) << "letters in capitals";
    // Refused: a plus with nothing after it, an unknown name, two letters, bad hex digits,
    // modifiers without a key, and a hex number that carries a modifier.
    for (const char16_t *bad : {u"Ctrl+", u"Ctrl+Bogus", u"AB", u"0xZZ", u"Shift", u" + + ",
                                u"Ctrl+Shift", u"0x04000041"})
        EXPECT_FALSE(KeyText::fromText(bad).has_value())
            << QString::fromUtf16(bad).toStdString();
}

} // namespace

/*
 * Converts EditorOptions to and from the text of kalvero.edo. serialize builds the text with
 * Writer, one line per member, by way of the name tables below. parse splits the text into
 * Sections, then Reader overwrites members of a default EditorOptions only where a value parses
 * and is within its limits. Key bindings are matched to commands by name. Writing and reading
 * share the same tables, so every name written is one the reader knows.
 */
#include "document/EditorOptions.h"

#include "document/EditorOptionsKeys.h"
#include "platform/fileio/SafeWrite.h"

#include <QFile>
#include <QHash>
#include <QStringList>

#include <array>
#include <optional>
#include <utility>

// kalvero.edo is an INI-like text in UTF-8 (the only file of the program
// that may hold any font name): a section [Editor] with one "Name=value" line
// per member and a section [Keystrokes] with one line per editor command,
// "Command=key" or "Command=key, alternate key". Lines end in CR LF.

namespace {

const QString kEditorSection = QStringLiteral("Editor");
const QString kKeystrokesSection = QStringLiteral("Keystrokes");
const QString kListSeparator = QStringLiteral(", ");

using NamedBit = std::pair<unsigned, QStringView>;

// Written in this order; the reader matches the names without regard to case, in any order.
const std::array<NamedBit, 8> kFlagNames{{
    {EditorOptions::eoAutoIndent, u"AutoIndent"},
    {EditorOptions::eoDragDropEditing, u"DragDropEditing"},
    {EditorOptions::eoShowSpecialChars, u"ShowSpecialChars"},
    {EditorOptions::eoTabsToSpaces, u"TabsToSpaces"},
    {EditorOptions::eoTabIndent, u"TabIndent"},
    {EditorOptions::eoSmartTabDelete, u"SmartTabDelete"},
    {EditorOptions::eoScrollPastEol, u"ScrollPastEol"},
    {EditorOptions::eoScrollPastEof, u"ScrollPastEof"},
}};

const std::array<NamedBit, 2> kBookMarkNames{{
    {EditorOptions::bmEnableKeys, u"EnableKeys"},
    {EditorOptions::bmGlyphsVisible, u"GlyphsVisible"},
}};

const std::array<NamedBit, 4> kStyleNames{{
    {StyleBold, u"Bold"},
    {StyleItalic, u"Italic"},
    {StyleUnderline, u"Underline"},
    {StyleStrikeOut, u"StrikeOut"},
}};

// Indexed by CaretShape's value, so their order must follow the enum.
const std::array<QStringView, 4> kCaretNames{u"VerticalLine", u"HorizontalLine", u"HalfBlock",
                                             u"Block"};

// The window framework's system colour indexes, by name.
const std::array<QStringView, 31> kSystemColourNames{
    u"ScrollBar",   u"Background",  u"ActiveCaption", u"InactiveCaption",
    u"Menu",        u"Window",      u"WindowFrame",   u"MenuText",
    u"WindowText",  u"CaptionText", u"ActiveBorder",  u"InactiveBorder",
    u"AppWorkspace", u"Highlight",  u"HighlightText", u"BtnFace",
    u"BtnShadow",   u"GrayText",    u"BtnText",       u"InactiveCaptionText",
    u"BtnHighlight", u"3DDkShadow", u"3DLight",       u"InfoText",
    u"InfoBk",      u"",            u"HotLight",      u"GradientActiveCaption",
    u"GradientInactiveCaption", u"MenuHilight", u"MenuBar"};

// ---- writing ----

template <std::size_t N>
QString bitsText(unsigned bits, const std::array<NamedBit, N> &names)
{
    // For instance, AutoIndent and DragDropEditing set give "AutoIndent, DragDropEditing"; no bit
    // set gives an empty text.
    QStringList parts;
    for (const auto &[bit, name] : names)
        if (bits & bit)
            parts << name.toString();
    return parts.join(kListSeparator);
}

QString colourText(ColourValue colour)
{
    // Tested before the system case, so the "none" sentinel never reaches the index lookup.
    if (colour == kNoColour)
        return QStringLiteral("none");
    if (isSystemColour(colour)) {
        const int index = systemColourIndex(colour);
        if (index < int(kSystemColourNames.size()) && !kSystemColourNames[index].isEmpty())
            return QStringLiteral("system:") + kSystemColourNames[index].toString();
        return QStringLiteral("system:%1").arg(index);
    }
    // Each channel becomes two upper-case hex digits; the default right-edge colour is written as
    // "#C0C0C0".
    return QStringLiteral("#%1%2%3")
        .arg(colourRed(colour), 2, 16, QLatin1Char('0'))
        .arg(colourGreen(colour), 2, 16, QLatin1Char('0'))
        .arg(colourBlue(colour), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString boolText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

class Writer {
public:
    void section(const QString &name)
    {
        // A blank line goes in before every section except at the very start. Because serialize
        // writes a comment first, [Editor] also gets one.
        if (!m_text.isEmpty())
            m_text += QStringLiteral("\r\n");
        m_text += u'[' + name + QStringLiteral("]\r\n");
    }
    void value(const QString &key, const QString &value)
    {
        m_text += key + u'=' + value + QStringLiteral("\r\n");
    }
    void comment(const QString &text) { m_text += QStringLiteral("; ") + text + QStringLiteral("\r\n"); }
    void font(const QString &prefix, const EditorOptions::FontSpec &font)
    {
        value(prefix + QStringLiteral("Name"), font.family);
        value(prefix + QStringLiteral("Size"), QString::number(font.size));
        value(prefix + QStringLiteral("Style"), bitsText(unsigned(font.style), kStyleNames));
        value(prefix + QStringLiteral("Color"), colourText(font.colour));
    }
    QString text() const { return m_text; }

private:
    QString m_text;
};

// ---- reading ----

// Sections of "name=value" lines; names without regard to case, the first
// line of a name counts.
class Sections {
public:
    // Splitting on LF and trimming also removes the CR of CR LF lines. Lines before any header go
    // under the section named "".
    explicit Sections(const QString &text)
    {
        QString section;
        for (QStringView line : QStringView(text).split(u'\n')) {
            line = line.trimmed();
            if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
                continue;
            if (line.startsWith(u'[') && line.endsWith(u']')) {
                section = line.mid(1, line.size() - 2).trimmed().toString().toLower();
                // Looking up a missing key in a QHash inserts it, so a header without lines still
                // counts as a known section.
                m_order[section]; // keeps an empty section known
                continue;
            }
            const qsizetype eq = line.indexOf(u'=');
            // Skips lines with no "=" and lines that start with one, since neither has a name.
            if (eq <= 0)
                continue;
            const QString key = line.left(eq).trimmed().toString();
            Entries &entries = m_order[section];
            // A repeated name is ignored, so the first line wins. keys keeps the name's own
            // spelling, in file order.
            if (!entries.values.contains(key.toLower())) {
                entries.values.insert(key.toLower(), line.mid(eq + 1).trimmed().toString());
                entries.keys << key;
            }
        }
    }
    std::optional<QString> value(const QString &section, const QString &key) const
    {
        const auto s = m_order.constFind(section.toLower());
        if (s == m_order.cend())
            return std::nullopt;
        const auto v = s->values.constFind(key.toLower());
        if (v == s->values.cend())
            return std::nullopt;
        return *v;
    }
    QStringList keys(const QString &section) const
    {
        // value() on a missing section returns an empty Entries, so such a section has no keys.
        return m_order.value(section.toLower()).keys;
    }

private:
    struct Entries {
        QHash<QString, QString> values;
        QStringList keys;
    };
    QHash<QString, Entries> m_order;
};

template <std::size_t N>
std::optional<unsigned> parseBits(const QString &text, const std::array<NamedBit, N> &names)
{
    unsigned bits = 0;
    // An empty text gives 0 bits. One unknown name rejects the whole value, not just that name.
    for (QStringView part : QStringView(text).split(u',', Qt::SkipEmptyParts)) {
        part = part.trimmed();
        if (part.isEmpty())
            continue;
        bool known = false;
        for (const auto &[bit, name] : names)
            if (part.compare(name, Qt::CaseInsensitive) == 0) {
                bits |= bit;
                known = true;
            }
        if (!known)
            return std::nullopt;
    }
    return bits;
}

std::optional<ColourValue> parseColour(const QString &text)
{
    if (text.compare(u"none", Qt::CaseInsensitive) == 0)
        return kNoColour;
    // Only the form "#RRGGBB" is accepted. "#C0C0C0" gives 0xC0C0C0, and its top byte is the red
    // channel.
    if (text.startsWith(u'#') && text.size() == 7) {
        bool ok = false;
        const uint rgb = QStringView(text).mid(1).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        return rgbColour(int(rgb >> 16), int(rgb >> 8), int(rgb));
    }
    const QStringView prefix = u"system:";
    if (text.startsWith(prefix, Qt::CaseInsensitive)) {
        const QStringView name = QStringView(text).mid(prefix.size()).trimmed();
        // A name is tried first; a number is accepted only from 0 to 30, the size of the name
        // table.
        for (int i = 0; i < int(kSystemColourNames.size()); ++i)
            if (!kSystemColourNames[i].isEmpty()
                && name.compare(kSystemColourNames[i], Qt::CaseInsensitive) == 0)
                return systemColour(i);
        bool ok = false;
        const int index = name.toInt(&ok);
        if (ok && index >= 0 && index < int(kSystemColourNames.size()))
            return systemColour(index);
    }
    return std::nullopt;
}

std::optional<int> parseInt(const QString &text, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // Both bounds are inclusive. For TabWidth, 1 and 64 are accepted and 0 or 65 are rejected.
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<bool> parseBool(const QString &text)
{
    if (text == u"1" || text.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (text == u"0" || text.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

std::optional<EditorOptions::CaretShape> parseCaret(const QString &text)
{
    for (int i = 0; i < int(kCaretNames.size()); ++i)
        if (text.compare(kCaretNames[i], Qt::CaseInsensitive) == 0)
            return static_cast<EditorOptions::CaretShape>(i);
    return std::nullopt;
}

// Reads the [Editor] values into their members; a bad value leaves the member alone.
class Reader {
public:
    explicit Reader(const Sections &sections) : m_sections(sections) {}

    template <typename T, typename Parse>
    void read(const QString &key, T &member, Parse parse) const
    {
        // A key that is missing and a value that does not parse are treated alike: the member
        // keeps what it held.
        if (const std::optional<QString> text = m_sections.value(kEditorSection, key))
            if (const auto value = parse(*text))
                member = static_cast<T>(*value);
    }
    void readInt(const QString &key, int &member, int low, int high) const
    {
        read(key, member, [=](const QString &t) { return parseInt(t, low, high); });
    }
    void readBool(const QString &key, bool &member) const { read(key, member, parseBool); }
    void readColour(const QString &key, ColourValue &member) const { read(key, member, parseColour); }
    void readFont(const QString &prefix, EditorOptions::FontSpec &font) const
    {
        // An empty font name is rejected, so the default family stays.
        read(prefix + QStringLiteral("Name"), font.family,
             [](const QString &t) { return t.isEmpty() ? std::nullopt : std::optional(t); });
        readInt(prefix + QStringLiteral("Size"), font.size, EditorOptions::kMinFontSize,
                EditorOptions::kMaxFontSize);
        read(prefix + QStringLiteral("Style"), font.style,
             [](const QString &t) { return parseBits(t, kStyleNames); });
        readColour(prefix + QStringLiteral("Color"), font.colour);
    }

private:
    const Sections &m_sections;
};

// "key" or "key, alternate"; nothing when either part names no key.
std::optional<std::pair<int, int>> parseKeys(const QString &text)
{
    // Split on the exact ", " the writer puts in, so three parts or more reject the line.
    const QStringList parts = text.split(kListSeparator);
    if (parts.size() > 2)
        return std::nullopt;
    const std::optional<int> key = KeyText::fromText(parts.value(0));
    const std::optional<int> alternate = KeyText::fromText(parts.value(1));
    if (!key || !alternate)
        return std::nullopt;
    return std::pair(*key, *alternate);
}

} // namespace

EditorOptions::EditorOptions()
    : Keystrokes(defaultKeystrokes())
{
}

// One binding for each command in EditorCommands::all, in its order, holding its designed key and
// alternate key.
QList<EditorOptions::Keystroke> EditorOptions::defaultKeystrokes()
{
    QList<Keystroke> keystrokes;
    for (const EditorCommand &command : EditorCommands::all())
        keystrokes.append(Keystroke{command.name, command.key, command.alternateKey});
    return keystrokes;
}

QString EditorOptions::serialize() const
{
    // The comment line goes first; the section order matters only to the writer.
    Writer w;
    w.comment(QStringLiteral("Kalvero 2008: ustawienia edytora"));
    w.section(kEditorSection);
    w.value(QStringLiteral("Options"), bitsText(Options, kFlagNames));
    w.value(QStringLiteral("BookMarkOptions"), bitsText(BookMarkOptions, kBookMarkNames));
    w.value(QStringLiteral("Color"), colourText(Color));
    w.font(QStringLiteral("Font."), Font);
    w.value(QStringLiteral("ExtraLineSpacing"), QString::number(ExtraLineSpacing));
    w.value(QStringLiteral("Gutter.Visible"), boolText(Gutter.visible));
    w.value(QStringLiteral("Gutter.Digits"), QString::number(Gutter.digits));
    w.value(QStringLiteral("Gutter.LineNumbers"), boolText(Gutter.lineNumbers));
    w.font(QStringLiteral("Gutter.Font."), Gutter.font);
    w.value(QStringLiteral("Gutter.Color"), colourText(Gutter.colour));
    w.value(QStringLiteral("RightEdge"), QString::number(RightEdge));
    w.value(QStringLiteral("RightEdgeColor"), colourText(RightEdgeColor));
    w.value(QStringLiteral("WantTabs"), boolText(WantTabs));
    w.value(QStringLiteral("InsertCaret"), kCaretNames[int(InsertCaret)].toString());
    w.value(QStringLiteral("OverwriteCaret"), kCaretNames[int(OverwriteCaret)].toString());
    w.value(QStringLiteral("HideSelection"), boolText(HideSelection));
    w.value(QStringLiteral("MaxScrollWidth"), QString::number(MaxScrollWidth));
    w.value(QStringLiteral("MaxUndo"), QString::number(MaxUndo));
    w.value(QStringLiteral("SelectedColor.Foreground"), colourText(SelectedColor.foreground));
    w.value(QStringLiteral("SelectedColor.Background"), colourText(SelectedColor.background));
    w.value(QStringLiteral("TabWidth"), QString::number(TabWidth));
    w.section(kKeystrokesSection);
    for (const Keystroke &keystroke : Keystrokes) {
        QString keys = KeyText::toText(keystroke.key);
        // An alternate key of 0 writes no second part.
        if (keystroke.alternateKey != 0)
            keys += kListSeparator + KeyText::toText(keystroke.alternateKey);
        w.value(keystroke.command, keys);
    }
    return w.text();
}

EditorOptions EditorOptions::parse(const QString &text)
{
    // Starts from the defaults, so a value that is missing or rejected keeps its designed value.
    EditorOptions o;
    const Sections sections(text);
    const Reader r(sections);
    r.read(QStringLiteral("Options"), o.Options,
           [](const QString &t) { return parseBits(t, kFlagNames); });
    r.read(QStringLiteral("BookMarkOptions"), o.BookMarkOptions,
           [](const QString &t) { return parseBits(t, kBookMarkNames); });
    r.readColour(QStringLiteral("Color"), o.Color);
    r.readFont(QStringLiteral("Font."), o.Font);
    r.readInt(QStringLiteral("ExtraLineSpacing"), o.ExtraLineSpacing, 0, kMaxExtraLineSpacing);
    r.readBool(QStringLiteral("Gutter.Visible"), o.Gutter.visible);
    r.readInt(QStringLiteral("Gutter.Digits"), o.Gutter.digits, kMinGutterDigits, kMaxGutterDigits);
    r.readBool(QStringLiteral("Gutter.LineNumbers"), o.Gutter.lineNumbers);
    r.readFont(QStringLiteral("Gutter.Font."), o.Gutter.font);
    r.readColour(QStringLiteral("Gutter.Color"), o.Gutter.colour);
    r.readInt(QStringLiteral("RightEdge"), o.RightEdge, 0, kMaxRightEdge);
    r.readColour(QStringLiteral("RightEdgeColor"), o.RightEdgeColor);
    r.readBool(QStringLiteral("WantTabs"), o.WantTabs);
    r.read(QStringLiteral("InsertCaret"), o.InsertCaret, parseCaret);
    r.read(QStringLiteral("OverwriteCaret"), o.OverwriteCaret, parseCaret);
    r.readBool(QStringLiteral("HideSelection"), o.HideSelection);
    r.readInt(QStringLiteral("MaxScrollWidth"), o.MaxScrollWidth, 1, kMaxScrollWidthLimit);
    r.readInt(QStringLiteral("MaxUndo"), o.MaxUndo, 0, kMaxUndoLimit);
    r.readColour(QStringLiteral("SelectedColor.Foreground"), o.SelectedColor.foreground);
    r.readColour(QStringLiteral("SelectedColor.Background"), o.SelectedColor.background);
    r.readInt(QStringLiteral("TabWidth"), o.TabWidth, kMinTabWidth, kMaxTabWidth);

    // Names come back in their file spelling and file order. A line whose command is unknown, or
    // whose keys do not parse, leaves that command's default bindings.
    for (const QString &name : sections.keys(kKeystrokesSection)) {
        const EditorCommand *command = EditorCommands::find(name);
        if (!command)
            continue;
        // The dereference holds because the name was taken from this same section.
        const auto keys = parseKeys(*sections.value(kKeystrokesSection, name));
        if (!keys)
            continue;
        // Every binding with the matched command name is updated, so both keys are replaced
        // together.
        for (Keystroke &keystroke : o.Keystrokes)
            if (keystroke.command == command->name) {
                keystroke.key = keys->first;
                keystroke.alternateKey = keys->second;
            }
    }
    return o;
}

EditorOptions EditorOptions::load(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the defaults with no error.
    if (!file.open(QIODevice::ReadOnly))
        return EditorOptions();
    QByteArray bytes = file.readAll();
    // These three leading bytes are removed when present, so the first section header is still
    // found after decoding.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return parse(QString::fromUtf8(bytes));
}

bool EditorOptions::save(const QString &path, QString *error) const
{
    // The result and *error are writeFileSafely's, given the UTF-8 of serialize.
    return writeFileSafely(path, serialize().toUtf8(), error);
}

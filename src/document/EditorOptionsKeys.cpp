/*
 * Holds the table of editor commands with their default key bindings, and converts key
 * combinations to and from text. all() turns the constant table into a list of EditorCommand once,
 * and find() searches that list by name. toText() writes the modifier bits in kModifierNames order
 * and then names what is left through keyName(). fromText() strips modifier prefixes and passes
 * the rest to keyCode(). keyName() and keyCode() share namedKeys(), so a named key such as Left,
 * or a non-zero hexadecimal code with no modifier bits, reads back as the same value.
 */
#include "document/EditorOptionsKeys.h"

#include <Qt>

#include <array>
#include <utility>

namespace {

// Modifier bits as plain ints, so they combine with key codes in constant expressions and in the
// table below.
constexpr int Shift = Qt::ShiftModifier;
constexpr int Ctrl = Qt::ControlModifier;
constexpr int Alt = Qt::AltModifier;
constexpr int Meta = Qt::MetaModifier;
constexpr int Keypad = Qt::KeypadModifier;
// These are the bits toText() removes before naming the key, and the bits a hexadecimal code given
// to keyCode() may not carry.
constexpr int kModifierMask = Shift | Ctrl | Alt | Meta | Keypad;

// One table row kept as constant data; all() turns the UTF-16 literals into QString. A key or
// alternateKey of 0 means no binding in that slot, as in ScrollToStart.
struct CommandRow {
    const char16_t *name;
    int id;
    int key;
    int alternateKey;
    const char16_t *description;
};

// The commands and bindings of the editor control as it comes, with the
// program's own descriptions.
const CommandRow kCommands[] = {
    {u"LineDown", 2300, Qt::Key_Down, 0, u"Wiersz w dół"},
    {u"LineDownExtend", 2301, Shift | Qt::Key_Down, 0, u"Zaznacz wiersz w dół"},
    {u"LineDownRectExtend", 2426, Alt | Shift | Qt::Key_Down, 0, u"Zaznacz kolumnę wiersz w dół"},
    {u"LineScrollDown", 2342, Ctrl | Qt::Key_Down, 0, u"Przewiń widok o wiersz w dół"},
    {u"LineUp", 2302, Qt::Key_Up, 0, u"Wiersz w górę"},
    {u"LineUpExtend", 2303, Shift | Qt::Key_Up, 0, u"Zaznacz wiersz w górę"},
    {u"LineUpRectExtend", 2427, Alt | Shift | Qt::Key_Up, 0, u"Zaznacz kolumnę wiersz w górę"},
    {u"LineScrollUp", 2343, Ctrl | Qt::Key_Up, 0, u"Przewiń widok o wiersz w górę"},
    {u"ScrollToStart", 2628, 0, 0, u"Przewiń na początek dokumentu"},
    {u"ScrollToEnd", 2629, 0, 0, u"Przewiń na koniec dokumentu"},
    {u"VerticalCentreCaret", 2619, 0, 0, u"Wyśrodkuj bieżący wiersz w pionie"},
    {u"ParaDown", 2413, Ctrl | Qt::Key_BracketRight, 0, u"Akapit w dół"},
    {u"ParaDownExtend", 2414, Ctrl | Shift | Qt::Key_BracketRight, 0, u"Zaznacz akapit w dół"},
    {u"ParaUp", 2415, Ctrl | Qt::Key_BracketLeft, 0, u"Akapit w górę"},
    {u"ParaUpExtend", 2416, Ctrl | Shift | Qt::Key_BracketLeft, 0, u"Zaznacz akapit w górę"},
    {u"CharLeft", 2304, Qt::Key_Left, 0, u"Znak w lewo"},
    {u"CharLeftExtend", 2305, Shift | Qt::Key_Left, 0, u"Zaznacz znak w lewo"},
    {u"CharLeftRectExtend", 2428, Alt | Shift | Qt::Key_Left, 0, u"Zaznacz kolumnę znak w lewo"},
    {u"CharRight", 2306, Qt::Key_Right, 0, u"Znak w prawo"},
    {u"CharRightExtend", 2307, Shift | Qt::Key_Right, 0, u"Zaznacz znak w prawo"},
    {u"CharRightRectExtend", 2429, Alt | Shift | Qt::Key_Right, 0, u"Zaznacz kolumnę znak w prawo"},
    {u"WordLeft", 2308, Ctrl | Qt::Key_Left, 0, u"Słowo w lewo"},
    {u"WordLeftExtend", 2309, Ctrl | Shift | Qt::Key_Left, 0, u"Zaznacz słowo w lewo"},
    {u"WordRight", 2310, Ctrl | Qt::Key_Right, 0, u"Słowo w prawo"},
    {u"WordRightExtend", 2311, Ctrl | Shift | Qt::Key_Right, 0, u"Zaznacz słowo w prawo"},
    {u"WordLeftEnd", 2439, 0, 0, u"Na koniec poprzedniego słowa"},
    {u"WordLeftEndExtend", 2440, 0, 0, u"Zaznacz do końca poprzedniego słowa"},
    {u"WordRightEnd", 2441, 0, 0, u"Na koniec następnego słowa"},
    {u"WordRightEndExtend", 2442, 0, 0, u"Zaznacz do końca następnego słowa"},
    {u"WordPartLeft", 2390, Ctrl | Qt::Key_Slash, 0, u"Część słowa w lewo"},
    {u"WordPartLeftExtend", 2391, Ctrl | Shift | Qt::Key_Slash, 0, u"Zaznacz część słowa w lewo"},
    {u"WordPartRight", 2392, Ctrl | Qt::Key_Backslash, 0, u"Część słowa w prawo"},
    {u"WordPartRightExtend", 2393, Ctrl | Shift | Qt::Key_Backslash, 0, u"Zaznacz część słowa w prawo"},
    {u"Home", 2312, 0, 0, u"Początek wiersza"},
    {u"HomeExtend", 2313, 0, 0, u"Zaznacz do początku wiersza"},
    {u"HomeRectExtend", 2430, 0, 0, u"Zaznacz kolumnę do początku wiersza"},
    {u"HomeDisplay", 2345, Alt | Qt::Key_Home, 0, u"Początek wiersza ekranowego"},
    {u"HomeDisplayExtend", 2346, 0, 0, u"Zaznacz do początku wiersza ekranowego"},
    {u"HomeWrap", 2349, 0, 0, u"Początek wiersza ekranowego lub wiersza"},
    {u"HomeWrapExtend", 2450, 0, 0, u"Zaznacz do początku wiersza ekranowego lub wiersza"},
    {u"VCHome", 2331, Qt::Key_Home, 0, u"Pierwszy widoczny znak wiersza"},
    {u"VCHomeExtend", 2332, Shift | Qt::Key_Home, 0, u"Zaznacz do pierwszego widocznego znaku wiersza"},
    {u"VCHomeRectExtend", 2431, Alt | Shift | Qt::Key_Home, 0, u"Zaznacz kolumnę do pierwszego widocznego znaku wiersza"},
    {u"VCHomeWrap", 2453, 0, 0, u"Pierwszy widoczny znak wiersza ekranowego lub wiersza"},
    {u"VCHomeWrapExtend", 2454, 0, 0, u"Zaznacz do pierwszego widocznego znaku wiersza ekranowego lub wiersza"},
    {u"LineEnd", 2314, Qt::Key_End, 0, u"Koniec wiersza"},
    {u"LineEndExtend", 2315, Shift | Qt::Key_End, 0, u"Zaznacz do końca wiersza"},
    {u"LineEndRectExtend", 2432, Alt | Shift | Qt::Key_End, 0, u"Zaznacz kolumnę do końca wiersza"},
    {u"LineEndDisplay", 2347, Alt | Qt::Key_End, 0, u"Koniec wiersza ekranowego"},
    {u"LineEndDisplayExtend", 2348, 0, 0, u"Zaznacz do końca wiersza ekranowego"},
    {u"LineEndWrap", 2451, 0, 0, u"Koniec wiersza ekranowego lub wiersza"},
    {u"LineEndWrapExtend", 2452, 0, 0, u"Zaznacz do końca wiersza ekranowego lub wiersza"},
    {u"DocumentStart", 2316, Ctrl | Qt::Key_Home, 0, u"Początek dokumentu"},
    {u"DocumentStartExtend", 2317, Ctrl | Shift | Qt::Key_Home, 0, u"Zaznacz do początku dokumentu"},
    {u"DocumentEnd", 2318, Ctrl | Qt::Key_End, 0, u"Koniec dokumentu"},
    {u"DocumentEndExtend", 2319, Ctrl | Shift | Qt::Key_End, 0, u"Zaznacz do końca dokumentu"},
    {u"PageUp", 2320, Qt::Key_PageUp, 0, u"Strona w górę"},
    {u"PageUpExtend", 2321, Shift | Qt::Key_PageUp, 0, u"Zaznacz stronę w górę"},
    {u"PageUpRectExtend", 2433, Alt | Shift | Qt::Key_PageUp, 0, u"Zaznacz kolumnę stronę w górę"},
    {u"PageDown", 2322, Qt::Key_PageDown, 0, u"Strona w dół"},
    {u"PageDownExtend", 2323, Shift | Qt::Key_PageDown, 0, u"Zaznacz stronę w dół"},
    {u"PageDownRectExtend", 2434, Alt | Shift | Qt::Key_PageDown, 0, u"Zaznacz kolumnę stronę w dół"},
    {u"StutteredPageUp", 2435, 0, 0, u"Do góry strony, potem strona w górę"},
    {u"StutteredPageUpExtend", 2436, 0, 0, u"Zaznacz do góry strony, potem stronę w górę"},
    {u"StutteredPageDown", 2437, 0, 0, u"Do dołu strony, potem strona w dół"},
    {u"StutteredPageDownExtend", 2438, 0, 0, u"Zaznacz do dołu strony, potem stronę w dół"},
    {u"Delete", 2180, Qt::Key_Delete, 0, u"Usuń bieżący znak"},
    {u"DeleteBack", 2326, Qt::Key_Backspace, Shift | Qt::Key_Backspace, u"Usuń poprzedni znak"},
    {u"DeleteBackNotLine", 2344, 0, 0, u"Usuń poprzedni znak, ale nie na początku wiersza"},
    {u"DeleteWordLeft", 2335, Ctrl | Qt::Key_Backspace, 0, u"Usuń słowo w lewo"},
    {u"DeleteWordRight", 2336, Ctrl | Qt::Key_Delete, 0, u"Usuń słowo w prawo"},
    {u"DeleteWordRightEnd", 2518, 0, 0, u"Usuń do końca następnego słowa"},
    {u"DeleteLineLeft", 2395, Ctrl | Shift | Qt::Key_Backspace, 0, u"Usuń do początku wiersza"},
    {u"DeleteLineRight", 2396, Ctrl | Shift | Qt::Key_Delete, 0, u"Usuń do końca wiersza"},
    {u"LineDelete", 2338, Ctrl | Shift | Qt::Key_L, 0, u"Usuń bieżący wiersz"},
    {u"LineCut", 2337, Ctrl | Qt::Key_L, 0, u"Wytnij bieżący wiersz"},
    {u"LineCopy", 2455, Ctrl | Shift | Qt::Key_T, 0, u"Kopiuj bieżący wiersz"},
    {u"LineTranspose", 2339, Ctrl | Qt::Key_T, 0, u"Zamień bieżący wiersz z poprzednim"},
    {u"LineDuplicate", 2404, 0, 0, u"Powiel bieżący wiersz"},
    {u"SelectAll", 2013, Ctrl | Qt::Key_A, 0, u"Zaznacz wszystko"},
    {u"MoveSelectedLinesUp", 2620, 0, 0, u"Przesuń zaznaczone wiersze w górę"},
    {u"MoveSelectedLinesDown", 2621, 0, 0, u"Przesuń zaznaczone wiersze w dół"},
    {u"SelectionDuplicate", 2469, Ctrl | Qt::Key_D, 0, u"Powiel zaznaczenie"},
    {u"SelectionLowerCase", 2340, Ctrl | Qt::Key_U, 0, u"Zamień zaznaczenie na małe litery"},
    {u"SelectionUpperCase", 2341, Ctrl | Shift | Qt::Key_U, 0, u"Zamień zaznaczenie na wielkie litery"},
    {u"SelectionCut", 2177, Ctrl | Qt::Key_X, Shift | Qt::Key_Delete, u"Wytnij zaznaczenie"},
    {u"SelectionCopy", 2178, Ctrl | Qt::Key_C, Ctrl | Qt::Key_Insert, u"Kopiuj zaznaczenie"},
    {u"Paste", 2179, Ctrl | Qt::Key_V, Shift | Qt::Key_Insert, u"Wklej"},
    {u"EditToggleOvertype", 2324, Qt::Key_Insert, 0, u"Przełącz wstawianie i zastępowanie"},
    {u"Newline", 2329, Qt::Key_Return, Shift | Qt::Key_Return, u"Nowy wiersz"},
    {u"Formfeed", 2330, 0, 0, u"Wysuw strony"},
    {u"Tab", 2327, Qt::Key_Tab, 0, u"Wcięcie o jeden poziom"},
    {u"Backtab", 2328, Shift | Qt::Key_Tab, 0, u"Cofnięcie wcięcia o jeden poziom"},
    {u"Cancel", 2325, Qt::Key_Escape, 0, u"Anuluj"},
    {u"Undo", 2176, Ctrl | Qt::Key_Z, Alt | Qt::Key_Backspace, u"Cofnij"},
    {u"Redo", 2011, Ctrl | Qt::Key_Y, 0, u"Ponów"},
    {u"ZoomIn", 2333, Ctrl | Qt::Key_Plus, 0, u"Powiększ"},
    {u"ZoomOut", 2334, Ctrl | Qt::Key_Minus, 0, u"Pomniejsz"},
};

} // namespace

namespace EditorCommands {

// The list is built once, on the first call, in kCommands order. C++ runs the initialisation of a
// function-local static only once, even when threads reach it together, so references into it stay
// valid for the rest of the run.
const QList<EditorCommand> &all()
{
    static const QList<EditorCommand> commands = [] {
        QList<EditorCommand> list;
        for (const CommandRow &row : kCommands)
            list.append(EditorCommand{QString::fromUtf16(row.name), row.id, row.key,
                                      row.alternateKey, QString::fromUtf16(row.description)});
        return list;
    }();
    return commands;
}

// Linear search over all(), comparing without regard to case, so "linedown" finds LineDown. The
// first match wins, and no match gives nullptr. The pointer refers into the static list and so
// never dangles.
const EditorCommand *find(QStringView name)
{
    for (const EditorCommand &command : all())
        if (QStringView(command.name).compare(name, Qt::CaseInsensitive) == 0)
            return &command;
    return nullptr;
}

} // namespace EditorCommands

namespace KeyText {

namespace {

// Modifier names in the order they are written.
const std::array<std::pair<int, QStringView>, 5> kModifierNames{{
    {Meta, u"Meta"},
    {Ctrl, u"Ctrl"},
    {Alt, u"Alt"},
    {Shift, u"Shift"},
    {Keypad, u"Num"},
}};

// Names for keys without a printable character, built once on first use. keyName() and keyCode()
// both scan it from the front, so a code or name listed twice would resolve to its first entry.
const QList<std::pair<int, QString>> &namedKeys()
{
    static const QList<std::pair<int, QString>> keys = [] {
        // Tab and Backtab are separate Qt keys, as are Return and Enter, so each gets its own
        // name.
        QList<std::pair<int, QString>> list{
            {Qt::Key_Space, QStringLiteral("Space")},
            {Qt::Key_Escape, QStringLiteral("Esc")},
            {Qt::Key_Tab, QStringLiteral("Tab")},
            {Qt::Key_Backtab, QStringLiteral("Backtab")},
            {Qt::Key_Backspace, QStringLiteral("Backspace")},
            {Qt::Key_Return, QStringLiteral("Return")},
            {Qt::Key_Enter, QStringLiteral("Enter")},
            {Qt::Key_Insert, QStringLiteral("Ins")},
            {Qt::Key_Delete, QStringLiteral("Del")},
            {Qt::Key_Pause, QStringLiteral("Pause")},
            {Qt::Key_Print, QStringLiteral("Print")},
            {Qt::Key_SysReq, QStringLiteral("SysReq")},
            {Qt::Key_Clear, QStringLiteral("Clear")},
            {Qt::Key_Home, QStringLiteral("Home")},
            {Qt::Key_End, QStringLiteral("End")},
            {Qt::Key_Left, QStringLiteral("Left")},
            {Qt::Key_Up, QStringLiteral("Up")},
            {Qt::Key_Right, QStringLiteral("Right")},
            {Qt::Key_Down, QStringLiteral("Down")},
            {Qt::Key_PageUp, QStringLiteral("PgUp")},
            {Qt::Key_PageDown, QStringLiteral("PgDown")},
            {Qt::Key_CapsLock, QStringLiteral("CapsLock")},
            {Qt::Key_NumLock, QStringLiteral("NumLock")},
            {Qt::Key_ScrollLock, QStringLiteral("ScrollLock")},
            {Qt::Key_Menu, QStringLiteral("Menu")},
            {Qt::Key_Help, QStringLiteral("Help")},
        };
        // F1 to F35 are added by arithmetic, which relies on Qt numbering those keys consecutively
        // from Key_F1. For example, n = 5 gives Key_F1 + 4, named "F5".
        for (int n = 1; n <= 35; ++n)
            list.append({Qt::Key_F1 + n - 1, QStringLiteral("F%1").arg(n)});
        return list;
    }();
    return keys;
}

constexpr int kSpecialKeys = 0x01000000; // codes from here on are not characters

// Names one key code without modifiers: a named key first, then a printable non-space character,
// and otherwise the code as eight hexadecimal digits. Qt::Key_Left gives "Left", Qt::Key_A (0x41)
// gives "A", and 0 gives "0x00000000".
QString keyName(int code)
{
    for (const auto &[key, name] : namedKeys())
        if (key == code)
            return name;
    // Codes of 0x20 and below are control characters or the space, which namedKeys() already
    // names. The special range from kSpecialKeys up is left to the hexadecimal form.
    if (code > 0x20 && code < kSpecialKeys) {
        const char32_t ch = static_cast<char32_t>(code);
        // Spaces other than U+0020 would vanish when fromText() trims its input, so they also fall
        // through to the hexadecimal form.
        if (QChar::isPrint(ch) && !QChar::isSpace(ch))
            return QString::fromUcs4(&ch, 1);
    }
    // keyCode() accepts this form back, as long as the code is non-zero and carries no modifier
    // bit.
    return QStringLiteral("0x%1").arg(code, 8, 16, QLatin1Char('0'));
}

// Reads one key name without modifiers. Returns nothing for empty text, for a hexadecimal code
// that is zero, unparsable or holds a modifier bit, and for text that is neither a named key nor a
// single printable character.
std::optional<int> keyCode(QStringView name)
{
    if (name.isEmpty())
        return std::nullopt;
    // Named keys are tried before the other forms and without regard to case, so "esc" and "ESC"
    // both give Qt::Key_Escape.
    for (const auto &[key, keyName] : namedKeys())
        if (name.compare(keyName, Qt::CaseInsensitive) == 0)
            return key;
    // The size check leaves the bare text "0x" to the single-character test below, which rejects
    // it because it has two characters. The prefix may also be written "0X".
    if (name.size() > 2 && name.startsWith(u"0x", Qt::CaseInsensitive)) {
        bool ok = false;
        const uint code = name.mid(2).toUInt(&ok, 16);
        // Modifiers may only come from the prefixes fromText() strips. For example, "0x04000041"
        // fails because it holds the Ctrl bit.
        if (ok && code > 0 && (code & static_cast<uint>(kModifierMask)) == 0)
            return static_cast<int>(code);
        return std::nullopt;
    }
    // One character, letters in capitals as the keys carry them.
    const QList<uint> chars = name.toUcs4();
    // Accepts exactly one printable code point above the space; "ab" or a control character gives
    // nothing. Counting code points rather than UTF-16 units lets a character outside the Basic
    // Multilingual Plane through as a single key.
    if (chars.size() != 1 || chars.front() <= 0x20 || !QChar::isPrint(chars.front()))
        return std::nullopt;
    // Upper-casing makes "a" and "A" the same key, Qt::Key_A (0x41). Characters with no capital
    // stay as they are.
    return static_cast<int>(QChar::toUpper(chars.front()));
}

} // namespace

// Modifiers come first, always in kModifierNames order whatever the bits, each followed by "+".
// Ctrl|Shift|Qt::Key_Left gives "Ctrl+Shift+Left", and Ctrl|Qt::Key_Plus gives "Ctrl++".
QString toText(int key)
{
    // 0 means no binding and is written as empty text, which fromText() reads back as 0.
    if (key == 0)
        return QString();
    QString text;
    for (const auto &[bit, name] : kModifierNames)
        if (key & bit)
            text += name.toString() + u'+';
    return text + keyName(key & ~kModifierMask);
}

// Surrounding whitespace is ignored and empty text means no binding (0). Nothing is returned when
// the part after the modifiers names no key.
std::optional<int> fromText(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return 0;
    int modifiers = 0;
    // Modifier prefixes first; what is left names the key, which may be "+".
    for (bool more = true; more;) {
        more = false;
        for (const auto &[bit, name] : kModifierNames) {
            const qsizetype length = name.size() + 1;
            // Requiring text longer than the prefix keeps at least one character for the key. That
            // is how "Ctrl++" parses: "Ctrl+" is taken off, and the second "+" is left to give
            // Qt::Key_Plus.
            if (text.size() > length && text.startsWith(name, Qt::CaseInsensitive)
                && text[name.size()] == u'+') {
                modifiers |= bit;
                text = text.mid(length);
                more = true;
            }
        }
    }
    // A lone modifier such as "Ctrl" is never stripped, because nothing follows it, and keyCode()
    // then rejects it as an unknown name.
    const std::optional<int> code = keyCode(text);
    if (!code)
        return std::nullopt;
    return *code | modifiers;
}

} // namespace KeyText

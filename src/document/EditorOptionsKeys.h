#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The commands of the editor that keys can be bound to, with the keys the
// designed editor binds. Keys are Qt key combinations: the key code plus the
// modifier bits (Qt::SHIFT, Qt::CTRL, Qt::ALT, Qt::META), 0 for none.
struct EditorCommand {
    QString name;       // the name kalvero.edo uses
    int id = 0;         // the editor control's command number
    int key = 0;        // the designed binding
    int alternateKey = 0;
    QString description; // what the options dialog shows
};

namespace EditorCommands {

// Every command, in the order the options dialog lists them.
const QList<EditorCommand> &all();
// The command of that name (compared without regard to case), or nullptr.
const EditorCommand *find(QStringView name);

} // namespace EditorCommands

// Key combinations as text, the way the window framework's portable key
// names spell them: "Ctrl+Shift+Left", "Alt+Backspace", "Ctrl++", "F5".
// Modifiers come in the order Meta, Ctrl, Alt, Shift, Num (keypad).
namespace KeyText {

// "" for 0; a key without a name is written as its code in hexadecimal.
QString toText(int key);
// The key for a text (names and modifiers without regard to case); "" gives
// 0; nothing when the text names no key.
std::optional<int> fromText(QStringView text);

} // namespace KeyText

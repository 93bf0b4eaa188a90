#include "tools/ToolCommands.h"

#include "platform/codepage/Windows1250.h"
#include "platform/editor/Editor.h"
#include "ui/Prompts.h"
#include "tools/AmountInWords.h"
#include "tools/CharTransforms.h"
#include "tools/IntegerText.h"
#include "tools/KeyDialogs.h"
#include "tools/Morse.h"
#include "tools/Radix.h"
#include "tools/RomanNumerals.h"
#include "tools/SelectionCommand.h"
#include "tools/XorCipher.h"

namespace ToolCommands {

namespace {

// A tool that always gives a new text.
template <typename Function>
void runAlways(Editor &editor, Function function)
{
    SelectionCommand::run(editor, [&function](const QByteArray &text) {
        return std::optional<QByteArray>(function(text));
    });
}

void showNotAnInteger(Editor &editor, const QByteArray &text)
{
    Prompts::current().standardError(
        &editor, IntegerText::notValidIntegerMessage(Windows1250::decode(text)));
}

} // namespace

void mROT13Click(Editor &editor) { runAlways(editor, CharTransforms::rot13); }
void mUpperClick(Editor &editor) { runAlways(editor, CharTransforms::toUpper); }
void mLowerClick(Editor &editor) { runAlways(editor, CharTransforms::toLower); }
void mReverseClick(Editor &editor) { runAlways(editor, CharTransforms::reversed); }

void mCodeXORintClick(Editor &editor)
{
    if (!SelectionCommand::hasSelection(editor))
        return;
    const std::optional<int> key = KeyDialogs::current().askNumber(&editor);
    if (!key)
        return;
    runAlways(editor, [key](const QByteArray &text) { return XorCipher::withNumber(text, *key); });
}

// Asks for the password (only when text is selected) and runs the cipher
// with its single-byte form.
static void withPassword(Editor &editor, QByteArray (*cipher)(QByteArrayView, QByteArrayView))
{
    if (!SelectionCommand::hasSelection(editor))
        return;
    const std::optional<QString> password = KeyDialogs::current().askPassword(&editor);
    if (!password)
        return;
    const QByteArray key = Windows1250::encode(*password);
    runAlways(editor, [&key, cipher](const QByteArray &text) { return cipher(text, key); });
}

void mCodeXORpassClick(Editor &editor) { withPassword(editor, XorCipher::toHex); }
void mDecodeXORpassClick(Editor &editor) { withPassword(editor, XorCipher::fromHex); }

void mMorseEncodeClick(Editor &editor) { runAlways(editor, Morse::encode); }
void mMorseDecodeClick(Editor &editor) { runAlways(editor, Morse::decode); }

void mToRomanClick(Editor &editor)
{
    SelectionCommand::run(editor, [&editor](const QByteArray &text) -> std::optional<QByteArray> {
        const std::optional<qint32> number = IntegerText::parseInt32(text);
        if (!number) {
            showNotAnInteger(editor, text);
            return std::nullopt;
        }
        return RomanNumerals::toRoman(*number);
    });
}

void mFromRomanClick(Editor &editor)
{
    runAlways(editor, [](const QByteArray &text) {
        return QByteArray::number(RomanNumerals::fromRoman(text));
    });
}

void convertRadix(Editor &editor, int fromBase, int toBase)
{
    SelectionCommand::run(editor, [&](const QByteArray &text) -> std::optional<QByteArray> {
        const Radix::Conversion conversion = Radix::convert(text, fromBase, toBase);
        switch (conversion.status) {
        case Radix::Conversion::Converted:
            return conversion.text;
        case Radix::Conversion::NotAnInteger:
            showNotAnInteger(editor, text);
            return std::nullopt;
        case Radix::Conversion::NotDigits:
            break;
        }
        return std::nullopt;
    });
}

void mSlownieClick(Editor &editor) { runAlways(editor, AmountInWords::spell); }

} // namespace ToolCommands

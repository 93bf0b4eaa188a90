/*
 * Implements the tools-menu commands as thin wrappers that hand a byte-level tool to
 * SelectionCommand::run. runAlways adapts a tool that never refuses. The key commands check the
 * selection and ask for their key before running. The Roman and base commands can refuse, and they
 * show the standard error box for text that is no integer.
 */
#include "tools/ToolCommands.h"

#include "platform/codepage/Windows1250.h"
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
void runAlways(DocumentText &text, QWidget *parent, Function function)
{
    SelectionCommand::run(text, parent, [&function](const QByteArray &singleByte) {
        // Every result is wrapped as present, so the selection is always replaced, even by an
        // empty text.
        return std::optional<QByteArray>(function(singleByte));
    });
}

void showNotAnInteger(QWidget *parent, const QByteArray &singleByte)
{
    // The message quotes the bytes decoded back, so a character outside the code page shows as
    // "?".
    Prompts::current().standardError(
        parent, IntegerText::notValidIntegerMessage(Windows1250::decode(singleByte)));
}

} // namespace

void mROT13Click(DocumentText &text, QWidget *parent) { runAlways(text, parent, CharTransforms::rot13); }
void mUpperClick(DocumentText &text, QWidget *parent) { runAlways(text, parent, CharTransforms::toUpper); }
void mLowerClick(DocumentText &text, QWidget *parent) { runAlways(text, parent, CharTransforms::toLower); }
void mReverseClick(DocumentText &text, QWidget *parent) { runAlways(text, parent, CharTransforms::reversed); }

void mCodeXORintClick(DocumentText &text, QWidget *parent)
{
    // Checked before the question so that nothing is asked without a selection; run checks again
    // itself.
    if (!SelectionCommand::hasSelection(text))
        return;
    const std::optional<int> key = KeyDialogs::current().askNumber(parent);
    if (!key)
        return;
    // In a column selection each row is ciphered separately with the same key.
    runAlways(text, parent,
              [key](const QByteArray &singleByte) { return XorCipher::withNumber(singleByte, *key); });
}

// Asks for the password (only when text is selected) and runs the cipher
// with its single-byte form.
static void withPassword(DocumentText &text, QWidget *parent,
                         QByteArray (*cipher)(QByteArrayView, QByteArrayView))
{
    if (!SelectionCommand::hasSelection(text))
        return;
    const std::optional<QString> password = KeyDialogs::current().askPassword(parent);
    if (!password)
        return;
    // The password is converted with the same code page as the text, so characters it lacks become
    // "?" in the key as well.
    const QByteArray key = Windows1250::encode(*password);
    // key is captured by reference; run calls the tool before this function returns.
    runAlways(text, parent, [&key, cipher](const QByteArray &singleByte) { return cipher(singleByte, key); });
}

void mCodeXORpassClick(DocumentText &text, QWidget *parent) { withPassword(text, parent, XorCipher::toHex); }
void mDecodeXORpassClick(DocumentText &text, QWidget *parent) { withPassword(text, parent, XorCipher::fromHex); }

void mMorseEncodeClick(DocumentText &text, QWidget *parent) { runAlways(text, parent, Morse::encode); }
void mMorseDecodeClick(DocumentText &text, QWidget *parent) { runAlways(text, parent, Morse::decode); }

void mToRomanClick(DocumentText &text, QWidget *parent)
{
    SelectionCommand::run(text, parent, [parent](const QByteArray &singleByte) -> std::optional<QByteArray> {
        // The whole selection must be the number: leading spaces pass, but a trailing one makes
        // the text no integer.
        const std::optional<qint32> number = IntegerText::parseInt32(singleByte);
        if (!number) {
            // In a column selection the first failing row shows the box and stops the command, so
            // no row changes.
            showNotAnInteger(parent, singleByte);
            return std::nullopt;
        }
        // 0 and negative numbers give the empty numeral, so the selection is replaced by nothing.
        return RomanNumerals::toRoman(*number);
    });
}

void mFromRomanClick(DocumentText &text, QWidget *parent)
{
    runAlways(text, parent, [](const QByteArray &singleByte) {
        // fromRoman never refuses, so text that is not a numeral becomes "0".
        return QByteArray::number(RomanNumerals::fromRoman(singleByte));
    });
}

void convertRadix(DocumentText &text, QWidget *parent, int fromBase, int toBase)
{
    // All captures are by reference; run calls the tool only before convertRadix returns.
    SelectionCommand::run(text, parent, [&](const QByteArray &singleByte) -> std::optional<QByteArray> {
        const Radix::Conversion conversion = Radix::convert(singleByte, fromBase, toBase);
        switch (conversion.status) {
        case Radix::Conversion::Converted:
            return conversion.text;
        case Radix::Conversion::NotAnInteger:
            showNotAnInteger(parent, singleByte);
            return std::nullopt;
        // Silent: for example "FF" from base 16 is not digits, because only lower-case letters
        // count.
        case Radix::Conversion::NotDigits:
            break;
        }
        return std::nullopt;
    });
}

void mSlownieClick(DocumentText &text, QWidget *parent) { runAlways(text, parent, AmountInWords::spell); }

} // namespace ToolCommands

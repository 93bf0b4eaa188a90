/*
 * Builds the tools menu: submenus for ciphers, Morse, Roman numerals and base conversion, then
 * items for spelling out amounts and for the plain text transforms. Each item is a QAction whose
 * triggered signal runs a ToolCommands function on the document's text, with the given window as
 * parent for questions. The connection's context is the document, so Qt breaks it when the
 * document is destroyed. The base-conversion submenu is generated from the four bases rather than
 * listed.
 */
#include "tools/ToolsMenu.h"

#include "model/TextDocument.h"
#include "tools/ToolCommands.h"

#include <QAction>
#include <QMenu>

#include <functional>

namespace {

QMenu *addSubmenu(QMenu *menu, const QString &name, const QString &title)
{
    QMenu *submenu = menu->addMenu(title);
    // Object names let each submenu be found by name.
    submenu->setObjectName(name);
    return submenu;
}

// An item whose command runs on the document's text, its questions over
// window; it goes quiet if the document goes first.
void addCommand(QMenu *menu, TextDocument &document, QWidget *window, const QString &name,
                const QString &text, std::function<void(DocumentText &, QWidget *)> command)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(name);
    // With the document as context object, the lambda's reference to it is never used after the
    // document is gone.
    QObject::connect(action, &QAction::triggered, &document,
                     [&document, window, command = std::move(command)] { command(document.text(), window); });
}

QString baseName(int base)
{
    switch (base) {
    case 2: return QStringLiteral("Bin");
    case 8: return QStringLiteral("Oct");
    case 10: return QStringLiteral("Dec");
    // Any base other than 2, 8 or 10 is named "Hex".
    default: return QStringLiteral("Hex");
    }
}

void addRadixMenus(QMenu *convert, TextDocument &document, QWidget *window)
{
    const int bases[] = {2, 8, 10, 16};
    // Four source submenus of three targets each give the twelve commands, for example "mBinTo"
    // holding "mBinToHex" titled "...Hex".
    for (const int from : bases) {
        QMenu *fromMenu = addSubmenu(convert, QStringLiteral("m%1To").arg(baseName(from)),
                                     QStringLiteral("%1 to...").arg(baseName(from)));
        for (const int to : bases) {
            // A base never converts to itself.
            if (to == from)
                continue;
            addCommand(fromMenu, document, window,
                       QStringLiteral("m%1To%2").arg(baseName(from), baseName(to)),
                       QStringLiteral("...%1").arg(baseName(to)),
                       [from, to](DocumentText &text, QWidget *parent) {
                           ToolCommands::convertRadix(text, parent, from, to);
                       });
        }
    }
}

} // namespace

QMenu *createToolsMenu(TextDocument &document, QWidget *parent)
{
    // Parented to parent, so the menu is deleted with it.
    auto *tools = new QMenu(QStringLiteral("Narzędzia"), parent);
    tools->setObjectName(QStringLiteral("mTools"));

    QMenu *coding = addSubmenu(tools, QStringLiteral("mCoding"), QStringLiteral("Szyfrowanie"));
    addCommand(coding, document, parent, QStringLiteral("mCodeXORint"),
               QStringLiteral("Szyfruj / Deszyfruj XOR na liczbę..."),
               ToolCommands::mCodeXORintClick);
    addCommand(coding, document, parent, QStringLiteral("mCodeXORpass"),
               QStringLiteral("Szyfruj XOR na hasło..."), ToolCommands::mCodeXORpassClick);
    addCommand(coding, document, parent, QStringLiteral("mDecodeXORpass"),
               QStringLiteral("Deszyfruj XOR na hasło..."), ToolCommands::mDecodeXORpassClick);

    QMenu *morse = addSubmenu(tools, QStringLiteral("mMorse"), QStringLiteral("Morse"));
    addCommand(morse, document, parent, QStringLiteral("mMorseEncode"), QStringLiteral("Koduj"),
               ToolCommands::mMorseEncodeClick);
    addCommand(morse, document, parent, QStringLiteral("mMorseDecode"), QStringLiteral("Dekoduj"),
               ToolCommands::mMorseDecodeClick);

    QMenu *roman = addSubmenu(tools, QStringLiteral("mRoman"), QStringLiteral("Liczby rzymskie"));
    addCommand(roman, document, parent, QStringLiteral("mToRoman"), QStringLiteral("Arabska na rzymską"),
               ToolCommands::mToRomanClick);
    addCommand(roman, document, parent, QStringLiteral("mFromRoman"), QStringLiteral("Rzymska na arabską"),
               ToolCommands::mFromRomanClick);

    // The submenu is created and filled in a single step.
    addRadixMenus(addSubmenu(tools, QStringLiteral("mConvert"), QStringLiteral("Konwersja systemów")),
                  document, parent);

    addCommand(tools, document, parent, QStringLiteral("mSlownie"), QStringLiteral("Słownie"),
               ToolCommands::mSlownieClick);

    // The separator puts the plain text transforms apart from the items above.
    tools->addSeparator();
    addCommand(tools, document, parent, QStringLiteral("mROT13"), QStringLiteral("ROT 13"),
               ToolCommands::mROT13Click);
    addCommand(tools, document, parent, QStringLiteral("mUpper"), QStringLiteral("Zmień na WIELKIE litery"),
               ToolCommands::mUpperClick);
    addCommand(tools, document, parent, QStringLiteral("mLower"), QStringLiteral("Zmień na małe litery"),
               ToolCommands::mLowerClick);
    addCommand(tools, document, parent, QStringLiteral("mReverse"), QStringLiteral("Odwróć tekst"),
               ToolCommands::mReverseClick);
    return tools;
}

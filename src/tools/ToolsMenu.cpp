#include "tools/ToolsMenu.h"

#include "platform/editor/Editor.h"
#include "tools/ToolCommands.h"

#include <QAction>
#include <QMenu>

#include <functional>

namespace {

QMenu *addSubmenu(QMenu *menu, const QString &name, const QString &title)
{
    QMenu *submenu = menu->addMenu(title);
    submenu->setObjectName(name);
    return submenu;
}

// An item whose command runs on the editor; it goes quiet if the editor goes first.
void addCommand(QMenu *menu, Editor *editor, const QString &name, const QString &text,
                std::function<void(Editor &)> command)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(name);
    QObject::connect(action, &QAction::triggered, editor,
                     [editor, command = std::move(command)] { command(*editor); });
}

QString baseName(int base)
{
    switch (base) {
    case 2: return QStringLiteral("Bin");
    case 8: return QStringLiteral("Oct");
    case 10: return QStringLiteral("Dec");
    default: return QStringLiteral("Hex");
    }
}

void addRadixMenus(QMenu *convert, Editor *editor)
{
    const int bases[] = {2, 8, 10, 16};
    for (const int from : bases) {
        QMenu *fromMenu = addSubmenu(convert, QStringLiteral("m%1To").arg(baseName(from)),
                                     QStringLiteral("%1 to...").arg(baseName(from)));
        for (const int to : bases) {
            if (to == from)
                continue;
            addCommand(fromMenu, editor,
                       QStringLiteral("m%1To%2").arg(baseName(from), baseName(to)),
                       QStringLiteral("...%1").arg(baseName(to)),
                       [from, to](Editor &e) { ToolCommands::convertRadix(e, from, to); });
        }
    }
}

} // namespace

QMenu *createToolsMenu(Editor *editor, QWidget *parent)
{
    auto *tools = new QMenu(QStringLiteral("Narzędzia"), parent);
    tools->setObjectName(QStringLiteral("mTools"));

    QMenu *coding = addSubmenu(tools, QStringLiteral("mCoding"), QStringLiteral("Szyfrowanie"));
    addCommand(coding, editor, QStringLiteral("mCodeXORint"),
               QStringLiteral("Szyfruj / Deszyfruj XOR na liczbę..."),
               ToolCommands::mCodeXORintClick);
    addCommand(coding, editor, QStringLiteral("mCodeXORpass"),
               QStringLiteral("Szyfruj XOR na hasło..."), ToolCommands::mCodeXORpassClick);
    addCommand(coding, editor, QStringLiteral("mDecodeXORpass"),
               QStringLiteral("Deszyfruj XOR na hasło..."), ToolCommands::mDecodeXORpassClick);

    QMenu *morse = addSubmenu(tools, QStringLiteral("mMorse"), QStringLiteral("Morse"));
    addCommand(morse, editor, QStringLiteral("mMorseEncode"), QStringLiteral("Koduj"),
               ToolCommands::mMorseEncodeClick);
    addCommand(morse, editor, QStringLiteral("mMorseDecode"), QStringLiteral("Dekoduj"),
               ToolCommands::mMorseDecodeClick);

    QMenu *roman = addSubmenu(tools, QStringLiteral("mRoman"), QStringLiteral("Liczby rzymskie"));
    addCommand(roman, editor, QStringLiteral("mToRoman"), QStringLiteral("Arabska na rzymską"),
               ToolCommands::mToRomanClick);
    addCommand(roman, editor, QStringLiteral("mFromRoman"), QStringLiteral("Rzymska na arabską"),
               ToolCommands::mFromRomanClick);

    addRadixMenus(addSubmenu(tools, QStringLiteral("mConvert"), QStringLiteral("Konwersja systemów")),
                  editor);

    addCommand(tools, editor, QStringLiteral("mSlownie"), QStringLiteral("Słownie"),
               ToolCommands::mSlownieClick);

    tools->addSeparator();
    addCommand(tools, editor, QStringLiteral("mROT13"), QStringLiteral("ROT 13"),
               ToolCommands::mROT13Click);
    addCommand(tools, editor, QStringLiteral("mUpper"), QStringLiteral("Zmień na WIELKIE litery"),
               ToolCommands::mUpperClick);
    addCommand(tools, editor, QStringLiteral("mLower"), QStringLiteral("Zmień na małe litery"),
               ToolCommands::mLowerClick);
    addCommand(tools, editor, QStringLiteral("mReverse"), QStringLiteral("Odwróć tekst"),
               ToolCommands::mReverseClick);
    return tools;
}

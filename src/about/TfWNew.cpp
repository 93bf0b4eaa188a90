/*
 * Builds the "what's new" dialog at a fixed size and centres it on the primary screen. Two
 * read-only tabs are filled from doc/whatsnew.txt and doc/knownbugs.txt through DocFile, a
 * ScrollingText of thanks sits below them, and there is a default Close button. run shows the
 * dialog modally and destroys it on return.
 */
#include "about/TfWNew.h"

#include "about/DocFile.h"
#include "about/ScrollingText.h"
#include "program/AppPaths.h"
#include "ui/Prompts.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

// CustomizeWindowHint with only the title and close hints gives a title bar with a close button
// and no minimise or maximise buttons.
TfWNew::TfWNew(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("fWNew"));
    setWindowTitle(QStringLiteral("Co nowego"));
    setFixedSize(376, 346);
    // The thanks are not wrapped: the window's small font keeps them inside it.
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    pages = new QTabWidget(this);
    pages->setGeometry(6, 6, 364, 236);
    auto makeMemo = [this](const char *name, const QString &title) {
        auto *memo = new QPlainTextEdit(pages);
        memo->setObjectName(QString::fromLatin1(name));
        memo->setReadOnly(true);
        // The scroll bars stay visible even when a file is short.
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        pages->addTab(memo, title);
        return memo;
    };
    cList = makeMemo("cList", QStringLiteral("Co nowego"));
    cList1 = makeMemo("cList1", QStringLiteral("Znane błędy"));

    cThanks = new ScrollingText(thanks(), this);
    cThanks->setObjectName(QStringLiteral("cThanks"));
    cThanks->setGeometry(6, 248, 364, 60);

    cClose = new QPushButton(QStringLiteral("Zamknij"), this);
    cClose->setObjectName(QStringLiteral("cClose"));
    cClose->setGeometry(150, 314, 75, 25);
    // Making the button the default lets Enter close the window, and closing accepts the dialog.
    cClose->setDefault(true);
    connect(cClose, &QPushButton::clicked, this, &QDialog::accept);

    // Each file on its own: a missing history still leaves the bugs to read.
    load(cList, QStringLiteral("doc/whatsnew.txt"));
    load(cList1, QStringLiteral("doc/knownbugs.txt"));

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfWNew::run(QWidget *parent)
{
    TfWNew window(parent);
    window.exec();
}

QStringList TfWNew::thanks()
{
    // The empty entry shows as a blank line in the scroll, because every entry takes one line's
    // height.
    return {
        QStringLiteral("Podziękowania dla:"),
        QStringLiteral("- autorów wszystkich komponentów użytych w tym programie"),
        QStringLiteral("- autorów wszelkiej grafiki w nim zawartej"),
        QStringLiteral("- Betatesterów :-D"),
        QStringLiteral("- uczestników grupy dyskusyjnej pl.comp.programming"),
        QString(),
        QStringLiteral("...i wszystkich innych, którzy pomagali..."),
    };
}

// A file that cannot be read is reported, and its page says so too.
void TfWNew::load(QPlainTextEdit *memo, const QString &relativeName)
{
    QString error;
    // When the file reads, its page gets the text and no error box appears.
    if (const auto text = DocFile::read(AppPaths::file(relativeName), &error)) {
        memo->setPlainText(*text);
        return;
    }
    // The window itself is not shown yet.
    Prompts::current().standardError(parentWidget(), error);
    // The tab holds the reported error instead of staying empty.
    memo->setPlainText(withFullStop(error));
}

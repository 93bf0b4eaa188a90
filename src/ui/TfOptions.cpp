/*
 * Builds the options dialog on three tabs and moves values between its controls and the program's
 * Settings and two recent-file lists, all held by reference. run keeps the intended order:
 * construct, fillControls, exec, and takeValues only on OK, so Cancel leaves every value
 * untouched. The recent-file count is the one value that is checked: it is typed into an editable
 * combo and must parse as an integer.
 */
#include "ui/TfOptions.h"

#include "program/MruList.h"
#include "program/ProgramContext.h"
#include "program/Settings.h"
#include "ui/HelpWindow.h"
#include "ui/NamedWidget.h"
#include "ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A group box with a vertical layout already set, so callers can add widgets through layout()
// without creating one.
QGroupBox *group(const QString &title, QWidget *parent)
{
    auto *g = new QGroupBox(title, parent);
    new QVBoxLayout(g);
    return g;
}

} // namespace

TfOptions::TfOptions(Settings &settings, MruList &mru, MruList &mruHex, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), m_settings(settings),
      m_mru(mru), m_mruHex(mruHex)
{
    setObjectName(QStringLiteral("fOptions"));
    setWindowTitle(QStringLiteral("Opcje"));
    // Modal to the frame only, so the help window it opens can be read.
    setWindowModality(Qt::WindowModal);
    pages = new QTabWidget(this);

    // "Globalne"
    auto *global = new QWidget(pages);
    auto *globalLayout = new QVBoxLayout(global);
    QGroupBox *start = group(QStringLiteral("Uruchamianie"), global);
    cOneInstance = namedWidget<QCheckBox>("cOneInstance", QStringLiteral("Uruchamiaj tylko jedną kopię programu"), start);
    cNewDoc = namedWidget<QCheckBox>("cNewDoc", QStringLiteral("Twórz nowy dokument podczas startu"), start);
    start->layout()->addWidget(cOneInstance);
    cRestoreSession = namedWidget<QCheckBox>("cRestoreSession", QStringLiteral("Przywracaj ostatnio otwarte dokumenty"), start);
    start->layout()->addWidget(cNewDoc);
    start->layout()->addWidget(cRestoreSession);

    QGroupBox *ui = group(QStringLiteral("Interfejs"), global);
    cReadLists = namedWidget<QCheckBox>("cReadLists", QStringLiteral("Zapisuj stan list CSS i HTML"), ui);
    ui->layout()->addWidget(cReadLists);
    // The recent-files group sits inside the Interfejs group, below its checkbox.
    QGroupBox *recent = group(QStringLiteral("Ostatnio używane"), ui);
    auto *recentRow = new QHBoxLayout;
    recentRow->addWidget(new QLabel(QStringLiteral("Ilość pozycji:"), recent));
    cRecentNum = new QComboBox(recent);
    cRecentNum->setObjectName(QStringLiteral("cRecentNum"));
    // Editable, so the offered 1 to 10 are only suggestions and any text can be typed; takeValues
    // does the checking.
    cRecentNum->setEditable(true);
    for (int i = 1; i <= 10; ++i)
        cRecentNum->addItem(QString::number(i));
    recentRow->addWidget(cRecentNum);
    recentRow->addStretch();
    // The cast is needed because QLayout has no addLayout; group always gives a QVBoxLayout.
    static_cast<QVBoxLayout *>(recent->layout())->addLayout(recentRow);
    ui->layout()->addWidget(recent);

    QGroupBox *colouring = group(QStringLiteral("Kolorowanie"), global);
    cMultiHigh = namedWidget<QCheckBox>("cMultiHigh", QStringLiteral("MultiHighlight"), colouring);
    colouring->layout()->addWidget(cMultiHigh);

    QGroupBox *brackets = group(QStringLiteral("Nawiasy"), global);
    cBrackMatch = namedWidget<QCheckBox>("cBrackMatch", QStringLiteral("Zaznaczaj pasujące nawiasy"), brackets);
    cAutoBracket = namedWidget<QCheckBox>("cAutoBracket", QStringLiteral("Automatycznie domykaj nawiasy"), brackets);
    brackets->layout()->addWidget(cBrackMatch);
    brackets->layout()->addWidget(cAutoBracket);

    // The four groups go onto the page in this order, and the stretch after them keeps them at the
    // top.
    for (QWidget *w : {static_cast<QWidget *>(start), static_cast<QWidget *>(ui),
                       static_cast<QWidget *>(colouring), static_cast<QWidget *>(brackets)})
        globalLayout->addWidget(w);
    globalLayout->addStretch();
    pages->addTab(global, QStringLiteral("Globalne"));

    // "HTML"
    auto *html = new QWidget(pages);
    auto *htmlLayout = new QVBoxLayout(html);
    cXHTML = namedWidget<QCheckBox>("cXHTML", QStringLiteral("Zamykanie każdego taga (XHTML)"), html);
    htmlLayout->addWidget(cXHTML);
    htmlLayout->addStretch();
    pages->addTab(html, QStringLiteral("HTML"));

    // "Katalogi"
    auto *folders = new QWidget(pages);
    auto *foldersLayout = new QVBoxLayout(folders);
    QGroupBox *temp = group(QStringLiteral("Katalog tymczasowy"), folders);
    cTempDir = new QLineEdit(temp);
    cTempDir->setObjectName(QStringLiteral("cTempDir"));
    temp->layout()->addWidget(cTempDir);
    temp->layout()->addWidget(new QLabel(QStringLiteral("Musisz mieć pełne prawa zapisu do tego katalogu"), temp));
    temp->layout()->addWidget(new QLabel(QStringLiteral("Zostaw puste by używać katalogu domyślego"), temp));
    foldersLayout->addWidget(temp);
    foldersLayout->addStretch();
    pages->addTab(folders, QStringLiteral("Katalogi"));

    // The help button shows only a themed icon with its tooltip; it is blank where the icon theme
    // lacks help-contents.
    btnHelp = new QPushButton(QIcon::fromTheme(QStringLiteral("help-contents")), QString(), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setToolTip(QStringLiteral("Pomoc"));
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnHelp, &QPushButton::clicked, this, [this] { HelpWindow::showContext(20, this); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnHelp);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(buttons);
    // Fixed at the size the layout asks for once every page is built, so this must come last.
    setFixedSize(sizeHint());
}

void TfOptions::fillControls()
{
    cMultiHigh->setChecked(m_settings.multiHigh);
    // Only the main list's limit is shown; takeValues gives both lists the same number.
    cRecentNum->setEditText(QString::number(m_mru.maxCount()));
    cNewDoc->setChecked(m_settings.newDoc);
    cRestoreSession->setChecked(m_settings.restoreSession);
    cReadLists->setChecked(m_settings.lists);
    cBrackMatch->setChecked(m_settings.bracketMatch);
    cTempDir->setText(m_settings.tempDir);
    cXHTML->setChecked(m_settings.xhtml);
    cOneInstance->setChecked(m_settings.oneInstance);
    cAutoBracket->setChecked(m_settings.autoBracket);
}

bool TfOptions::takeValues()
{
    // MultiHigh is stored before the count is checked, so a rejected count still leaves this one
    // value changed and all later ones as they were.
    m_settings.multiHigh = cMultiHigh->isChecked();
    bool ok = false;
    const QString recent = cRecentNum->currentText();
    // Spaces around the number are allowed: " 7 " gives 7; "siedem" fails, and the error shows the
    // text as typed.
    const int count = recent.trimmed().toInt(&ok);
    if (!ok) {
        Prompts::current().standardError(
            this, QStringLiteral("'%1' is not a valid integer value").arg(recent));
        return false;
    }
    m_mru.setMaxCount(count);
    m_mruHex.setMaxCount(count);
    m_settings.newDoc = cNewDoc->isChecked();
    m_settings.restoreSession = cRestoreSession->isChecked();
    m_settings.lists = cReadLists->isChecked();
    m_settings.bracketMatch = cBrackMatch->isChecked();
    m_settings.tempDir = cTempDir->text();
    m_settings.xhtml = cXHTML->isChecked();
    m_settings.oneInstance = cOneInstance->isChecked();
    m_settings.autoBracket = cAutoBracket->isChecked();
    return true;
}

bool TfOptions::run(ProgramContext &context, QWidget *parent)
{
    // The parent is the top-level window of the widget given, so the dialog attaches to the frame;
    // a null parent gives a parentless dialog. The dialog lives only for this call.
    TfOptions dialog(context.settings, context.cMRUList, context.cMRUListHex,
                     parent ? parent->window() : nullptr);
    dialog.fillControls();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // On a bad count the dialog has already closed, and the result is false, as with Cancel.
    return dialog.takeValues();
}

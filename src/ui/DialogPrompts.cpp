/*
 * Provides the real dialogs behind Prompts and the switch tests use to replace them.
 * Prompts::current returns the installed object or else a function-static DialogPrompts. Both file
 * dialogs go through runFileDialog, which turns the "|"-separated filter into Qt name filters and
 * maps the 1-based file type in both directions. Both error boxes go through showError. confirm
 * uses the shared TfConfBox registered by setConfBox, or a local one when there is none.
 */
#include "ui/DialogPrompts.h"

#include "ui/TfConfBox.h"
#include "program/FileFilters.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

// Set by install; null means the real dialogs are used.
Prompts *g_installed = nullptr;
// A QPointer turns null when the shared box is deleted, so confirm then makes a local box instead
// of calling a deleted one.
QPointer<TfConfBox> g_confBox;

std::optional<Prompts::FileChoice> runFileDialog(QFileDialog &dialog,
                                                 const Prompts::FileDialog &options)
{
    const QStringList nameFilters = FileFilters::toNameFilters(options.filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
    dialog.setDefaultSuffix(options.defaultSuffix);
    dialog.setNameFilters(nameFilters);
    // fileType is 1-based: with three filters, 2 selects the second. Zero or an out-of-range value
    // leaves Qt's default choice.
    if (options.fileType >= 1 && options.fileType <= nameFilters.size())
        dialog.selectNameFilter(nameFilters.at(options.fileType - 1));
    if (!options.initialPath.isEmpty()) {
        const QFileInfo initial(options.initialPath);
        // A bare file name keeps the dialog's current folder; only the name is offered.
        if (initial.isAbsolute())
            dialog.setDirectory(initial.absolutePath());
        dialog.selectFile(initial.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // indexOf gives -1 for a filter not in the list, so fileType comes back as 0; the second
    // filter comes back as 2.
    return Prompts::FileChoice{dialog.selectedFiles().constFirst(),
                               int(nameFilters.indexOf(dialog.selectedNameFilter())) + 1};
}

void showError(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Kalvero 2008"), message,
                    QMessageBox::Ok, parent);
    box.exec();
}

} // namespace

Prompts &Prompts::current()
{
    // Built on the first call and kept until the program exits; an installed Prompts takes
    // precedence over it.
    static DialogPrompts real;
    return g_installed ? *g_installed : real;
}

void Prompts::install(Prompts *prompts) { g_installed = prompts; }

QString withFullStop(const QString &message)
{
    return message.endsWith(u'.') ? message : message + u'.';
}

void DialogPrompts::setConfBox(TfConfBox *box) { g_confBox = box; }

int DialogPrompts::confirm(QWidget *parent, const QString &message)
{
    if (g_confBox)
        return g_confBox->ask(message);
    TfConfBox box(parent);
    return box.ask(message);
}

std::optional<Prompts::FileChoice> DialogPrompts::openFile(QWidget *parent,
                                                           const FileDialog &options)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // With mustExist false, the open dialog also accepts a name that does not exist yet.
    dialog.setFileMode(options.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    return runFileDialog(dialog, options);
}

std::optional<Prompts::FileChoice> DialogPrompts::saveFile(QWidget *parent,
                                                           const FileDialog &options)
{
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    return runFileDialog(dialog, options);
}

void DialogPrompts::errorBox(QWidget *parent, const QString &message)
{
    showError(parent, message);
}

void DialogPrompts::standardError(QWidget *parent, const QString &message)
{
    showError(parent, withFullStop(message));
}

void DialogPrompts::beep() { QApplication::beep(); }

bool DialogPrompts::ask(QWidget *parent, const QString &message)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Kalvero 2008"), message, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(QStringLiteral("Tak"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("Nie"), QMessageBox::NoRole);
    // "Nie" is both the default and the Escape button, so Enter, Escape or closing the box all
    // give false.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

std::optional<QString> DialogPrompts::chooseFolder(QWidget *parent, const QString &start)
{
    const QString folder = QFileDialog::getExistingDirectory(parent, QStringLiteral("Katalog"), start,
                                                             QFileDialog::ShowDirsOnly
                                                                 | QFileDialog::DontUseNativeDialog);
    // A cancelled dialog returns an empty string, which becomes no value.
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

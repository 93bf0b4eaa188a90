/*
 * Declares DialogPrompts, the Prompts implementation that opens real Qt boxes and file dialogs;
 * Prompts::current uses it unless a test installs its own.
 */
#pragma once

#include "ui/Prompts.h"

class TfConfBox;

// The real dialogs behind Prompts.
class DialogPrompts : public Prompts {
public:
    // The shared confirmation box, created once at start-up.
    static void setConfBox(TfConfBox *box);

    // Asks through the box given to setConfBox while that box exists, otherwise through a new one
    // over parent.
    int confirm(QWidget *parent, const QString &message) override;
    std::optional<FileChoice> openFile(QWidget *parent, const FileDialog &dialog) override;
    std::optional<FileChoice> saveFile(QWidget *parent, const FileDialog &dialog) override;
    void errorBox(QWidget *parent, const QString &message) override;
    void standardError(QWidget *parent, const QString &message) override;
    bool ask(QWidget *parent, const QString &message) override;
    std::optional<QString> chooseFolder(QWidget *parent, const QString &start) override;
    void beep() override;
};

#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Every modal question the program asks goes through here, so that tests can
// answer it without running a modal loop. The real boxes live in
// DialogPrompts; tests install their own.
class Prompts {
public:
    virtual ~Prompts() = default;

    struct FileChoice {
        QString path;
        int fileType = 0; // 1-based index of the chosen filter
    };

    struct FileDialog {
        QString filter;                // "Description|masks|Description|masks..."
        int fileType = 1;              // 1-based entry chosen when the dialog opens
        QString initialPath;           // the name a save dialog offers
        QString defaultSuffix;         // added to a name typed without an extension
        bool confirmOverwrite = false; // the dialog itself asks before replacing a file
        bool mustExist = true;         // an open dialog insists on an existing file
    };

    // The shared "Tak / Nie / Anuluj" box; returns TfConfBox::Yes, No or Cancel.
    virtual int confirm(QWidget *parent, const QString &message) = 0;
    // Open and save dialogs; nothing when cancelled.
    virtual std::optional<FileChoice> openFile(QWidget *parent, const FileDialog &dialog) = 0;
    virtual std::optional<FileChoice> saveFile(QWidget *parent, const FileDialog &dialog) = 0;
    // The program's own error box: error icon, one OK button.
    virtual void errorBox(QWidget *parent, const QString &message) = 0;
    // A failure the program does not handle itself (file, conversion): the
    // message with a full stop added unless it has one.
    virtual void standardError(QWidget *parent, const QString &message) = 0;
    // A question answered "Tak" or "Nie"; true for "Tak".
    virtual bool ask(QWidget *parent, const QString &message) = 0;
    // A folder dialog opened at start; nothing when cancelled.
    virtual std::optional<QString> chooseFolder(QWidget *parent, const QString &start) = 0;
    // The system's beep.
    virtual void beep() = 0;

    static Prompts &current();
    // Tests put their own answers in place; nullptr restores the real dialogs.
    static void install(Prompts *prompts);
};

// "the message." — the text the standard error box shows.
QString withFullStop(const QString &message);

#pragma once

#include "ui/Prompts.h"

#include <QFileInfo>
#include <QStringList>

#include <deque>

// Answers the program's questions from queues, and remembers what it was
// asked, so window tests run without modal loops. An unexpected question
// fails loudly through the `unexpected` list.
class FakePrompts : public Prompts {
public:
    FakePrompts() { Prompts::install(this); }
    ~FakePrompts() override { Prompts::install(nullptr); }

    std::deque<int> confirmAnswers;                     // TfConfBox::Yes / No / Cancel
    // Open and save dialogs; an empty path is a cancelled dialog.
    std::deque<FileChoice> fileAnswers;
    static FileChoice cancelled() { return FileChoice{}; }
    QStringList confirmations;
    QStringList errors;         // errorBox
    QStringList standardErrors; // standardError, with the full stop
    QStringList unexpected;
    QStringList saveDialogInitialPaths;
    QList<int> saveDialogFileTypes;
    QList<FileDialog> dialogs; // every file dialog shown, open and save
    int beeps = 0;

    int confirm(QWidget *, const QString &message) override
    {
        confirmations << message;
        if (confirmAnswers.empty()) {
            unexpected << QStringLiteral("confirm: ") + message;
            return 2;
        }
        const int answer = confirmAnswers.front();
        confirmAnswers.pop_front();
        return answer;
    }
    std::optional<FileChoice> openFile(QWidget *, const FileDialog &dialog) override
    {
        dialogs << dialog;
        return nextFile(QStringLiteral("open"), dialog);
    }
    std::optional<FileChoice> saveFile(QWidget *, const FileDialog &dialog) override
    {
        dialogs << dialog;
        saveDialogInitialPaths << dialog.initialPath;
        saveDialogFileTypes << dialog.fileType;
        return nextFile(QStringLiteral("save"), dialog);
    }
    void errorBox(QWidget *, const QString &message) override { errors << message; }
    void standardError(QWidget *, const QString &message) override
    {
        standardErrors << withFullStop(message);
    }
    void beep() override { ++beeps; }
    std::deque<bool> askAnswers; // "Tak" is true
    QStringList questions;
    bool ask(QWidget *, const QString &message) override
    {
        questions << message;
        if (askAnswers.empty()) {
            unexpected << QStringLiteral("ask: ") + message;
            return false;
        }
        const bool answer = askAnswers.front();
        askAnswers.pop_front();
        return answer;
    }
    std::deque<QString> folderAnswers; // an empty one is a cancelled dialog
    std::optional<QString> chooseFolder(QWidget *, const QString &start) override
    {
        if (folderAnswers.empty()) {
            unexpected << QStringLiteral("folder: ") + start;
            return std::nullopt;
        }
        const QString answer = folderAnswers.front();
        folderAnswers.pop_front();
        return answer.isEmpty() ? std::nullopt : std::optional<QString>(answer);
    }

private:
    // Like the real dialog, a typed name without an extension gets the default suffix.
    std::optional<FileChoice> nextFile(const QString &kind, const FileDialog &dialog)
    {
        if (fileAnswers.empty()) {
            unexpected << kind + QStringLiteral(" dialog");
            return std::nullopt;
        }
        FileChoice answer = fileAnswers.front();
        fileAnswers.pop_front();
        if (answer.path.isEmpty())
            return std::nullopt;
        if (!dialog.defaultSuffix.isEmpty() && QFileInfo(answer.path).suffix().isEmpty())
            answer.path += u'.' + dialog.defaultSuffix;
        return answer;
    }
};

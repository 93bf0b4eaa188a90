#pragma once

#include "shell/Prompts.h"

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
    std::optional<FileChoice> openFile(QWidget *, const QString &, int) override
    {
        return nextFile(QStringLiteral("open"));
    }
    std::optional<FileChoice> saveFile(QWidget *, const QString &, int fileType,
                                       const QString &initialPath) override
    {
        saveDialogInitialPaths << initialPath;
        saveDialogFileTypes << fileType;
        return nextFile(QStringLiteral("save"));
    }
    void errorBox(QWidget *, const QString &message) override { errors << message; }
    void standardError(QWidget *, const QString &message) override
    {
        standardErrors << withFullStop(message);
    }
    void beep() override { ++beeps; }

private:
    std::optional<FileChoice> nextFile(const QString &kind)
    {
        if (fileAnswers.empty()) {
            unexpected << kind + QStringLiteral(" dialog");
            return std::nullopt;
        }
        const FileChoice answer = fileAnswers.front();
        fileAnswers.pop_front();
        if (answer.path.isEmpty())
            return std::nullopt;
        return answer;
    }
};

#pragma once

#include "tools/KeyDialogs.h"

#include <QStringList>

#include <deque>

// Answers the key questions of the XOR commands from queues (nothing queued:
// the question counts as cancelled) and counts the questions asked.
class FakeKeyDialogs : public KeyDialogs {
public:
    FakeKeyDialogs() { KeyDialogs::install(this); }
    ~FakeKeyDialogs() override { KeyDialogs::install(nullptr); }

    std::deque<std::optional<int>> numbers;
    std::deque<std::optional<QString>> passwords;
    int numberQuestions = 0;
    int passwordQuestions = 0;

    std::optional<int> askNumber(QWidget *) override
    {
        ++numberQuestions;
        return next(numbers);
    }
    std::optional<QString> askPassword(QWidget *) override
    {
        ++passwordQuestions;
        return next(passwords);
    }

private:
    template <typename T>
    static std::optional<T> next(std::deque<std::optional<T>> &queue)
    {
        if (queue.empty())
            return std::nullopt;
        const std::optional<T> answer = queue.front();
        queue.pop_front();
        return answer;
    }
};

#pragma once

#include <QString>

#include <optional>

class QWidget;

// The key questions of the XOR commands go through here, so that tests can
// answer them without a modal loop. The real ones show TfPassNum and
// TfPassString, each made for the one question and destroyed after it.
class KeyDialogs {
public:
    virtual ~KeyDialogs() = default;

    // The number of TfPassNum, which starts at 0; nothing when cancelled.
    virtual std::optional<int> askNumber(QWidget *parent) = 0;
    // The password of TfPassString, which starts empty; nothing when cancelled.
    virtual std::optional<QString> askPassword(QWidget *parent) = 0;

    static KeyDialogs &current();
    // Tests put their own answers in place; nullptr restores the real dialogs.
    static void install(KeyDialogs *dialogs);
};

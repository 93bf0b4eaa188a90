#pragma once

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>

// Answers the next modal dialog of type Dialog: fill runs on it, then the
// button it names is clicked. Any other dialog is rejected, so a wrong one
// cannot hang the test.
template <typename Dialog>
void answer(std::function<void(Dialog &)> fill, const char *button = "btnOK")
{
    QTimer::singleShot(0, [fill, button] {
        QWidget *modal = QApplication::activeModalWidget();
        auto *dialog = qobject_cast<Dialog *>(modal);
        if (!dialog) {
            if (auto *other = qobject_cast<QDialog *>(modal))
                other->reject();
            return;
        }
        fill(*dialog);
        QTest::mouseClick(dialog->template findChild<QPushButton *>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    });
}

#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The window shown while the program starts: the picture and a two-step
// progress bar.
class TfSplash : public QWidget {
    Q_OBJECT
public:
    explicit TfSplash(QWidget *parent = nullptr);
    void setProgress(int step);

    QLabel *picture;
    QProgressBar *progress;
};

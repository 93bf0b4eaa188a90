/*
 * Builds the frameless, always-on-top start-up window at the About box's size and centres it on
 * the primary screen. The shared splash picture fills the window, and a styled progress bar sits
 * at its bottom left; setProgress moves the bar through its steps 0 to 2.
 */
#include "about/TfSplash.h"

#include "about/SplashPicture.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QScreen>

TfSplash::TfSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("fSplash"));
    setFixedSize(529, 321);
    picture = new QLabel(this);
    picture->setGeometry(rect());
    progress = new QProgressBar(this);
    progress->setGeometry(6, 300, 265, 16);
    progress->setRange(0, 2);
    progress->setValue(0);
    progress->setTextVisible(false);
    progress->setStyleSheet(QStringLiteral(
        "QProgressBar { background: #0b1733; border: 1px solid #31508a; border-radius: 2px; }"
        "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
        " stop:0 #3f6fc4, stop:1 #16336e); }"));

    const QPixmap pixmap = loadSplashPicture();
    if (!pixmap.isNull())
        picture->setPixmap(pixmap);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfSplash::setProgress(int step)
{
    progress->setValue(step);
    // repaint paints at once, unlike update, so the new step is drawn before control returns
    // instead of waiting for the event loop.
    progress->repaint();
}

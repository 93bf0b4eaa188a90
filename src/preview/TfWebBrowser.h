#pragma once

#include "preview/RockerGesture.h"

#include <QMainWindow>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QToolBar;
class QUrl;
class QWebEngineView;
class PreviewSchemeHandler;

// "Podgląd HTML": a small browser. Its two tool bars may be dragged to any
// edge of the window; the page fills the rest above the status bar.
class TfWebBrowser : public QMainWindow {
    Q_OBJECT
public:
    explicit TfWebBrowser(QWidget *parent = nullptr);
    ~TfWebBrowser() override;

    // Shows a local HTML file read in charset, the one it was written in,
    // whatever the page declares and whatever its size.
    void showFile(const QUrl &file, const QByteArray &charset);
    // Shows the window modally and returns when it has closed.
    void showModally();

    QToolBar *tNavigate = nullptr;
    QAction *tBack = nullptr;
    QAction *tForward = nullptr;
    QAction *tStop = nullptr;
    QAction *tReload = nullptr;
    QAction *tClose = nullptr;
    QToolBar *TBXToolbar1 = nullptr;
    QLineEdit *tAddress = nullptr;
    QWebEngineView *cWebBrowser = nullptr;
    QLabel *cStatusText = nullptr;
    QProgressBar *cProgress = nullptr;
    // The page's menu: opens when the right button is released over the
    // page without a gesture, or from the keyboard.
    QMenu *pmPage = nullptr;
    QAction *mCopy = nullptr;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    // The gesture watcher: every mouse event of the program passes here first.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tBackClick();
    void tForwardClick();
    void tAddressAcceptText();
    void cWebBrowserNavigateComplete();
    void cWebBrowserProgressChange(int progress, int maximum);
    void cWebBrowserStatusTextChange(const QString &text);
    bool overPage(QObject *watched) const;
    void showPageMenu(const QPoint &globalPosition);

    // The engine asks for its menu as the right button goes down; the
    // window opens its own when the button comes up instead, so the menu the
    // engine asks for then is let go.
    bool m_skipEngineMenu = false;

    RockerGesture m_gesture;
    PreviewSchemeHandler *m_scheme = nullptr;
};

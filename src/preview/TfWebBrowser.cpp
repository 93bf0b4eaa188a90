/*
 * Implements the preview's browser window: a web view with navigation and address toolbars, a
 * status line and a progress bar. The window is shown application-modal by running its own event
 * loop until it closes. showFile hands the file and charset to the scheme handler and loads the
 * scheme's address; the handler is unregistered when the window goes. An application-wide event
 * filter feeds mouse presses and releases over the page to RockerGesture and decides when the page
 * menu appears; the view's own menu request is skipped after a right press.
 */
#include "preview/TfWebBrowser.h"

#include "preview/PreviewScheme.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <utility>

namespace {

const QString CaptionSuffix = QStringLiteral(" - Podgląd HTML");

QAction *button(QToolBar *bar, const char *name, const QString &text, const char *icon)
{
    QAction *action = bar->addAction(QIcon::fromTheme(QString::fromLatin1(icon)), text);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

// The status text ends in an ellipsis when it does not fit.
class ElidedLabel : public QLabel {
public:
    using QLabel::QLabel;
    void setFullText(const QString &text)
    {
        m_text = text;
        setToolTip(text);
        updateText();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        updateText();
    }

private:
    void updateText() { setText(fontMetrics().elidedText(m_text, Qt::ElideRight, width())); }
    QString m_text;
};

} // namespace

TfWebBrowser::TfWebBrowser(QWidget *parent)
    : QMainWindow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fWebBrowser"));
    setWindowTitle(QStringLiteral("Podgląd HTML"));
    // Not deleted on close, because the module's show function holds the window as a local and
    // destroys it itself.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(866, 665);

    tNavigate = new QToolBar(QStringLiteral("Nawigacja"), this);
    tNavigate->setObjectName(QStringLiteral("tNavigate"));
    tNavigate->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tBack = button(tNavigate, "tBack", QStringLiteral("Wstecz"), "go-previous");
    tForward = button(tNavigate, "tForward", QStringLiteral("Dalej"), "go-next");
    tStop = button(tNavigate, "tStop", QStringLiteral("Stop"), "process-stop");
    tReload = button(tNavigate, "tReload", QStringLiteral("Odśwież"), "view-refresh");
    tNavigate->addSeparator();
    tClose = button(tNavigate, "tClose", QStringLiteral("Zamknij"), "window-close");
    addToolBar(Qt::TopToolBarArea, tNavigate);

    addToolBarBreak(Qt::TopToolBarArea);
    TBXToolbar1 = new QToolBar(QStringLiteral("Adres"), this);
    TBXToolbar1->setObjectName(QStringLiteral("TBXToolbar1"));
    TBXToolbar1->addWidget(new QLabel(QStringLiteral("URL: "), TBXToolbar1));
    tAddress = new QLineEdit(TBXToolbar1);
    tAddress->setObjectName(QStringLiteral("tAddress"));
    tAddress->setToolTip(QStringLiteral("Adres"));
    tAddress->setFixedWidth(400);
    TBXToolbar1->addWidget(tAddress);
    addToolBar(Qt::TopToolBarArea, TBXToolbar1);

    cWebBrowser = new QWebEngineView(this);
    cWebBrowser->setObjectName(QStringLiteral("cWebBrowser"));
    // A page that names no encoding of its own is read in the program's
    // 8-bit code page, as the documents are.
    cWebBrowser->settings()->setDefaultTextEncoding(QStringLiteral("windows-1250"));
    setCentralWidget(cWebBrowser);

    auto *text = new ElidedLabel(this);
    text->setObjectName(QStringLiteral("cStatusText"));
    // A minimum width of 1 lets the label shrink and elide rather than widen the window.
    text->setMaximumWidth(2000);
    text->setMinimumWidth(1);
    cStatusText = text;
    cProgress = new QProgressBar(this);
    cProgress->setObjectName(QStringLiteral("cProgress"));
    cProgress->setRange(0, 100);
    cProgress->setValue(0);
    cProgress->setTextVisible(false);
    cProgress->setFixedWidth(130);
    auto *last = new QLabel(this);
    last->setFixedWidth(17);
    statusBar()->setObjectName(QStringLiteral("cStatusBar"));
    statusBar()->addWidget(cStatusText, 1);
    statusBar()->addPermanentWidget(cProgress);
    statusBar()->addPermanentWidget(last);

    connect(tBack, &QAction::triggered, this, &TfWebBrowser::tBackClick);
    connect(tForward, &QAction::triggered, this, &TfWebBrowser::tForwardClick);
    connect(tStop, &QAction::triggered, cWebBrowser, &QWebEngineView::stop);
    connect(tReload, &QAction::triggered, cWebBrowser, &QWebEngineView::reload);
    connect(tClose, &QAction::triggered, this, &QWidget::close);
    connect(tAddress, &QLineEdit::returnPressed, this, &TfWebBrowser::tAddressAcceptText);

    QWebEnginePage *page = cWebBrowser->page();
    pmPage = new QMenu(this);
    pmPage->setObjectName(QStringLiteral("pmPage"));
    mCopy = new QAction(QStringLiteral("Kopiuj"), this);
    mCopy->setObjectName(QStringLiteral("mCopy"));
    pmPage->addActions({tBack, tForward, tReload});
    pmPage->addSeparator();
    pmPage->addAction(mCopy);
    connect(mCopy, &QAction::triggered, page, [page] { page->triggerAction(QWebEnginePage::Copy); });
    cWebBrowser->setContextMenuPolicy(Qt::CustomContextMenu);
    // The view's request is skipped once after any right press the filter saw, since the filter
    // opens the menu itself on that release unless a gesture swallowed it.
    connect(cWebBrowser, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (std::exchange(m_skipEngineMenu, false))
            return;
        showPageMenu(cWebBrowser->mapToGlobal(at));
    });
    connect(cWebBrowser, &QWebEngineView::loadFinished, this, &TfWebBrowser::cWebBrowserNavigateComplete);
    // A new load resets the bar to 0 of 100; a finished load sets maximum 0, which hides the
    // percentage.
    connect(cWebBrowser, &QWebEngineView::loadStarted, this,
            [this] { cWebBrowserProgressChange(0, 100); });
    connect(cWebBrowser, &QWebEngineView::loadProgress, this,
            [this](int percent) { cWebBrowserProgressChange(percent, 100); });
    connect(page, &QWebEnginePage::linkHovered, this, &TfWebBrowser::cWebBrowserStatusTextChange);
    // The page's own back and forward commands tell when they can be used.
    const auto follow = [page](QWebEnginePage::WebAction command, QAction *item) {
        // The state is set now and again on every change, so tBack and tForward, which the gesture
        // consults, stay in step with the history.
        QAction *state = page->action(command);
        item->setEnabled(state->isEnabled());
        connect(state, &QAction::changed, item, [state, item] { item->setEnabled(state->isEnabled()); });
    };
    follow(QWebEnginePage::Back, tBack);
    follow(QWebEnginePage::Forward, tForward);

    // The handler is a child of the window; the destructor tells the profile to forget it before
    // the children are deleted.
    m_scheme = new PreviewSchemeHandler(this);
    page->profile()->installUrlSchemeHandler(PreviewScheme::name(), m_scheme);

    // The filter sees every object's events, so presses on the view's inner widgets, which receive
    // the mouse, reach the gesture.
    qApp->installEventFilter(this);
}

TfWebBrowser::~TfWebBrowser()
{
    // Removed first, so no event reaches a window that is being destroyed.
    qApp->removeEventFilter(this);
    cWebBrowser->page()->profile()->removeUrlSchemeHandler(m_scheme);
}

void TfWebBrowser::showFile(const QUrl &file, const QByteArray &charset)
{
    // Set before loading, since the handler fails every request until it has a file.
    m_scheme->serve(file.toLocalFile(), charset);
    cWebBrowser->setUrl(PreviewScheme::urlOf(file.toLocalFile()));
}

void TfWebBrowser::showModally()
{
    // ApplicationModal blocks the editor while the nested loop runs; closed, emitted only on an
    // accepted close, ends the loop.
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(this, &TfWebBrowser::closed, &loop, &QEventLoop::quit);
    show();
    loop.exec();
}

void TfWebBrowser::closeEvent(QCloseEvent *event)
{
    // A refused close keeps the window up and the loop running.
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

void TfWebBrowser::tBackClick()
{
    if (cWebBrowser->history()->canGoBack())
        cWebBrowser->back();
    else
        QApplication::beep();
}

void TfWebBrowser::tForwardClick()
{
    if (cWebBrowser->history()->canGoForward())
        cWebBrowser->forward();
    else
        QApplication::beep();
}

void TfWebBrowser::tAddressAcceptText()
{
    // fromUserInput turns a bare path into a file address and a host name into a web address.
    cWebBrowser->setUrl(QUrl::fromUserInput(tAddress->text()));
}

void TfWebBrowser::cWebBrowserNavigateComplete()
{
    const QUrl url = cWebBrowser->url();
    const QString previewFile = PreviewScheme::localFileOf(url);
    // A preview address shows as the plain file path, a local file as its path, and anything else
    // as the full URL.
    tAddress->setText(!previewFile.isEmpty() ? previewFile
                      : url.isLocalFile()    ? url.toLocalFile()
                                             : url.toString());
    setWindowTitle(cWebBrowser->title() + CaptionSuffix);
    // A maximum of 0 puts the bar at 0 of 1 with no text, clearing it after the load.
    cWebBrowserProgressChange(0, 0);
}

void TfWebBrowser::cWebBrowserProgressChange(int progress, int maximum)
{
    // QProgressBar treats a maximum of 0 as a busy indicator, so 1 is used instead.
    cProgress->setMaximum(maximum == 0 ? 1 : maximum);
    cProgress->setValue(progress);
    cProgress->setTextVisible(maximum != 0);
}

void TfWebBrowser::cWebBrowserStatusTextChange(const QString &text)
{
    // The cast holds because the constructor stores an ElidedLabel in cStatusText.
    static_cast<ElidedLabel *>(cStatusText)->setFullText(text);
}

bool TfWebBrowser::overPage(QObject *watched) const
{
    auto *widget = qobject_cast<QWidget *>(watched);
    // The view draws the page in child widgets, so its descendants count as the page too.
    return widget && (widget == cWebBrowser || cWebBrowser->isAncestorOf(widget));
}

void TfWebBrowser::showPageMenu(const QPoint &globalPosition)
{
    mCopy->setEnabled(cWebBrowser->page()->hasSelection());
    pmPage->popup(globalPosition);
}

bool TfWebBrowser::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // A double click counts as a press, so a fast second click still starts a gesture.
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if ((!press && type != QEvent::MouseButtonRelease) || !overPage(watched))
        return QMainWindow::eventFilter(watched, event);
    const auto *mouse = static_cast<QMouseEvent *>(event);
    // Middle and other buttons pass straight to the page.
    if (mouse->button() != Qt::LeftButton && mouse->button() != Qt::RightButton)
        return false;
    const auto button = mouse->button() == Qt::LeftButton ? RockerGesture::Button::Left
                                                          : RockerGesture::Button::Right;
    if (press) {
        // Any right press marks the engine's coming menu request to be skipped; the release
        // decides whether a menu shows.
        if (button == RockerGesture::Button::Right)
            m_skipEngineMenu = true;
        m_gesture.press(button);
        return false;
    }
    const RockerGesture::Outcome outcome =
        m_gesture.release(button, tBack->isEnabled(), tForward->isEnabled());
    if (outcome.action == RockerGesture::Action::Back)
        cWebBrowser->back();
    else if (outcome.action == RockerGesture::Action::Forward)
        cWebBrowser->forward();
    else if (button == RockerGesture::Button::Right && !outcome.swallow)
        showPageMenu(mouse->globalPosition().toPoint());
    return outcome.swallow;
}

/*
 * Shows a document's pages in a preview dialog. The constructor builds the toolbar, the zoom menu
 * and the status bar, then starts the layout. Layout runs as repeated slices on a zero-interval
 * timer, so the dialog stays responsive while later pages are still being found, and a progress
 * bar counts them. Toolbar actions drive the view's paging and zoom. Status tips go to a hint
 * panel. Printing sets up a printer from the program's printer choice and hands it the same
 * renderer the preview draws from.
 */
#include "print/TTestPrintPreviewDlg.h"

#include "print/PrintJob.h"
#include "print/PrintPreviewView.h"
#include "print/PrinterChoice.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Layout runs in slices of this long between events.
constexpr int kSliceMilliseconds = 30;
// Lines laid out between two looks at the clock: few, as one line may be a
// long paragraph of many rows.
constexpr int kLinesPerStep = 4;

// One row per toolbar command: the object names of the action and of its button, three hint texts,
// the shortcut, and the theme icon name passed to QIcon::fromTheme.
struct CommandRow {
    const char *name;
    const char *button;
    QString shortHint;  // the action's
    QString buttonHint; // the button's short hint
    QString longHint;
    QKeySequence key;
    const char *icon;
};

} // namespace

TTestPrintPreviewDlg::TTestPrintPreviewDlg(const PrintSettings &settings, PrintDocument document,
                                           QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TestPrintPreviewDlg"));
    setWindowTitle(QStringLiteral("Podgląd wydruku"));
    setSizeGripEnabled(true);
    // The tab width is read from the document before it is moved into the renderer; after the move
    // it could no longer be read.
    PrintSettings used = settings;
    used.tabWidth = document.tabWidth;
    m_renderer = std::make_unique<PageRenderer>(used, std::move(document),
                                                programPrinterChoice().paperMillimetres(),
                                                QApplication::palette());

    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setIconSize(QSize(16, 16));
    const CommandRow rows[] = {
        {"FirstCmd", "FirstBtn", QStringLiteral("First"), QStringLiteral("Pierwsza"),
         QStringLiteral("Go to first page"), QKeySequence(Qt::ALT | Qt::Key_F), "go-first"},
        {"PrevCmd", "PrevBtn", QStringLiteral("Previous"), QStringLiteral("Poprzednia"),
         QStringLiteral("Go to previous page"), QKeySequence(Qt::ALT | Qt::Key_P), "go-previous"},
        {"NextCmd", "NextBtn", QStringLiteral("Next"), QStringLiteral("Następna"),
         QStringLiteral("Go to next page"), QKeySequence(Qt::ALT | Qt::Key_N), "go-next"},
        {"LastCmd", "LastBtn", QStringLiteral("Last"), QStringLiteral("Ostatnia"),
         QStringLiteral("Go to last page"), QKeySequence(Qt::ALT | Qt::Key_L), "go-last"},
        {"ZoomCmd", "ToolButton3", QStringLiteral("Zoom"), QStringLiteral("Powiększenie"),
         QStringLiteral("Zoom In/Out"), QKeySequence(Qt::ALT | Qt::Key_Z), "zoom-fit-best"},
        {"PrintCmd", "PrintBtn", QStringLiteral("Print"), QStringLiteral("Drukuj"),
         QStringLiteral("Print the document"), QKeySequence(Qt::CTRL | Qt::Key_P), "document-print"},
        {"CloseCmd", "CloseBtn", QStringLiteral("Close"), QStringLiteral("Zamknij"),
         QStringLiteral("Close Print Preview"), QKeySequence(Qt::ALT | Qt::Key_C), "window-close"},
    };
    // Same order as rows: the loop stores each new action through these pointers, and seven
    // entries are assumed by both arrays.
    QAction **actions[] = {&FirstCmd, &PrevCmd, &NextCmd, &LastCmd, &ZoomCmd, &PrintCmd, &CloseCmd};
    for (int i = 0; i < 7; ++i) {
        const CommandRow &row = rows[i];
        auto *a = new QAction(QIcon::fromTheme(QString::fromLatin1(row.icon)), row.shortHint, this);
        a->setObjectName(QString::fromLatin1(row.name));
        a->setToolTip(row.shortHint);
        a->setStatusTip(row.longHint);
        a->setShortcut(row.key);
        addAction(a);
        *actions[i] = a;
        // Zoom is not a plain toolbar action but a tool button with a drop-down menu, set between
        // two separators; of the plain actions, only Print is followed by a separator.
        if (a == ZoomCmd) {
            ToolBar->addSeparator();
            ToolButton3 = new QToolButton(ToolBar);
            ToolButton3->setDefaultAction(a);
            ToolButton3->setPopupMode(QToolButton::MenuButtonPopup);
            ToolBar->addWidget(ToolButton3);
            ToolBar->addSeparator();
        } else {
            ToolBar->addAction(a);
            if (a == PrintCmd)
                ToolBar->addSeparator();
        }
        // Plain actions get their button from the toolbar itself, while Zoom's button is the one
        // made above, since it was added as a widget.
        QWidget *button = a == ZoomCmd ? ToolButton3 : ToolBar->widgetForAction(a);
        button->setObjectName(QString::fromLatin1(row.button));
        button->setToolTip(row.buttonHint);
        button->setStatusTip(row.longHint);
    }
    auto *zoom = new QMenu(ToolButton3);
    zoom->setObjectName(QStringLiteral("ZoomMenu"));
    // Each tag is read by zoomTo: -1 means whole page, -2 means page width, any other value is a
    // percentage. A tag of 0 makes a separator here and no item.
    const std::pair<QString, int> zoomItems[] = {
        {QStringLiteral("Cała strona"), -1}, {QStringLiteral("Szerokość strony"), -2}, {QString(), 0},
        {QStringLiteral("25%"), 25},         {QStringLiteral("50%"), 50},
        {QStringLiteral("100%"), 100},       {QStringLiteral("200%"), 200},
        {QStringLiteral("400%"), 400},
    };
    for (const auto &zoomItem : zoomItems) {
        const int tag = zoomItem.second;
        if (tag == 0) {
            zoom->addSeparator();
            continue;
        }
        QAction *item = zoom->addAction(zoomItem.first);
        item->setData(tag);
        // The tag is captured by value, so each menu item zooms to its own value.
        connect(item, &QAction::triggered, this, [this, tag] { zoomTo(tag); });
    }
    ToolButton3->setMenu(zoom);

    SynEditPrintPreview = new PrintPreviewView(this);
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    StatusBar->setSizeGripEnabled(false);
    hintPanel = new QLabel(StatusBar);
    hintPanel->setFixedWidth(400);
    pagePanel = new QLabel(StatusBar);
    pagePanel->setFixedWidth(100);
    layoutProgress = new QProgressBar(StatusBar);
    layoutProgress->setRange(0, 100);
    layoutProgress->setMaximumWidth(120);
    layoutProgress->setFormat(QStringLiteral("Strony: %p%"));
    StatusBar->addWidget(hintPanel);
    StatusBar->addWidget(pagePanel);
    StatusBar->addWidget(layoutProgress);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar);
    layout->addWidget(SynEditPrintPreview, 1);
    layout->addWidget(StatusBar);
    resize(516, 420);
    // The window is centred after resize, so rect() already has its final size; with no primary
    // screen it stays where it is.
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(FirstCmd, &QAction::triggered, SynEditPrintPreview, &PrintPreviewView::first);
    connect(PrevCmd, &QAction::triggered, SynEditPrintPreview, &PrintPreviewView::previous);
    connect(NextCmd, &QAction::triggered, SynEditPrintPreview, &PrintPreviewView::next);
    connect(LastCmd, &QAction::triggered, SynEditPrintPreview, &PrintPreviewView::last);
    // Clicking the Zoom button itself, rather than its menu, always shows the whole page.
    connect(ZoomCmd, &QAction::triggered, this, [this] { zoomTo(-1); });
    connect(PrintCmd, &QAction::triggered, this, &TTestPrintPreviewDlg::PrintCmdExecute);
    connect(CloseCmd, &QAction::triggered, this, &QDialog::reject);
    connect(SynEditPrintPreview, &PrintPreviewView::previewPage, this,
            [this](int page) { pagePanel->setText(QStringLiteral(" Strona: ") + QString::number(page)); });
    connect(SynEditPrintPreview, &PrintPreviewView::mouseDown, this,
            &TTestPrintPreviewDlg::previewMouseDown);

    // The first page is laid out at once; the rest follows in slices.
    m_layout = new QTimer(this);
    // A zero interval fires whenever the event loop is idle, so layout slices alternate with
    // painting and input.
    m_layout->setInterval(0);
    connect(m_layout, &QTimer::timeout, this, &TTestPrintPreviewDlg::layOutSlice);
    // One step runs before the view is given the renderer. The call below then runs the first
    // slice right away and starts the timer only if pages remain.
    m_renderer->paginate(kLinesPerStep);
    SynEditPrintPreview->setRenderer(m_renderer.get());
    layOutSlice();
}

TTestPrintPreviewDlg::~TTestPrintPreviewDlg() = default;

// The clock is checked before each step of four lines. A step that starts at 29 ms still runs, so
// a slice can overrun 30 ms by one step.
void TTestPrintPreviewDlg::layOutSlice()
{
    QElapsedTimer clock;
    clock.start();
    while (!m_renderer->finished() && clock.elapsed() < kSliceMilliseconds)
        m_renderer->paginate(kLinesPerStep);
    layoutProgress->setValue(m_renderer->percentDone());
    if (m_renderer->finished()) {
        m_layout->stop();
        layoutProgress->hide();
        // The page count in headers and footers is known now.
        SynEditPrintPreview->pagesChanged();
    } else if (!m_layout->isActive()) {
        m_layout->start();
    }
}

void TTestPrintPreviewDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only the first show goes to the first page and names the printer in Print's hints. A file
    // target or an empty printer name keeps the default hints.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    SynEditPrintPreview->first();
    const PrinterChoice &printer = programPrinterChoice();
    if (!printer.toFile() && !printer.printerName.isEmpty()) {
        PrintCmd->setToolTip(QStringLiteral("Print (") + printer.printerName + u')');
        PrintCmd->setStatusTip(QStringLiteral("Print the document on ") + printer.printerName);
    }
}

bool TTestPrintPreviewDlg::event(QEvent *event)
{
    // Status tips from the actions and buttons are caught here and shown in the hint panel after
    // two spaces. Returning true keeps them from going to the status bar's own message.
    if (event->type() == QEvent::StatusTip) {
        hintPanel->setText(QStringLiteral("  ") + static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

void TTestPrintPreviewDlg::zoomTo(int tag)
{
    // Tag -1 gives whole page, -2 gives page width, and anything else is used as a percentage.
    if (tag == -1)
        SynEditPrintPreview->setScaleMode(PrintPreviewView::ScaleMode::WholePage);
    else if (tag == -2)
        SynEditPrintPreview->setScaleMode(PrintPreviewView::ScaleMode::PageWidth);
    else
        SynEditPrintPreview->setScalePercent(tag);
}

void TTestPrintPreviewDlg::previewMouseDown(Qt::MouseButton button)
{
    PrintPreviewView *view = SynEditPrintPreview;
    // A left click goes from whole page to 100%, otherwise it doubles up to 400% (150 becomes 300,
    // 300 becomes 400). Any other button halves with integer division down to 25% (75 becomes 37,
    // 30 becomes 25).
    if (button == Qt::LeftButton) {
        if (view->scaleMode() == PrintPreviewView::ScaleMode::WholePage)
            view->setScalePercent(100);
        else
            view->setScalePercent(std::min(400, view->scalePercent() * 2));
    } else {
        view->setScalePercent(std::max(25, view->scalePercent() / 2));
    }
}

void TTestPrintPreviewDlg::PrintCmdExecute()
{
    // Where "Drukuj..." prints, on a printer of this print's own; a file is
    // named each time, so that none is replaced unasked.
    // (A printer chosen once and gone since leaves a file target.)
    QPrinter printer(QPrinter::HighResolution);
    programPrinterChoice().setUp(printer);
    // The target is read back from the printer just set up. For a file, cancelling the file
    // question prints nothing; a chosen name is kept in the program's choice.
    if (PrinterChoice::of(printer).toFile()) {
        if (!askPrintFile(printer, this))
            return;
        programPrinterChoice().outputFile = printer.outputFileName();
    }
    printer.setDocName(m_renderer->title());
    // While printing, the callback lets events other than user input through, and it returns true
    // for every call.
    printAndTell(*m_renderer, printer, QPageRanges(), this, [](int) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    });
    SynEditPrintPreview->pagesChanged();
}

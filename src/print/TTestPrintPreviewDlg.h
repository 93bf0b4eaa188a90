#pragma once

#include "print/PageRenderer.h"

#include <QDialog>

#include <memory>

class PrintPreviewView;
class QAction;
class QLabel;
class QProgressBar;
class QStatusBar;
class QTimer;
class QToolBar;
class QToolButton;

// "Podgląd wydruku": the pages of a document as they will print, with page
// and zoom commands. A big text shows its first page at once; the rest is
// laid out in slices between events, with the progress in the status bar.
class TTestPrintPreviewDlg : public QDialog {
    Q_OBJECT
public:
    TTestPrintPreviewDlg(const PrintSettings &settings, PrintDocument document, QWidget *parent);
    ~TTestPrintPreviewDlg() override;

    PrintPreviewView *SynEditPrintPreview = nullptr;
    QToolBar *ToolBar = nullptr;
    QToolButton *ToolButton3 = nullptr; // zoom, with its menu
    QStatusBar *StatusBar = nullptr;
    QLabel *hintPanel = nullptr; // the status bar's first panel
    QLabel *pagePanel = nullptr; // " Strona: N"
    QProgressBar *layoutProgress = nullptr;

    QAction *FirstCmd = nullptr;
    QAction *PrevCmd = nullptr;
    QAction *NextCmd = nullptr;
    QAction *LastCmd = nullptr;
    QAction *ZoomCmd = nullptr;
    QAction *PrintCmd = nullptr;
    QAction *CloseCmd = nullptr;

    const PageRenderer &renderer() const { return *m_renderer; }
    bool layoutFinished() const { return m_renderer->finished(); }

    // A zoom menu item by its tag: -1 whole page, -2 page width, else a percentage.
    void zoomTo(int tag);
    void PrintCmdExecute();

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void layOutSlice();
    void previewMouseDown(Qt::MouseButton button);

    std::unique_ptr<PageRenderer> m_renderer;
    QTimer *m_layout = nullptr;
    bool m_shownOnce = false;
};

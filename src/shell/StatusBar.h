#pragma once

#include "ui/DocumentWindow.h"

#include <QLabel>
#include <QStatusBar>

#include <array>
#include <optional>

// A status bar panel whose text is cut with an ellipsis when it does not fit.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    ElidedLabel(Qt::TextElideMode mode, QWidget *parent = nullptr);
    void setFullText(const QString &text);
    QString fullText() const { return m_text; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateShown();
    Qt::TextElideMode m_mode;
    QString m_text;
};

// The main window's status bar: nine fixed panels.
//  0 hint, 1 caret position, 2 insert mode, 3 NUM, 4 CAPS, 5 SCROLL,
//  6 modified indicator, 7 selection mode, 8 path of the active document.
class StatusBar : public QStatusBar {
    Q_OBJECT
public:
    enum Panel { Hint, Caret, InsertMode, Num, Caps, Scroll, Modified, SelectionMode, Path };
    static constexpr int PanelCount = 9;

    explicit StatusBar(QWidget *parent = nullptr);

    void setPanelText(int panel, const QString &text);
    QString panelText(int panel) const;
    void setPanelEnabled(int panel, bool enabled);
    bool isPanelEnabled(int panel) const;
    // Long work of the active document: its text and a bar, with "Anuluj"
    // to stop it. Nothing hides them.
    void showProgress(const std::optional<DocumentWindow::Progress> &progress);
    bool showsProgress() const;
    // Panel 6: the clear "modified" picture, or the plain one.
    void setModifiedImage(bool modified);
    bool showsModified() const { return m_modified; }

signals:
    // Right click on the bar; the main window decides whether its popup opens.
    void contextMenuWanted(const QPoint &globalPos);
    void cancelRequested();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    std::array<ElidedLabel *, PanelCount> m_panels{};
    QWidget *m_work = nullptr; // the progress bar and its cancel button
    class QProgressBar *m_progress = nullptr;
    class QToolButton *m_cancel = nullptr;
    bool m_modified = false;
};

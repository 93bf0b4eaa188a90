#pragma once

#include "ui/DocumentWindow.h"

#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

class HexEditor;
class ProgramContext;
class QAction;
class QMenu;
class QToolBar;

// A hex document window: any file as bytes in the hex control cEditHex,
// with the file's name and modified flag, save, save as and the close
// question. The commands that mean nothing for bytes stand disabled.
class TfMDIHex : public DocumentWindow {
    Q_OBJECT
public:
    // An untitled, empty document; showIn() puts it into a document area.
    explicit TfMDIHex(ProgramContext &context, QWidget *parent = nullptr);
    ~TfMDIHex() override;

    HexEditor *cEditHex = nullptr;
    QToolBar *dockMDILeft = nullptr;

    QAction *tClose = nullptr; // "Zamknij" on the left bar
    QAction *actUndo = nullptr;
    QAction *actRedo = nullptr;
    QAction *actCut = nullptr;
    QAction *actCopy = nullptr;
    QAction *actPaste = nullptr;
    QAction *mDel = nullptr;
    QAction *mSelectAll = nullptr;
    QAction *mFont = nullptr;
    QMenu *mEdit = nullptr;
    QMenu *mWindow = nullptr;
    QMenu *cPOPMenu = nullptr;

    // Data above this size are written by a worker thread while the window paints.
    static constexpr qint64 kWriteInOneGo = qint64(4) << 20;

    // Loads the file; on failure shows the error and stays untitled and empty.
    bool OpenFile(const QString &fileName);
    // Writes the bytes (keeping a ".bak" of the loaded file); on failure shows the error.
    bool SaveFile(const QString &fileName) override;
    void UpdateStatus();

    void mDelClick();
    void mFontClick();
    void cEditHexChange();

    JournalEntry journalEntry() const override;
    // Brings back the edits the journal kept on the file, shown as modified;
    // on failure (the file changed since) shows the error.
    bool RestoreFromJournal(const JournalEntry &entry) override;

    QList<QAction *> shortcutActions() const override;
    Status status() const override;
    std::optional<Progress> progress() const override;
    bool mayCloseNow() const override { return !m_work; }

protected:
    QString placementPath() const override;
    void focusContent() override;

private:
    SaveOutcome saveThroughDialog(QString *writtenPath) override;
    void createActions();
    QAction *disabledItem(const QString &text, const QKeySequence &key = {});
    QMenu *disabledMenu(const QString &title, const QStringList &items);
    // Runs the write, on a worker thread for big data, with its progress shown.
    bool writeWhilePainting(const QString &what, const std::function<bool()> &write);
    void showError(const QString &message);

    ProgramContext &m_context;
    struct BackgroundWrite {
        QString what;
        std::atomic<int> percent{0};
    };
    std::unique_ptr<BackgroundWrite> m_work;
};

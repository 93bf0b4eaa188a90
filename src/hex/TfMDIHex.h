#pragma once

#include "model/HexDocument.h"
#include "ui/DocumentWindow.h"

#include <QStringList>

#include <memory>

class HexEditor;
class ProgramContext;
class QAction;
class QMenu;
class QToolBar;

// A hex document window: shows a HexDocument in the hex control cEditHex,
// with save, save as and the close question. The commands that mean nothing
// for bytes stand disabled.
class TfMDIHex : public DocumentWindow {
    Q_OBJECT
public:
    // An untitled, empty document; showIn() puts it into a document area.
    explicit TfMDIHex(ProgramContext &context, QWidget *parent = nullptr);
    ~TfMDIHex() override;

    HexDocument &document() const override { return *m_document; }
    HexEditor *cEditHex() const { return m_cEditHex; }

    // The window's menus and commands, under their designed names.
    struct Items {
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
    };
    const Items &items() const { return m_items; }

    // Loads the file; on failure shows the error and stays untitled and empty.
    bool OpenFile(const QString &fileName);
    void UpdateStatus();

    void mDelClick();
    void mFontClick();
    void cEditHexChange();

    QList<QAction *> shortcutActions() const override;
    Status status() const override;

protected:
    QString placementPath() const override;
    void focusContent() override;
    void restored() override;
    bool reloadFromDisk() override;

private:
    SaveOutcome saveThroughDialog(QString *writtenPath) override;
    void createActions();
    QAction *disabledItem(const QString &text, const QKeySequence &key = {});
    QMenu *disabledMenu(const QString &title, const QStringList &items);
    void setSavingEnabled(bool enabled);
    // Another program shortened the file: offers to read it again.
    void fileShortened();

    ProgramContext &m_context;
    std::unique_ptr<HexDocument> m_document;
    HexEditor *m_cEditHex = nullptr;
    Items m_items;
};

#pragma once

#include "shell/ItemGroup.h"
#include "shell/MruList.h"

#include <QMainWindow>
#include <QStringList>

#include <memory>

class QLabel;
class QMdiArea;
class QMenu;
class QMenuBar;
class QToolBar;
class SingleInstance;
class StatusBar;
class TfMDI;

// The frame window: menus, toolbars, the document area and the status bar.
// It owns the program-wide values, reads the settings when it is created and
// writes them at every close request.
class TfMain : public QMainWindow {
    Q_OBJECT
public:
    // FormCreate: arguments are the command-line arguments after the program name.
    explicit TfMain(const QStringList &arguments, QWidget *parent = nullptr);
    ~TfMain() override;

    // False when this start handed its file to a running instance and must end
    // without showing anything.
    bool showMainForm() const { return m_showMainForm; }

    QMdiArea *mdiArea() const { return m_mdiArea; }
    StatusBar *cStatusBar = nullptr;
    MruList cMRUList;
    MruList cMRUListHex;

    QMenuBar *menuBarWidget = nullptr;
    QToolBar *mMain = nullptr;     // the bar that carries the menu bar
    QToolBar *tTBFile = nullptr;
    QToolBar *tTBFormat = nullptr;
    QToolBar *tTBAdvFor = nullptr;
    QMenu *mPlik = nullptr;
    QMenu *mOpt = nullptr;
    QMenu *mHelpM = nullptr;
    QAction *mNew = nullptr;
    QAction *mOpen = nullptr;
    QAction *mOpenComp = nullptr;
    QAction *mExit = nullptr;
    QAction *mHelp = nullptr;
    QAction *tNowy = nullptr;
    QAction *tOpen = nullptr;

    // Creates a text document window and counts it.
    TfMDI *createTextDocument();
    TfMDI *activeDocument() const;

    void mNewClick();
    void mOpenClick();
    void mOpenCompClick();
    void mExitClick();
    void mHelpClick();
    // The second start of the program handed this path over.
    void WMOpenFileMessage(const QString &path);

    void ReadSettings();
    void WriteSettings();

    // Called by a document window when it becomes active / when the last one closes.
    void linkDocument(TfMDI *document);
    void restoreFormattingBars();
    void lastDocumentClosed();

    // The bars whose layout is kept in the settings file, by section name.
    QList<QToolBar *> persistentBars() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormActivate();
    void CheckSingleInstance();
    void createMenus();
    void createToolBars();
    void unlinkDocument();
    void procDisplHint(const QString &hint);
    void updateLockPanels();
    void openDocument(const QString &path);

    QMdiArea *m_mdiArea = nullptr;
    QStringList m_arguments;
    bool m_showMainForm = false;
    bool OpenParamFile = false;
    bool NewDocOnActivate = false;
    std::unique_ptr<SingleInstance> m_instance;

    std::unique_ptr<ItemGroup> mFileGroup, mMenuGroup, mWindowGroup, tFileGroup, tFormatGroup,
        tAdvFor, mOptGroup;
    std::unique_ptr<ItemGroup> m_shortcutGroup; // the active document's items, on the window itself
};

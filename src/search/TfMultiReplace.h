#pragma once

#include "search/ListGrid.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Seria zamian": the list of pairs, the options of a run, and the list's
// files. With "Zachowaj ustawienia" on, the list comes from multisrch.opt
// when the dialog opens and goes back there whenever it closes.
class TfMultiReplace : public QDialog {
    Q_OBJECT
public:
    // keepList: the SaveMultiCh setting.
    TfMultiReplace(bool keepList, QWidget *parent = nullptr);

    ListGrid::Rows rows() const;
    void setRows(const ListGrid::Rows &rows);

    void cAddClick();
    void cDelClick();
    void btnSaveClick();
    void btnLoadClick();

    QTableWidget *cMultiList;
    QLineEdit *cRep;
    QLineEdit *cRepTo;
    QPushButton *cAdd;
    QPushButton *cDel;
    QCheckBox *cCaseSensitive;
    QCheckBox *cPrompt;
    QCheckBox *cSelOnly;
    QCheckBox *cFromCaret;
    QCheckBox *cBackward;
    QPushButton *btnSave;
    QPushButton *btnLoad;
    QCheckBox *cSaveOpt;
    QPushButton *btnOK;
    QPushButton *btnCancel;

    void done(int result) override;

private:
    bool readList(const QString &path);
    void writeList(const QString &path);
};

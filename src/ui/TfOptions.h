#pragma once

#include <QDialog>

class MruList;
class ProgramContext;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
struct Settings;

// "Opcje": the global options, on three pages.
class TfOptions : public QDialog {
    Q_OBJECT
public:
    TfOptions(Settings &settings, MruList &mru, MruList &mruHex, QWidget *parent = nullptr);

    // Creates the dialog for one use, shows it and takes the values over on
    // OK; returns whether it ended with OK.
    static bool run(ProgramContext &context, QWidget *parent);

    // Controls from the program-wide values.
    void fillControls();
    // The values back in their order; a "Ilość pozycji" that is not a whole
    // number stops after MultiHigh with the conversion error. False then.
    bool takeValues();

    QTabWidget *pages;
    QCheckBox *cOneInstance;
    QCheckBox *cNewDoc;
    QCheckBox *cRestoreSession;
    QCheckBox *cReadLists;
    QComboBox *cRecentNum;
    QCheckBox *cMultiHigh;
    QCheckBox *cBrackMatch;
    QCheckBox *cAutoBracket;
    QCheckBox *cXHTML;
    QLineEdit *cTempDir;
    QPushButton *btnHelp;
    QPushButton *btnOK;
    QPushButton *btnCancel;

private:
    Settings &m_settings;
    MruList &m_mru;
    MruList &m_mruHex;
};

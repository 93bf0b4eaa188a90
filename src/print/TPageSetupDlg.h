#pragma once

#include "print/PrintSettings.h"

#include <QDialog>
#include <QFrame>

#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QTextCharFormat;
class QTextEdit;
class QToolBar;

// A colour sample: filled with its colour, outlined by a dotted rectangle.
class ColourSample : public QFrame {
    Q_OBJECT
public:
    explicit ColourSample(QWidget *parent = nullptr);
    QColor colour() const { return m_colour; }
    void setColour(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour = Qt::black;
};

// "Ustawienia strony": the margins and options of a document's print
// settings on one page, its header and footer on the other. load() fills
// the dialog from the settings, save() writes it back (on OK).
class TPageSetupDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPageSetupDlg(QWidget *parent = nullptr);
    ~TPageSetupDlg() override;

    void load(const PrintSettings &settings);
    // Writes the dialog into settings; false when a margin is no number
    // (its message shown, the focus in its edit, the values before it taken).
    bool save(PrintSettings &settings);

    QTabWidget *pages = nullptr;
    QWidget *Margins = nullptr;      // "Marginesy i opcje"
    QWidget *HeaderFooter = nullptr; // "Nagłówek i stopka"
    QComboBox *CBUnits = nullptr;
    // In the reading order: Left, Right, Top, Bottom, Gutter, Header, Footer,
    // LeftHFTextIndent, RightHFTextIndent, HFInternalMargin.
    std::array<QLineEdit *, 10> marginEdits{};
    QLineEdit *EditLeft = nullptr;
    QLineEdit *EditRight = nullptr;
    QLineEdit *EditTop = nullptr;
    QLineEdit *EditBottom = nullptr;
    QCheckBox *CBMirrorMargins = nullptr;
    QCheckBox *CBLineNumbers = nullptr;
    QCheckBox *CBLineNumbersInMargin = nullptr;
    QCheckBox *CBHighlight = nullptr;
    QCheckBox *CBColors = nullptr;
    QCheckBox *CBWrap = nullptr;

    QToolBar *commandBar = nullptr;
    QAction *PageNumCmd = nullptr;
    QAction *PagesCmd = nullptr;
    QAction *TimeCmd = nullptr;
    QAction *DateCmd = nullptr;
    QAction *TitleCmd = nullptr;
    QAction *FontCmd = nullptr;
    QAction *BoldCmd = nullptr;
    QAction *ItalicCmd = nullptr;
    QAction *UnderlineCmd = nullptr;

    QTextEdit *REHeaderLeft = nullptr;
    QTextEdit *REHeaderCenter = nullptr;
    QTextEdit *REHeaderRight = nullptr;
    QTextEdit *REFooterLeft = nullptr;
    QTextEdit *REFooterCenter = nullptr;
    QTextEdit *REFooterRight = nullptr;
    QCheckBox *CBHeaderMirror = nullptr;
    QCheckBox *CBHeaderLine = nullptr;
    QCheckBox *CBHeaderBox = nullptr;
    QCheckBox *CBHeaderShadow = nullptr;
    ColourSample *PBHeaderLine = nullptr;
    ColourSample *PBHeaderShadow = nullptr;
    QCheckBox *CBFooterMirror = nullptr;
    QCheckBox *CBFooterLine = nullptr;
    QCheckBox *CBFooterBox = nullptr;
    QCheckBox *CBFooterShadow = nullptr;
    ColourSample *PBFooterLine = nullptr;
    ColourSample *PBFooterShadow = nullptr;

    QTextEdit *currentBox() const { return m_current; }
    // The macro commands and the three style commands, for the current box.
    void insertMacro(const QString &macro);
    void toggleStyle(int styleBit);

    void accept() override;

private:
    QWidget *createMarginsPage();
    QWidget *createHeaderFooterPage();
    QTextEdit *createBox(const char *name, Qt::Alignment alignment);
    void CBUnitsChange(int index);
    // Reads the edits in the shown unit into m_working; false at the first
    // that is no number (message shown, focus put there).
    bool readMargins();
    void writeMargins();
    void updateCommands();
    void setCurrentBox(QTextEdit *box);
    void applyToCurrentLine(const std::function<void(QTextCharFormat &)> &change);
    void FontCmdExecute();

    struct Block; // one header or footer: its three boxes and controls
    void loadBlock(const ::HeaderFooter &block, Block controls);
    void saveBlock(::HeaderFooter &block, Block controls) const;
    Block headerControls() const;
    Block footerControls() const;

    ::Margins m_working;
    QTextEdit *m_current = nullptr;
    // The application's focus changes, heard while the dialog is whole.
    QMetaObject::Connection m_focusWatch;
};

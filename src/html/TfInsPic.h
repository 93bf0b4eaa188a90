#pragma once

#include "html/ElementMarkup.h"

#include <QDialog>
#include <QImage>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class SpinEdit;

// "Grafika": the picture file, its description, size, spacing, border and
// alignment, with a preview of the chosen picture. Made for one use.
class TfInsPic : public QDialog {
    Q_OBJECT
public:
    explicit TfInsPic(QWidget *parent = nullptr);

    ElementMarkup::ImageFields fields() const;

    // The picture chooser: the open dialog, then loadPicture on the file.
    void JvSpeedButton1Click();
    // Puts path into cPicName and, when it reads as a picture, shows it and
    // writes its size into the fields; otherwise shows the loader's error and
    // leaves the preview and the sizes as they were.
    bool loadPicture(const QString &path);
    // The picture types the chooser offers, as an open dialog's filter.
    static QString pictureFilter();

    QLineEdit *cPicName;
    QToolButton *JvSpeedButton1;
    QLineEdit *cAltText;
    SpinEdit *cHeight;
    QCheckBox *cHisDec;
    SpinEdit *cWidth;
    QCheckBox *cWisDec;
    SpinEdit *cVSpace;
    SpinEdit *cHSpace;
    SpinEdit *cBorder;
    QComboBox *cAlign;
    QLabel *cImage; // the preview
    QCheckBox *cFullPath;
    QCheckBox *cNameCh;
    QPushButton *btnOK;
    QPushButton *btnCancel;

    static constexpr QSize PreviewSize{200, 150};

private:
    void showPreview(const QImage &picture);
};

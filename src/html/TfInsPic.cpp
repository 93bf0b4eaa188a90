/*
 * Builds the "Grafika" dialog: file and description, a size grid with percent boxes and spacing,
 * border, alignment, two path options, and a fixed-size preview on the right. The file button runs
 * JvSpeedButton1Click, which asks Prompts for a file and hands it to loadPicture. loadPicture
 * reads the picture, shows it through showPreview and fills height and width from its pixels.
 * fields() reads every control back as ImageFields.
 */
#include "html/TfInsPic.h"

#include "html/DialogButtons.h"
#include "html/SpinEdit.h"
#include "program/textfile/TextFile.h"
#include "ui/Icons.h"
#include "ui/NamedWidget.h"
#include "ui/Prompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

TfInsPic::TfInsPic(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fInsPic"));
    setWindowTitle(QStringLiteral("Grafika"));
    auto *layout = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    layout->addLayout(columns);
    auto *left = new QVBoxLayout;
    columns->addLayout(left, 1);

    auto *top = new QFormLayout;
    auto *fileRow = new QHBoxLayout;
    cPicName = namedWidget<QLineEdit>("cPicName", this);
    cPicName->setMinimumWidth(220);
    JvSpeedButton1 = new QToolButton(this);
    JvSpeedButton1->setObjectName(QStringLiteral("JvSpeedButton1"));
    JvSpeedButton1->setIcon(themeIcon("document-open"));
    JvSpeedButton1->setToolTip(QStringLiteral("Wybierz plik"));
    fileRow->addWidget(cPicName, 1);
    fileRow->addWidget(JvSpeedButton1);
    top->addRow(QStringLiteral("Plik:"), fileRow);
    cAltText = namedWidget<QLineEdit>("cAltText", this);
    top->addRow(QStringLiteral("Opis:"), cAltText);
    left->addLayout(top);

    auto *size = new QGroupBox(QStringLiteral("Wymiary"), this);
    auto *grid = new QGridLayout(size);
    cHeight = new SpinEdit("cHeight", 0, 0, size);
    cHisDec = namedWidget<QCheckBox>("cHisDec", QStringLiteral("%"), size);
    cVSpace = new SpinEdit("cVSpace", 0, 0, size);
    cWidth = new SpinEdit("cWidth", 0, 0, size);
    cWisDec = namedWidget<QCheckBox>("cWisDec", QStringLiteral("%"), size);
    cHSpace = new SpinEdit("cHSpace", 0, 0, size);
    grid->addWidget(new QLabel(QStringLiteral("Wysokość:"), size), 0, 0);
    grid->addWidget(cHeight, 0, 1);
    grid->addWidget(cHisDec, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Odstęp:"), size), 0, 3);
    grid->addWidget(cVSpace, 0, 4);
    grid->addWidget(new QLabel(QStringLiteral("Szerokość:"), size), 1, 0);
    grid->addWidget(cWidth, 1, 1);
    grid->addWidget(cWisDec, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Odstęp:"), size), 1, 3);
    grid->addWidget(cHSpace, 1, 4);
    left->addWidget(size);

    auto *look = new QGridLayout;
    auto *mark = new QLabel(QStringLiteral("D"), this);
    mark->setObjectName(QStringLiteral("lblBorderMark"));
    mark->setStyleSheet(QStringLiteral("color: red; font-weight: bold; font-style: italic;"));
    auto *borderLabel = new QHBoxLayout;
    borderLabel->addWidget(mark);
    borderLabel->addWidget(new QLabel(QStringLiteral("Obramowanie:"), this));
    borderLabel->addStretch(1);
    cBorder = new SpinEdit("cBorder", 0, 0, this);
    cAlign = new QComboBox(this);
    cAlign->setObjectName(QStringLiteral("cAlign"));
    // The empty first entry stays current unless another is chosen, so the alignment can be left
    // unset and fields() then gives an empty align.
    cAlign->addItem(QString());
    cAlign->addItems(ElementMarkup::imageAlignments());
    look->addLayout(borderLabel, 0, 0);
    look->addWidget(cBorder, 0, 1);
    look->addWidget(new QLabel(QStringLiteral("Wyrównanie:"), this), 1, 0);
    look->addWidget(cAlign, 1, 1);
    left->addLayout(look);

    cFullPath = namedWidget<QCheckBox>("cFullPath", QStringLiteral("Pełna scieżka"), this);
    cNameCh = namedWidget<QCheckBox>("cNameCh", QStringLiteral("Zamień '\\' na '/'"), this);
    cNameCh->setChecked(true);
    left->addWidget(cFullPath);
    left->addWidget(cNameCh);
    left->addStretch(1);

    auto *preview = new QGroupBox(QStringLiteral("Podgląd"), this);
    auto *previewLayout = new QVBoxLayout(preview);
    cImage = new QLabel(preview);
    cImage->setObjectName(QStringLiteral("cImage"));
    cImage->setAlignment(Qt::AlignCenter);
    // The label keeps this size whatever it shows. A small picture sits centred in it, and
    // showPreview shrinks only bigger ones.
    cImage->setFixedSize(PreviewSize);
    previewLayout->addWidget(cImage);
    columns->addWidget(preview);

    const DialogButtons buttons = addDialogButtons(this, layout);
    btnOK = buttons.ok;
    btnCancel = buttons.cancel;

    // Only the file button is connected here; OK and Cancel are wired by addDialogButtons.
    connect(JvSpeedButton1, &QToolButton::clicked, this, &TfInsPic::JvSpeedButton1Click);
}

QString TfInsPic::pictureFilter()
{
    // Entries are description|patterns pairs joined by '|', with ';' between the patterns of one
    // entry. The first entry covers every listed picture kind at once.
    return QStringLiteral(
        "Wszystkie obrazy|*.bmp;*.ico;*.jpg;*.jpeg;*.gif;*.png|Bitmapy (*.bmp)|*.bmp|"
        "Ikony (*.ico)|*.ico|JPEG (*.jpg, *.jpeg)|*.jpg;*.jpeg|GIF (*.gif)|*.gif|"
        "PNG (*.png)|*.png|Wszystkie pliki (*.*)|*.*");
}

void TfInsPic::JvSpeedButton1Click()
{
    Prompts::FileDialog dialog;
    dialog.filter = pictureFilter();
    dialog.initialPath = cPicName->text();
    const std::optional<Prompts::FileChoice> choice = Prompts::current().openFile(this, dialog);
    // A cancelled chooser gives nothing, and the name, preview and sizes stay untouched.
    if (choice)
        loadPicture(choice->path);
}

bool TfInsPic::loadPicture(const QString &path)
{
    // The name goes in before reading, so a file that fails to load still shows in the field
    // beside the error.
    cPicName->setText(path);
    QImageReader reader(path);
    // Auto-transform applies the file's orientation tag. The preview and the size fields then show
    // the picture upright, with width and height swapped for a rotated photo.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        // The reader says "File not found" of any file it cannot open; the
        // file itself tells why.
        QString reason = reader.errorString();
        if (reader.error() == QImageReader::FileNotFoundError) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                reason = file.errorString();
        }
        Prompts::current().standardError(
            this, fileErrorText(QStringLiteral("Nie można otworzyć pliku"), path, reason));
        return false;
    }
    // The preview, height and width change only on success; the percent boxes and spacing are
    // never touched here.
    showPreview(picture);
    cHeight->setValue(picture.height());
    cWidth->setValue(picture.width());
    return true;
}

void TfInsPic::showPreview(const QImage &picture)
{
    // For example, 800×300 is wider than 200 and is scaled to 200×75 (factor 0.25, the smaller of
    // 200/800 and 150/300). A 180×120 picture is shown at its own size.
    QPixmap pixmap = QPixmap::fromImage(picture);
    // Only a picture bigger than the preview is scaled, down and in proportion.
    if (pixmap.width() > PreviewSize.width() || pixmap.height() > PreviewSize.height())
        pixmap = pixmap.scaled(PreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    cImage->setPixmap(pixmap);
}

ElementMarkup::ImageFields TfInsPic::fields() const
{
    ElementMarkup::ImageFields f;
    f.fileName = cPicName->text();
    f.fullPath = cFullPath->isChecked();
    f.slashes = cNameCh->isChecked();
    f.alt = cAltText->text();
    // Sizes, spacing and border are taken as the spin edits' text, with the percent choices passed
    // as separate flags.
    f.height = cHeight->text();
    f.heightPercent = cHisDec->isChecked();
    f.width = cWidth->text();
    f.widthPercent = cWisDec->isChecked();
    f.vspace = cVSpace->text();
    f.hspace = cHSpace->text();
    f.border = cBorder->text();
    // This is empty when the blank first entry is current.
    f.align = cAlign->currentText();
    return f;
}

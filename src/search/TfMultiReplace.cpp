/*
 * Builds the "Seria zamian" dialog around a table of replacement pairs. The list is held as
 * ListGrid::Rows, whose first row is the header. Each change goes rows() → a ListGrid step →
 * setRows(), so the table is rebuilt whole every time. The list is saved to and loaded from CSV
 * files through Prompts dialogs. With cSaveOpt checked, the constructor loads multisrch.opt from
 * the settings folder, and done() writes it back on any close.
 */
#include "search/TfMultiReplace.h"

#include "platform/fileio/SafeWrite.h"
#include "program/AppPaths.h"
#include "program/textfile/TextFile.h"
#include "search/ListFile.h"
#include "ui/Prompts.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

const QString ListFilter = QStringLiteral("CSV|*.csv");

// The path of the list kept between sessions, in the folder AppPaths gives for settings.
QString keptListFile()
{
    return AppPaths::settingsFile(QStringLiteral("multisrch.opt"));
}

} // namespace

TfMultiReplace::TfMultiReplace(bool keepList, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fMultiReplace"));
    setWindowTitle(QStringLiteral("Seria zamian"));
    setFixedSize(391, 354);

    auto *list = new QGroupBox(QStringLiteral("Lista"), this);
    list->setGeometry(8, 4, 375, 260);
    cMultiList = new QTableWidget(list);
    cMultiList->setObjectName(QStringLiteral("cMultiList"));
    cMultiList->setGeometry(6, 20, 363, 132);
    cMultiList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cMultiList->verticalHeader()->hide();
    cMultiList->verticalHeader()->setDefaultSectionSize(18);
    cMultiList->horizontalHeader()->setMinimumSectionSize(10);
    cMultiList->horizontalHeader()->setStretchLastSection(false);
    // One selected row at most, so cDelClick has a single currentRow to remove.
    cMultiList->setSelectionMode(QAbstractItemView::SingleSelection);

    cRep = new QLineEdit(list);
    cRep->setObjectName(QStringLiteral("cRep"));
    cRep->setGeometry(8, 158, 140, 23);
    auto *to = new QLabel(QStringLiteral("zmień na:"), list);
    to->setGeometry(154, 158, 60, 23);
    cRepTo = new QLineEdit(list);
    cRepTo->setObjectName(QStringLiteral("cRepTo"));
    cRepTo->setGeometry(218, 158, 149, 23);
    cAdd = new QPushButton(QStringLiteral("Dodaj"), list);
    cAdd->setObjectName(QStringLiteral("cAdd"));
    cAdd->setGeometry(8, 186, 75, 24);
    cDel = new QPushButton(QStringLiteral("Usuń"), list);
    cDel->setObjectName(QStringLiteral("cDel"));
    cDel->setGeometry(90, 186, 75, 24);

    auto check = [list](const char *name, const QString &text, int left, int top, int width) {
        auto *box = new QCheckBox(text, list);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(left, top, width, 21);
        return box;
    };
    cCaseSensitive = check("cCaseSensitive", QStringLiteral("Wielkość liter"), 8, 214, 112);
    cPrompt = check("cPrompt", QStringLiteral("Pytaj o zmiany"), 122, 214, 116);
    cSelOnly = check("cSelOnly", QStringLiteral("Tylko zaznaczenie"), 240, 214, 132);
    cFromCaret = check("cFromCaret", QStringLiteral("Od kursora"), 8, 236, 112);
    cBackward = check("cBackward", QStringLiteral("Wstecz"), 122, 236, 116);
    // "Wstecz" starts disabled because "Od kursora" starts unchecked; from then on the toggled
    // connection keeps the two in step.
    cCaseSensitive->setChecked(true);
    cBackward->setEnabled(false);

    auto *files = new QGroupBox(QStringLiteral("Zapis / Odczyt"), this);
    files->setGeometry(8, 268, 375, 50);
    btnSave = new QPushButton(QStringLiteral("Zapisz"), files);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setGeometry(8, 18, 75, 24);
    btnLoad = new QPushButton(QStringLiteral("Odczytaj"), files);
    btnLoad->setObjectName(QStringLiteral("btnLoad"));
    btnLoad->setGeometry(90, 18, 75, 24);
    cSaveOpt = new QCheckBox(QStringLiteral("Zachowaj ustawienia"), files);
    cSaveOpt->setObjectName(QStringLiteral("cSaveOpt"));
    cSaveOpt->setGeometry(180, 20, 180, 21);

    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(220, 324, 75, 24);
    btnCancel = new QPushButton(QStringLiteral("Anuluj"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(302, 324, 75, 24);
    // With autoDefault off, a clicked "Dodaj" or "Usuń" does not become the default button, so
    // Enter keeps going to OK.
    for (QPushButton *b : {cAdd, cDel, btnSave, btnLoad, btnCancel})
        b->setAutoDefault(false);
    btnOK->setDefault(true);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cAdd, &QPushButton::clicked, this, &TfMultiReplace::cAddClick);
    connect(cDel, &QPushButton::clicked, this, &TfMultiReplace::cDelClick);
    connect(btnSave, &QPushButton::clicked, this, &TfMultiReplace::btnSaveClick);
    connect(btnLoad, &QPushButton::clicked, this, &TfMultiReplace::btnLoadClick);
    // "Wstecz" counts only from the caret; a checked one stays checked.
    connect(cFromCaret, &QCheckBox::toggled, cBackward, &QWidget::setEnabled);

    // A fresh grid goes in first, so the table has its header even when keepList is false.
    setRows(ListGrid::fresh());
    cSaveOpt->setChecked(keepList);
    // readList has already shown the error when the kept file cannot be opened; the list then
    // starts fresh.
    if (keepList && !readList(keptListFile()))
        setRows(ListGrid::fresh());
}

void TfMultiReplace::setRows(const ListGrid::Rows &rows)
{
    // The header row sets the column count, 2 when rows is empty. A header and three pairs give
    // three table rows. A short row gets empty cells from value(c), and cells past the header's
    // width are dropped.
    const qsizetype columns = rows.isEmpty() ? 2 : rows.first().size();
    // clear() also drops the header items, which the labels below replace.
    cMultiList->clear();
    cMultiList->setColumnCount(int(columns));
    cMultiList->setRowCount(int(std::max<qsizetype>(0, rows.size() - 1)));
    QStringList header = rows.value(0);
    cMultiList->setHorizontalHeaderLabels(header);
    for (int r = 1; r < rows.size(); ++r)
        for (int c = 0; c < columns; ++c)
            cMultiList->setItem(r - 1, c, new QTableWidgetItem(rows[r].value(c)));
    // The two widths, 361 in all, stay within the table's 363 pixels, whose horizontal scroll bar
    // is off.
    cMultiList->setColumnWidth(0, 181);
    if (columns > 1)
        cMultiList->setColumnWidth(1, 180);
}

// The reverse of setRows: the header first, then one row per table row. A missing item reads as an
// empty string, so the result always has rowCount() + 1 rows, each columnCount() wide.
ListGrid::Rows TfMultiReplace::rows() const
{
    ListGrid::Rows rows;
    QStringList header;
    for (int c = 0; c < cMultiList->columnCount(); ++c) {
        const QTableWidgetItem *item = cMultiList->horizontalHeaderItem(c);
        header << (item ? item->text() : QString());
    }
    rows << header;
    for (int r = 0; r < cMultiList->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < cMultiList->columnCount(); ++c) {
            const QTableWidgetItem *item = cMultiList->item(r, c);
            row << (item ? item->text() : QString());
        }
        rows << row;
    }
    return rows;
}

void TfMultiReplace::cAddClick()
{
    // The current table is read back, so edits made in the cells are kept.
    ListGrid::Rows all = rows();
    ListGrid::add(all, cRep->text(), cRepTo->text());
    setRows(all);
    // The edits are emptied only after the pair is in the table.
    cRep->clear();
    cRepTo->clear();
}

void TfMultiReplace::cDelClick()
{
    // With no current row (-1) the first row is taken; the + 1 skips the header row.
    const int current = std::max(0, cMultiList->currentRow());
    ListGrid::Rows all = rows();
    ListGrid::remove(all, current + 1);
    setRows(all);
    // Selects the same index, or the new last row: deleting row 2 of 3 selects row 1. An emptied
    // table gives -1, which leaves no current cell.
    cMultiList->setCurrentCell(std::min(current, cMultiList->rowCount() - 1), 0);
}

// Returns false only when the file cannot be opened, after showing the error, and the table is
// left as it was. Otherwise the whole file is parsed and replaces the table.
bool TfMultiReplace::readList(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Prompts::current().standardError(
            this, fileErrorText(QStringLiteral("Nie można otworzyć pliku"), path, file.errorString()));
        return false;
    }
    // ListFile turns the bytes into fields and ListGrid shapes them into rows; whatever comes out
    // is shown as it is.
    setRows(ListGrid::fromFile(ListFile::read(file.readAll())));
    return true;
}

void TfMultiReplace::writeList(const QString &path)
{
    QString error;
    // Errors are only shown, never returned, so callers such as done() carry on.
    if (!writeFileSafely(path, ListFile::write(rows()), &error))
        Prompts::current().standardError(
            this, fileErrorText(QStringLiteral("Nie można zapisać pliku"), path, error));
}

void TfMultiReplace::btnSaveClick()
{
    Prompts::FileDialog dialog;
    dialog.filter = ListFilter;
    dialog.defaultSuffix = QStringLiteral("csv");
    dialog.confirmOverwrite = true;
    // A cancelled dialog gives no choice and nothing is written; overwriting asks first.
    if (const auto choice = Prompts::current().saveFile(this, dialog))
        writeList(choice->path);
}

void TfMultiReplace::btnLoadClick()
{
    Prompts::FileDialog dialog;
    dialog.filter = ListFilter;
    dialog.defaultSuffix = QStringLiteral("csv");
    if (const auto choice = Prompts::current().openFile(this, dialog))
        readList(choice->path);
}

void TfMultiReplace::done(int result)
{
    // OK, "Anuluj" and the close button alike keep the list when asked to.
    if (cSaveOpt->isChecked())
        writeList(keptListFile());
    // Closing goes ahead even when writing the kept list failed.
    QDialog::done(result);
}

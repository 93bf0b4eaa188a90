/*
 * Holds one folder's rows and reveals them to views in growing slices: setRows resets the model
 * with the first kFirstSlice rows, then addSlice adds up to kSlice more on each turn of the event
 * loop until all are in and allRowsIn fires. A generation counter, bumped by setRows and clear,
 * makes slice calls still queued for earlier rows do nothing. Row numbers cover the folders first,
 * then the files, and setData renames the entry on disk before it changes the row.
 */
#include "panels/ExplorerModel.h"

#include <QDir>
#include <QFileInfo>
#include <QStyle>
#include <QApplication>
#include <QTimer>

ExplorerModel::ExplorerModel(QObject *parent) : QAbstractListModel(parent)
{
    m_folderIcon = QIcon::fromTheme(QStringLiteral("folder"),
                                    qApp->style()->standardIcon(QStyle::SP_DirIcon));
    m_fileIcon = QIcon::fromTheme(QStringLiteral("text-x-generic"),
                                  qApp->style()->standardIcon(QStyle::SP_FileIcon));
}

void ExplorerModel::setRows(const QString &folder, ExplorerListing::Rows rows)
{
    beginResetModel();
    // Bumped before the new rows go in, so a slice queued for the previous rows sees another
    // generation and drops out.
    ++m_generation;
    m_folder = folder;
    m_rows = std::move(rows);
    // Example: 12000 rows show 500 now, then 5500, 10500 and 12000 over three more turns.
    m_shown = std::min(total(), kFirstSlice);
    endResetModel();
    // A folder of at most kFirstSlice rows, an empty one included, is complete at once and signals
    // allRowsIn straight away.
    if (complete())
        emit allRowsIn();
    else
        QTimer::singleShot(0, this, [this, generation = m_generation] {
            if (generation == m_generation)
                addSlice();
        });
}

void ExplorerModel::clear()
{
    // An empty list while a folder is read: nothing has come in yet.
    beginResetModel();
    ++m_generation;
    m_folder.clear();
    m_rows = {};
    m_shown = 0;
    endResetModel();
}

void ExplorerModel::addSlice()
{
    const int end = std::min(total(), m_shown + kSlice);
    beginInsertRows({}, m_shown, end - 1);
    m_shown = end;
    endInsertRows();
    if (complete())
        emit allRowsIn();
    else
        QTimer::singleShot(0, this, [this, generation = m_generation] {
            if (generation == m_generation)
                addSlice();
        });
}

QString ExplorerModel::name(int row) const
{
    return isFolder(row) ? m_rows.folders.at(row)
                         : m_rows.files.at(row - m_rows.folders.size());
}

QString ExplorerModel::path(int row) const
{
    return QDir(m_folder).filePath(name(row));
}

int ExplorerModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

QVariant ExplorerModel::data(const QModelIndex &index, int role) const
{
    // Rows that no slice has revealed yet give no data.
    if (!index.isValid() || index.row() >= m_shown)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return name(index.row());
    case Qt::DecorationRole:
        return isFolder(index.row()) ? m_folderIcon : m_fileIcon;
    default:
        return {};
    }
}

Qt::ItemFlags ExplorerModel::flags(const QModelIndex &index) const
{
    return QAbstractListModel::flags(index) | Qt::ItemIsEditable;
}

bool ExplorerModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const QString newName = value.toString();
    const int row = index.row();
    if (newName == name(row))
        return false;
    // A slash would point the name into another folder, and "." and ".." name folders that exist
    // already; each is refused with a message.
    if (newName.isEmpty() || newName.contains(u'/') || newName == QStringLiteral(".")
        || newName == QStringLiteral("..")) {
        emit renameFailed(QStringLiteral("Nazwa \"%1\" nie może być nazwą pliku!!!").arg(newName));
        return false;
    }
    const QString target = QDir(m_folder).filePath(newName);
    // A name already taken in the folder is refused before anything on disk is touched.
    if (QFileInfo::exists(target)) {
        emit renameFailed(QStringLiteral("Plik lub katalog \"%1\" już istnieje!!!").arg(newName));
        return false;
    }
    if (!QDir().rename(path(row), target)) {
        emit renameFailed(QStringLiteral("Nie można zmienić nazwy \"%1\" na \"%2\"!!!")
                              .arg(name(row), newName));
        return false;
    }
    (isFolder(row) ? m_rows.folders[row] : m_rows.files[row - m_rows.folders.size()]) = newName;
    emit dataChanged(index, index);
    return true;
}

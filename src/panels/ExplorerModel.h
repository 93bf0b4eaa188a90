#pragma once

#include "panels/ExplorerListing.h"

#include <QAbstractListModel>
#include <QIcon>

// The rows of the explorer's list: folders first, then files. A big folder
// comes in slices, one per turn of the event loop, so the first screen shows
// at once and the window keeps answering while the rest comes in.
class ExplorerModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit ExplorerModel(QObject *parent = nullptr);

    static constexpr int kFirstSlice = 500; // more than a screen holds
    static constexpr int kSlice = 5000;

    // Shows rows of folder in place of the old ones.
    void setRows(const QString &folder, ExplorerListing::Rows rows);
    // No rows, and no allRowsIn() for them.
    void clear();
    // All rows of the last setRows() are in.
    bool complete() const { return m_shown == total(); }

    QString folder() const { return m_folder; }
    bool isFolder(int row) const { return row < m_rows.folders.size(); }
    QString name(int row) const;
    QString path(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Renaming in place renames the file or folder on the disk.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

signals:
    void allRowsIn();
    void renameFailed(const QString &message);

private:
    int total() const { return int(m_rows.folders.size() + m_rows.files.size()); }
    void addSlice();

    QString m_folder;
    ExplorerListing::Rows m_rows;
    int m_shown = 0;
    quint64 m_generation = 0; // a slice of an older folder must not come in
    QIcon m_folderIcon;
    QIcon m_fileIcon;
};

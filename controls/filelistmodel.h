#pragma once

#include "nativename.h"

#include <QAbstractListModel>
#include <QStringList>

#include <algorithm>
#include <utility>

// The names of the list, one row each; the view asks only for the rows it paints.
class FileListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    const QStringList &names() const { return m_names; }

    void setNames(QStringList names)
    {
        beginResetModel();
        m_names = std::move(names);
        endResetModel();
    }

    // Removes the row `row`, or inserts `name` as the row `row`, as a change of the names shown.
    void removeName(int row)
    {
        beginRemoveRows({}, row, row);
        m_names.removeAt(row);
        endRemoveRows();
    }
    void insertName(int row, const QString &name)
    {
        beginInsertRows({}, row, row);
        m_names.insert(row, name);
        endInsertRows();
    }
    // Moves the row `from` to the row `to` (counted once it has left) under the name `name`. The
    // rows between change their names, not their number or their size, and no signal is given:
    // QListView lays out every row again on any change of data, which for a large folder costs
    // more than the whole rest of a save. The list repaints its rows itself.
    void moveName(int from, int to, const QString &name)
    {
        const auto at = m_names.begin();
        if (to > from)
            std::rotate(at + from, at + from + 1, at + to + 1);
        else
            std::rotate(at + to, at + from, at + from + 1);
        m_names[to] = name;
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_names.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_names.size())
            return {};
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return ReadableName(m_names.at(index.row()));
        // The name as the file system holds it, for views that find the file.
        if (role == Qt::UserRole)
            return m_names.at(index.row());
        return {};
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    }

private:
    QStringList m_names;
};

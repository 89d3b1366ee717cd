#pragma once

#include "nativename.h"

#include <QAbstractListModel>
#include <QStringList>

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
    // Takes `names`, equal to those shown, to share them.
    void adopt(const QStringList &names) { m_names = names; }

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

#pragma once

#include <QStyledItemDelegate>

// Draws the entries of a list of subjects shown for several pictures at once: a subject that only
// some of them hold reads "sea — 12 of 40", dimmed and slanted; one that all of them hold reads as
// the subject alone. The entry's text stays the subject.
class SharedSubjectDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // How many of the pictures hold the entry's subject, told as "12 of 40"; none while all of
    // them do.
    static constexpr int shareRole = Qt::UserRole + 1;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

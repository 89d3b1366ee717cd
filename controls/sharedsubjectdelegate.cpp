/*
 * Draws each entry as the base delegate does, then adds any share to the drawn text only, in
 * italics and dimmed.
 */
#include "sharedsubjectdelegate.h"

#include <QPalette>

void SharedSubjectDelegate::initStyleOption(QStyleOptionViewItem *option,
                                            const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QString share = index.data(shareRole).toString();
    // No share means every picture holds the subject, so it is drawn plain.
    if (share.isEmpty())
        return;
    option->text += QStringLiteral(" \u2014 ") + share;
    option->font.setItalic(true);
    option->palette.setBrush(QPalette::Text,
                             option->palette.brush(QPalette::Disabled, QPalette::Text));
}

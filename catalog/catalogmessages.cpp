#include "catalogmessages.h"

QString CatalogMessages::dateCannotBeShown(const QString &date, const QString &name,
                                           const QString &earliest, const QString &latest)
{
    return tr("The date %1 in the name of \"%2\" cannot be shown: the date box holds dates from "
              "%3 to %4.")
        .arg(date, name, earliest, latest);
}

QString CatalogMessages::notSavedStrayBytes(const QString &name)
{
    return tr("\"%1\" was not saved: its name holds bytes that are not UTF-8 text, so its record "
              "cannot be read or written faithfully. Give it a new name in a file manager first.")
        .arg(name);
}

QString CatalogMessages::notSavedIncomplete(const QString &name)
{
    return tr("\"%1\" was not saved: its record could not be read completely, so saving it now "
              "could lose what its name holds.")
        .arg(name);
}

QString CatalogMessages::saveDropsText(const QString &name, const QStringList &dropped,
                                       const QString &newName)
{
    QStringList quoted;
    for (const QString &text : dropped)
        quoted.append(u'"' + text + u'"');
    return tr("The name \"%1\" holds text that the record's fields cannot show: %2.\n\nSaving "
              "gives the file the name \"%3\", and that text is lost.")
        .arg(name, quoted.join(tr(", ")), newName);
}

QString CatalogMessages::saveAnyway()
{
    return tr("Save anyway");
}

QString CatalogMessages::keepTheName()
{
    return tr("Keep the name");
}

QString CatalogMessages::saveTip()
{
    return tr("Saves the record into the picture's file name and moves to the next picture "
              "(Enter).\nCtrl+Z undoes a save; Ctrl+Shift+Z or Ctrl+Y redoes it.");
}

QString CatalogMessages::notUndone(const QString &failure)
{
    return tr("The save was not undone, and nothing was changed. %1").arg(failure);
}

QString CatalogMessages::notRedone(const QString &failure)
{
    return tr("The save was not redone, and nothing was changed. %1").arg(failure);
}

QString CatalogMessages::renamedSince(const QString &name, const QString &current)
{
    return tr("The file \"%1\" is named \"%2\" now: another program renamed it.")
        .arg(name, current);
}

QString CatalogMessages::titleNote(const QString &title, const QString &note)
{
    return tr("%1 \u2014 %2").arg(title, note);
}

QString CatalogMessages::undone(const QString &name)
{
    return tr("undone: %1").arg(name);
}

QString CatalogMessages::redone(const QString &name)
{
    return tr("redone: %1").arg(name);
}

QString CatalogMessages::nothingToUndo()
{
    return tr("nothing to undo");
}

QString CatalogMessages::nothingToRedo()
{
    return tr("nothing to redo");
}

QString CatalogMessages::noSuchPicture(const QString &path)
{
    return tr("The picture \"%1\" cannot be opened: there is no such file.").arg(path);
}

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

QString CatalogMessages::noSuchPicture(const QString &path)
{
    return tr("The picture \"%1\" cannot be opened: there is no such file.").arg(path);
}

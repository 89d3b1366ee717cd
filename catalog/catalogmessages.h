#pragma once

#include <QCoreApplication>
#include <QString>

// The sentences the catalog window tells the user itself, each through tr(). Failures of the host
// services reach the user in the services' own words. Names are given as shown.
class CatalogMessages
{
    Q_DECLARE_TR_FUNCTIONS(CatalogMessages)

public:
    // The date in a picture's name lies outside the dates the date box can hold.
    [[nodiscard]] static QString dateCannotBeShown(const QString &date, const QString &name,
                                                   const QString &earliest, const QString &latest);
    // A save refused because the name is not UTF-8 text.
    [[nodiscard]] static QString notSavedStrayBytes(const QString &name);
    // A save refused because the record was not read in full.
    [[nodiscard]] static QString notSavedIncomplete(const QString &name);
    // A picture named on the command line that is not there.
    [[nodiscard]] static QString noSuchPicture(const QString &path);
};

#pragma once

#include "recordgardening.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <utility>

// What a change of a subject or a location in every picture of a folder renames: each listed name
// whose record carries the value, and the name its record is then written under. A name whose
// record cannot be written back faithfully (bytes that are not text, or text the fields cannot
// show) is left as it is and named apart.
struct GardeningPlan
{
    QList<std::pair<QString, QString>> renames;
    QStringList leftAlone;

    friend bool operator==(const GardeningPlan &, const GardeningPlan &) = default;
};

[[nodiscard]] GardeningPlan PlanGardening(const QStringList &names, QStringView separator,
                                          const GardenChange &change);

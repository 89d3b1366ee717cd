#pragma once

#include "systeminformationtool.h"

#include <QList>
#include <QMap>

// Says where the system-information program is as a test tells it: each place answers as set in
// `answers`, missing when not set. It keeps the places asked for, in order.
class FakeSystemInformation : public SystemInformationTool
{
public:
    [[nodiscard]] Answer find(Place place) override
    {
        asked.append(place);
        return answers.value(place, Answer::missing());
    }
    [[nodiscard]] QString programFile() const override { return file; }

    QMap<Place, Answer> answers;
    QString file = QStringLiteral("/sysinfo");
    QList<Place> asked;
};

/*
 * Writes the shared preferences as a JSON object and reads them back through JsonReader. Both
 * directions name each member separately, so a new field needs a line in toJson() and one in
 * fromJson(), or it is lost on the way. Plain fields are always written, the optional ones only
 * when set.
 */
#include "settings/Prefs.h"

#include "settings/JsonReader.h"

#include <QJsonArray>

QJsonObject Prefs::toJson() const
{
    QJsonObject o{{QStringLiteral("defaultDuration"), defaultDuration},
                  {QStringLiteral("weekStart"), weekStart},
                  {QStringLiteral("dayStartHour"), dayStartHour},
                  {QStringLiteral("showEndTime"), showEndTime},
                  {QStringLiteral("showWeekNumbers"), showWeekNumbers},
                  {QStringLiteral("dimPast"), dimPast},
                  {QStringLiteral("mergeDuplicates"), mergeDuplicates},
                  {QStringLiteral("calendarOrder"), QJsonArray::fromStringList(calendarOrder)},
                  {QStringLiteral("sourceOrder"), QJsonArray::fromStringList(sourceOrder)}};
    // Tests for presence, not value: an alarm of 0 minutes is set and gets written, while no alarm
    // leaves the member out.
    if (alarmTimed)
        o.insert(QStringLiteral("alarmTimed"), *alarmTimed);
    if (alarmAllDay)
        o.insert(QStringLiteral("alarmAllDay"), *alarmAllDay);
    if (secondTimeZone)
        o.insert(QStringLiteral("secondTimeZone"), *secondTimeZone);
    return o;
}

Prefs Prefs::fromJson(const QJsonValue& value, const QString& path)
{
    const JsonReader r(value, path);
    Prefs p;
    // p starts with the defaults of the struct, and value_or() keeps them for absent or null
    // members: {"weekStart": 1} gives weekStart 1 and defaultDuration 60.
    p.defaultDuration = r.optionalInt(QStringLiteral("defaultDuration")).value_or(p.defaultDuration);
    p.weekStart = r.optionalInt(QStringLiteral("weekStart")).value_or(p.weekStart);
    p.dayStartHour = r.optionalInt(QStringLiteral("dayStartHour")).value_or(p.dayStartHour);
    p.showEndTime = r.optionalBool(QStringLiteral("showEndTime")).value_or(p.showEndTime);
    p.showWeekNumbers = r.optionalBool(QStringLiteral("showWeekNumbers")).value_or(p.showWeekNumbers);
    p.dimPast = r.optionalBool(QStringLiteral("dimPast")).value_or(p.dimPast);
    p.mergeDuplicates = r.optionalBool(QStringLiteral("mergeDuplicates")).value_or(p.mergeDuplicates);
    // No value_or() here: absence itself means no alarm.
    p.alarmTimed = r.optionalInt(QStringLiteral("alarmTimed"));
    p.alarmAllDay = r.optionalInt(QStringLiteral("alarmAllDay"));
    p.calendarOrder = r.optionalStringList(QStringLiteral("calendarOrder")).value_or(QStringList());
    p.sourceOrder = r.optionalStringList(QStringLiteral("sourceOrder")).value_or(QStringList());
    p.secondTimeZone = r.optionalString(QStringLiteral("secondTimeZone"));
    return p;
}

/*
 * Converts a calendar set to its JSON record and back, and hashes it. Optional members are written
 * only when they hold a value, so a set reads back equal to the one written. Reading goes member
 * by member through JsonReader, which carries the path used in errors.
 */
#include "settings/CalendarSet.h"

#include "settings/CalendarRefJson.h"
#include "settings/JsonReader.h"
#include "settings/UuidText.h"

#include <QJsonArray>

QJsonObject CalendarSet::toJson() const
{
    QJsonArray cals;
    for (const CalendarRef& ref : calendars)
        cals.append(CalendarRefJson::write(ref));
    QJsonObject o{{QStringLiteral("id"), UuidText::write(id)},
                  {QStringLiteral("name"), name},
                  {QStringLiteral("calendars"), cals},
                  {QStringLiteral("taskLists"), QJsonArray::fromStringList(taskLists)}};
    // Tests for presence and not for content: an empty list is written as an empty array and so
    // stays distinct from none.
    if (reminderLists)
        o.insert(QStringLiteral("reminderLists"), QJsonArray::fromStringList(*reminderLists));
    if (defaultCalendar)
        o.insert(QStringLiteral("defaultCalendar"), CalendarRefJson::write(*defaultCalendar));
    if (defaultTaskList)
        o.insert(QStringLiteral("defaultTaskList"), *defaultTaskList);
    return o;
}

CalendarSet CalendarSet::fromJson(const QJsonValue& value, const QString& path)
{
    const JsonReader r(value, path);
    CalendarSet s;
    const std::optional<QUuid> id = UuidText::read(r.requiredString(QStringLiteral("id")));
    // fail() has to leave by throwing, because the next statement dereferences the optional.
    if (!id)
        JsonReader::fail(r.memberPath(QStringLiteral("id")), QStringLiteral("a UUID"));
    s.id = *id;
    s.name = r.requiredString(QStringLiteral("name"));
    const QJsonArray cals = r.requiredArray(QStringLiteral("calendars"));
    // Each element gets its own path for errors: the second calendar's is the member path followed
    // by "[1]".
    for (qsizetype i = 0; i < cals.size(); ++i)
        s.calendars.append(CalendarRefJson::read(
            cals.at(i), QStringLiteral("%1[%2]").arg(r.memberPath(QStringLiteral("calendars"))).arg(i)));
    // A missing "taskLists" becomes an empty list, while a missing "reminderLists" stays none, so
    // toJson() leaves it out again.
    s.taskLists = r.optionalStringList(QStringLiteral("taskLists")).value_or(QStringList());
    s.reminderLists = r.optionalStringList(QStringLiteral("reminderLists"));
    if (const auto cal = r.optionalObject(QStringLiteral("defaultCalendar")))
        s.defaultCalendar = CalendarRefJson::read(*cal, r.memberPath(QStringLiteral("defaultCalendar")));
    s.defaultTaskList = r.optionalString(QStringLiteral("defaultTaskList"));
    return s;
}

// Equal sets must hash alike, so only members that operator== compares may go in here. Each
// optional adds its presence as well as its value; otherwise none and an empty list or text would
// always collide.
size_t qHash(const CalendarSet& s, size_t seed) noexcept
{
    seed = qHashMulti(seed,
                      s.id,
                      s.name,
                      s.calendars,
                      s.taskLists,
                      s.reminderLists.has_value(),
                      s.reminderLists.value_or(QStringList()));
    return qHashMulti(seed,
                      s.defaultCalendar.has_value(),
                      s.defaultCalendar.value_or(CalendarRef()),
                      s.defaultTaskList.has_value(),
                      s.defaultTaskList.value_or(QString()));
}

/*
 * Converts a calendar reference to a JSON object and back; read() hands its path to JsonReader so
 * that an error can name the record's place.
 */
#include "settings/CalendarRefJson.h"

#include "settings/JsonReader.h"

QJsonObject CalendarRefJson::write(const CalendarRef& ref)
{
    return QJsonObject{{QStringLiteral("source"), ref.source}, {QStringLiteral("title"), ref.title}};
}

CalendarRef CalendarRefJson::read(const QJsonValue& value, const QString& path)
{
    const JsonReader r(value, path);
    return CalendarRef{r.requiredString(QStringLiteral("source")), r.requiredString(QStringLiteral("title"))};
}

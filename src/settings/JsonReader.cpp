/*
 * Wraps one JSON object and hands out its members by kind, throwing JsonReadError when a value
 * does not fit. The optional readers ask has() first, so null and absence give none, and then
 * check the kind; the required ones go through required(), which throws instead. Messages carry
 * the path built by memberPath(), so trouble deep in a nested record can be located.
 */
#include "settings/JsonReader.h"

#include <cmath>
#include <limits>

JsonReader::JsonReader(const QJsonValue& value, const QString& path) : m_path(path)
{
    // An undefined value or a list also ends here. With an empty path the message reads "document:
    // expected an object".
    if (!value.isObject())
        fail(path.isEmpty() ? QStringLiteral("document") : path, QStringLiteral("an object"));
    m_object = value.toObject();
}

bool JsonReader::has(const QString& name) const
{
    const QJsonValue v = m_object.value(name);
    return !v.isUndefined() && !v.isNull();
}

QString JsonReader::memberPath(const QString& name) const
{
    // With the path "prefs", the member weekStart becomes "prefs.weekStart"; at the top level it
    // stays "weekStart".
    return m_path.isEmpty() ? name : m_path + QLatin1Char('.') + name;
}

void JsonReader::fail(const QString& path, const QString& expected)
{
    throw JsonReadError(QStringLiteral("%1: expected %2").arg(path, expected));
}

std::optional<int> JsonReader::toInt(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // These tests come before the cast, as converting a double outside the int range is undefined.
    // 60.5 differs from its truncation 60 and is refused; 2147483648 is whole but one above the
    // largest int.
    if (!std::isfinite(d) || std::trunc(d) != d || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(d);
}

QString JsonReader::text(const QJsonValue& value, const QString& path)
{
    if (!value.isString())
        fail(path, QStringLiteral("a string"));
    return value.toString();
}

QJsonValue JsonReader::required(const QString& name) const
{
    const QJsonValue v = m_object.value(name);
    // A missing member reads as undefined, a written null as null; both count as missing.
    if (v.isUndefined() || v.isNull())
        throw JsonReadError(QStringLiteral("%1: missing").arg(memberPath(name)));
    return v;
}

QString JsonReader::requiredString(const QString& name) const
{
    return text(required(name), memberPath(name));
}

std::optional<QString> JsonReader::optionalString(const QString& name) const
{
    if (!has(name))
        return std::nullopt;
    return text(m_object.value(name), memberPath(name));
}

std::optional<int> JsonReader::optionalInt(const QString& name) const
{
    if (!has(name))
        return std::nullopt;
    const std::optional<int> n = toInt(m_object.value(name));
    if (!n)
        fail(memberPath(name), QStringLiteral("an integer"));
    return n;
}

std::optional<bool> JsonReader::optionalBool(const QString& name) const
{
    if (!has(name))
        return std::nullopt;
    const QJsonValue v = m_object.value(name);
    if (!v.isBool())
        fail(memberPath(name), QStringLiteral("true or false"));
    return v.toBool();
}

std::optional<QStringList> JsonReader::optionalStringList(const QString& name) const
{
    const std::optional<QJsonArray> array = optionalArray(name);
    if (!array)
        return std::nullopt;
    QStringList out;
    out.reserve(array->size());
    // One wrong element rejects the whole list: a number at index 2 of calendarOrder in "prefs"
    // gives "prefs.calendarOrder[2]: expected a string".
    for (qsizetype i = 0; i < array->size(); ++i)
        out.append(text(array->at(i), QStringLiteral("%1[%2]").arg(memberPath(name)).arg(i)));
    return out;
}

QJsonArray JsonReader::requiredArray(const QString& name) const
{
    const QJsonValue v = required(name);
    if (!v.isArray())
        fail(memberPath(name), QStringLiteral("a list"));
    return v.toArray();
}

std::optional<QJsonArray> JsonReader::optionalArray(const QString& name) const
{
    if (!has(name))
        return std::nullopt;
    const QJsonValue v = m_object.value(name);
    if (!v.isArray())
        fail(memberPath(name), QStringLiteral("a list"));
    return v.toArray();
}

std::optional<QJsonObject> JsonReader::optionalObject(const QString& name) const
{
    if (!has(name))
        return std::nullopt;
    const QJsonValue v = m_object.value(name);
    if (!v.isObject())
        fail(memberPath(name), QStringLiteral("an object"));
    return v.toObject();
}

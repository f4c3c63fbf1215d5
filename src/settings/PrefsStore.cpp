/*
 * Typed readings over value(), which the concrete store supplies. They look at the JSON kind first
 * and convert leniently; a reading that fails gives none, 0 or false, so contains() is needed to
 * tell a stored 0 from a missing key.
 */
#include "settings/PrefsStore.h"

#include <cmath>
#include <limits>

std::optional<QString> PrefsStore::string(const QString& key) const
{
    const QJsonValue v = value(key);
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

qint64 PrefsStore::integer(const QString& key) const
{
    const QJsonValue v = value(key);
    if (v.isBool())
        return v.toBool() ? 1 : 0;
    if (v.isDouble()) {
        const double d = std::trunc(v.toDouble());
        // The largest qint64, 2^63 − 1, has no exact double and rounds up to 2^63, so >= is needed
        // to keep 2^63 away from the cast.
        if (!std::isfinite(d) || d <= static_cast<double>(std::numeric_limits<qint64>::min()) ||
            d >= static_cast<double>(std::numeric_limits<qint64>::max()))
            return 0;
        return static_cast<qint64>(d);
    }
    if (v.isString()) {
        const QString text = v.toString().trimmed();
        // Takes a sign and the digits after it: " -12 min" gives -12. Without digits, or beyond
        // qint64, toLongLong() fails and the result is 0.
        qsizetype end = 0;
        if (end < text.size() && (text[end] == QLatin1Char('+') || text[end] == QLatin1Char('-')))
            ++end;
        while (end < text.size() && text[end] >= QLatin1Char('0') && text[end] <= QLatin1Char('9'))
            ++end;
        bool ok = false;
        const qint64 n = text.left(end).toLongLong(&ok);
        return ok ? n : 0;
    }
    return 0;
}

bool PrefsStore::boolean(const QString& key) const
{
    const QJsonValue v = value(key);
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0;
    if (v.isString()) {
        const QString text = v.toString().trimmed();
        // The first character after a sign and zeros decides: "-007" is true by its 7, "000" runs
        // out and is false, "no" is false.
        qsizetype i = 0;
        if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
            ++i;
        while (i < text.size() && text[i] == QLatin1Char('0'))
            ++i;
        if (i >= text.size())
            return false;
        const QChar c = text[i];
        return c == QLatin1Char('Y') || c == QLatin1Char('y') || c == QLatin1Char('T') || c == QLatin1Char('t') ||
               (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
    }
    return false;
}

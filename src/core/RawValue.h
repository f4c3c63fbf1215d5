#pragma once

#include <QList>
#include <QString>
#include <optional>

/// The case of an enumeration whose raw value is exactly `raw` (case-sensitive), or none.
template <typename E, typename RawValueOf>
std::optional<E> caseWithRawValue(const QList<E>& cases, RawValueOf rawValueOf, const QString& raw)
{
    for (E c : cases) {
        if (rawValueOf(c) == raw)
            return c;
    }
    return std::nullopt;
}

#pragma once

#include "core/Instant.h"

#include <QList>
#include <QString>
#include <optional>

/// One choice of the second time zone: a zone identifier of the time-zone database and the name shown for it.
struct ZoneChoice {
    QString id;
    QString name;

    bool operator==(const ZoneChoice&) const = default;

    /// "name（UTC+9）" with the offset at `moment`, so that the label follows daylight saving.
    QString label(Instant moment) const;

    /// The 21 built-in zones, in menu order; made once.
    static const QList<ZoneChoice>& cities();
    /// The table's zones, then the stored identifier when the table lacks it (as both id and name).
    static QList<ZoneChoice> all(const std::optional<QString>& current);
    /// "UTC+5:30", "UTC−5" (with U+2212), "UTC+0"; "?" for a zone the database does not know.
    static QString offsetLabel(const QString& id, Instant moment);
    /// The table's name, else the identifier's last non-empty part after "/", else the identifier itself.
    static QString cityName(const QString& id);
    /// A short code for the narrow heading of the time grid's second column, else the city name.
    static QString shortName(const QString& id);
};

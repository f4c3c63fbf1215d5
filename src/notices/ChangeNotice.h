#pragma once

#include "core/Instant.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

/// One change made to an event outside the app, as the notice list shows it.
struct ChangeNotice {
    enum class Kind { Added, Removed, Moved, Renamed };

    QUuid id;
    Kind kind = Kind::Added;
    /// The present title; the last known one for a removed event.
    QString title;
    /// The calendar's title at the time of the check; "" when it is not watched.
    QString calendarName;
    Instant start;
    Instant end;
    bool isAllDay = false;
    /// Only on moved notices whose previous start is known.
    std::optional<Instant> oldStart;
    /// Only on renamed notices.
    std::optional<QString> oldTitle;
    /// The time of the check; one value for every notice of a check.
    Instant noticedAt;

    bool operator==(const ChangeNotice&) const = default;

    /// The sentence shown for the notice.
    QString message() const;
    /// The glyph name of the kind.
    QString icon() const;
    /// The date line: the old and the new start for a move, otherwise the start with the end's time.
    QString when() const;

    static QString kindText(Kind kind);
    static std::optional<Kind> kindFrom(const QString& text);

    QJsonObject toJson() const;
    /// Throws JsonReadError for anything but a whole notice (an unknown kind included).
    static ChangeNotice fromJson(const QJsonValue& value, const QString& path);
    /// Reads entry by entry: a notice that cannot be read (one written by a newer version, say) is skipped
    /// instead of costing the readable ones. Anything but an array reads as none.
    static QList<ChangeNotice> listFromJson(const QJsonValue& value);
    static QJsonArray listToJson(const QList<ChangeNotice>& notices);
};

/// Dates in the stored records: seconds since 2001-01-01 00:00 UTC, fractions allowed.
namespace NoticeTime {
double toJson(Instant t);
/// Throws JsonReadError when the value is not a number.
Instant fromJson(const QJsonValue& value, const QString& path);
} // namespace NoticeTime

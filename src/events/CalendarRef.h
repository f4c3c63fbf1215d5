#pragma once

#include <QHashFunctions>
#include <QString>

/// A calendar named by account title and calendar title: the same name on every computer.
struct CalendarRef {
    QString source;
    QString title;

    /// source, U+001F, title: how the settings name a calendar.
    QString key() const { return source + QChar(0x1F) + title; }
    bool operator==(const CalendarRef&) const = default;
};

inline size_t qHash(const CalendarRef& r, size_t seed = 0) noexcept
{
    return qHashMulti(seed, r.source, r.title);
}

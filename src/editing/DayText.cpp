/*
 * Picks the events that overlap the day, sorts them and joins a heading and one line per event
 * with line breaks.
 */
#include "editing/DayText.h"

#include "core/DateText.h"
#include "core/L.h"

#include <QStringList>
#include <algorithm>

QString DayText::make(Instant dayStart, Instant dayEnd, const QList<EventInfo>& events)
{
    QList<EventInfo> day;
    for (const EventInfo& e : events) {
        // The bounds are half-open: an event that ends exactly at dayStart or starts exactly at
        // dayEnd is left out.
        if (e.start < dayEnd && e.end > dayStart)
            day << e;
    }
    // The stable sort keeps the load order among all-day events with the same start, and among
    // timed ones.
    std::stable_sort(day.begin(), day.end(), [](const EventInfo& a, const EventInfo& b) {
        if (a.isAllDay != b.isAllDay)
            return a.isAllDay;
        return a.start < b.start;
    });
    const auto time = [](Instant t) { return DateText::string(t, QStringLiteral("H:mm")); };
    QStringList lines{DateText::string(dayStart, QStringLiteral("MM/dd（E）"))};
    if (day.isEmpty())
        lines << L(QStringLiteral("予定なし"));
    for (const EventInfo& e : day) {
        QString when;
        if (e.isAllDay) {
            when = L(QStringLiteral("終日"));
        } else {
            // An event from 23:00 the day before to 1:00 reads "前日から〜1:00". An end exactly at
            // dayEnd is still written as a time.
            when = (e.start < dayStart ? L(QStringLiteral("前日から")) : time(e.start)) + QStringLiteral("〜") +
                   (e.end > dayEnd ? L(QStringLiteral("翌日へ")) : time(e.end));
        }
        QString line = when + QChar(0x3000) + (e.title.isEmpty() ? L(QStringLiteral("（名称未設定）")) : e.title);
        if (e.location && !e.location->isEmpty())
            line += QStringLiteral("（") + *e.location + QStringLiteral("）");
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

/*
 * Collapses all-day events that share a trimmed title, start and end, in two passes over the same
 * list. The first pass settles which calendar shows each key, and the second copies the surviving
 * events to the result in input order. The passes are tied together by index, so the list must be
 * walked identically in both.
 */
#include "events/DuplicateMerge.h"

#include <limits>

namespace {

struct Key {
    QString title;
    Instant start;
    Instant end;
    bool operator==(const Key&) const = default;
};

size_t qHash(const Key& k, size_t seed = 0) noexcept
{
    return qHashMulti(seed, k.title, k.start, k.end);
}

struct Unit {
    Key key;
    QString calendarID;
    QString id;
    bool operator==(const Unit&) const = default;
};

size_t qHash(const Unit& u, size_t seed = 0) noexcept
{
    return qHashMulti(seed, u.key, u.calendarID, u.id);
}

bool isTrimmable(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

} // namespace

QString trimmedTitle(const QString& title)
{
    // The second loop stops at `from`, so a title of nothing but blanks ends with both bounds
    // equal and gives an empty result.
    qsizetype from = 0;
    qsizetype to = title.size();
    while (from < to && isTrimmable(title.at(from)))
        ++from;
    while (to > from && isTrimmable(title.at(to - 1)))
        --to;
    return from == 0 && to == title.size() ? title : title.mid(from, to - from);
}

QList<EventInfo>
mergingDuplicates(const QList<EventInfo>& events, const QHash<QString, int>& rank, const QSet<QString>& mergeWithin)
{
    if (events.isEmpty())
        return {};
    constexpr int kNoRank = std::numeric_limits<int>::max();
    auto rankOf = [&](const QString& id) { return rank.value(id, kNoRank); };

    // Pass 1: the calendar each all-day key is shown in.
    QHash<Key, QString> chosen;
    // Runs parallel to `events`. Slots of timed events stay default-constructed and are not read,
    // because pass 2 copies those events before it looks up a key.
    QList<Key> keys(events.size());
    for (qsizetype i = 0; i < events.size(); ++i) {
        const EventInfo& e = events.at(i);
        if (!e.isAllDay)
            continue;
        keys[i] = Key{trimmedTitle(e.title), e.start, e.end};
        auto it = chosen.find(keys.at(i));
        if (it == chosen.end()) {
            chosen.insert(keys.at(i), e.calendarID);
        } else if (!rank.isEmpty() && rank.contains(e.calendarID) && rankOf(e.calendarID) < rankOf(it.value())) {
            // Only a strictly lower rank takes over: with ranks A=2 and B=0 the key moves from A
            // to B, while equal ranks leave the earlier calendar in place.
            it.value() = e.calendarID;
        }
    }

    // Pass 2: keep timed events, and each all-day unit once in its chosen calendar.
    QList<EventInfo> out;
    out.reserve(events.size());
    QSet<Unit> seen;
    for (qsizetype i = 0; i < events.size(); ++i) {
        const EventInfo& e = events.at(i);
        if (!e.isAllDay) {
            out << e;
            continue;
        }
        if (chosen.value(keys.at(i)) != e.calendarID)
            continue;
        // Leaving the id out makes equal events of a `mergeWithin` calendar one unit. Elsewhere
        // the id keeps separate events with the same title and times apart.
        const Unit unit{keys.at(i), e.calendarID, mergeWithin.contains(e.calendarID) ? QString() : e.id()};
        if (seen.contains(unit))
            continue;
        seen.insert(unit);
        out << e;
    }
    return out;
}

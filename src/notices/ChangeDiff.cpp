/*
 * Reduces calendar occurrences to snapshot entries and turns the differences between two snapshots
 * into notices. A Collapser is fed slices of occurrences and then emptied with take; collapse does
 * the same for a single unbounded slice. diff matches the two entry lists by identity in three
 * passes: entries that vanished, entries that appeared, and entries found in both. Between the
 * first two passes and their notices, a second match by key filters out events that merely changed
 * their id.
 */
#include "notices/ChangeDiff.h"

#include <QSet>
#include <algorithm>

namespace {

// An appearing event created this long before the snapshot was older than it: it came into view, it is not new.
constexpr double kOlderThanSnapshotSecs = 3600;

// When an identity occurs twice, the first entry wins. The pointers lead into `entries`, so that
// list must outlive the index and stay unmodified meanwhile.
QHash<QString, const WatchedEvent*> byIdentity(const QList<WatchedEvent>& entries)
{
    QHash<QString, const WatchedEvent*> index;
    index.reserve(entries.size());
    for (const WatchedEvent& e : entries)
        if (!index.contains(e.identity()))
            index.insert(e.identity(), &e);
    return index;
}

struct NoticeMaker {
    // Borrowed, so a maker must not outlive the map. A calendar id missing from it yields an empty
    // calendar name.
    const QHash<QString, QString>& names;
    Instant at;

    ChangeNotice make(ChangeNotice::Kind kind, const WatchedEvent& e) const
    {
        ChangeNotice n;
        n.id = QUuid::createUuid();
        n.kind = kind;
        n.title = e.title;
        n.calendarName = names.value(e.calendarID);
        n.start = e.start;
        n.end = e.end;
        n.isAllDay = e.isAllDay;
        n.noticedAt = at;
        return n;
    }
};

} // namespace

QList<WatchedEvent> ChangeDiff::collapse(const QList<EventInfo>& occurrences)
{
    Collapser c;
    c.add(occurrences, std::nullopt, std::nullopt);
    return c.take();
}

void ChangeDiff::Collapser::add(const QList<EventInfo>& occurrences,
                                std::optional<Instant> from,
                                std::optional<Instant> before)
{
    QList<const EventInfo*> sorted;
    sorted.reserve(occurrences.size());
    for (const EventInfo& e : occurrences) {
        // The bounds are half-open: with slices 0 to 10 and 10 to 20, an occurrence starting at
        // exactly 10 is taken by the second slice.
        if ((!from || e.start >= *from) && (!before || e.start < *before))
            sorted << &e;
    }
    std::stable_sort(
        sorted.begin(), sorted.end(), [](const EventInfo* a, const EventInfo* b) { return a->start < b->start; });
    for (const EventInfo* e : sorted) {
        WatchedEvent w = WatchedEvent::from(*e);
        if (w.isRecurring) {
            // The set persists between calls, so a series met in an earlier slice is skipped here.
            // Because each slice is sorted first, the entry kept is the series' earliest
            // occurrence, provided the slices arrive in order of time.
            if (m_series.contains(w.identity()))
                continue;
            m_series.insert(w.identity());
        }
        m_out << std::move(w);
    }
}

QList<WatchedEvent> ChangeDiff::Collapser::take()
{
    // Forgetting the series lets the collapser begin another window from nothing.
    m_series.clear();
    m_out.squeeze();
    return std::exchange(m_out, {});
}

QList<ChangeNotice> ChangeDiff::diff(const QList<WatchedEvent>& old,
                                     const QList<WatchedEvent>& now,
                                     Instant savedAt,
                                     const QHash<QString, QString>& names,
                                     Instant at,
                                     const Lookup& lookup)
{
    const NoticeMaker maker{names, at};
    const QHash<QString, const WatchedEvent*> oldIndex = byIdentity(old);
    const QHash<QString, const WatchedEvent*> nowIndex = byIdentity(now);
    QList<ChangeNotice> out;

    // Vanished: moved out of view (still there, another start), gone, or elsewhere unchanged.
    QList<const WatchedEvent*> gone;
    for (const WatchedEvent& o : old) {
        if (nowIndex.contains(o.identity()))
            continue;
        // Without a lookup, a vanished entry counts as gone. A series that is still found, or an
        // event found with its old start, produces no notice.
        const std::optional<EventInfo> present = lookup ? lookup(o.eventID) : std::nullopt;
        if (!present) {
            gone << &o;
        } else if (!o.isRecurring && present->start != o.start) {
            ChangeNotice n = maker.make(ChangeNotice::Kind::Moved, WatchedEvent::from(*present));
            // The event may now sit in a calendar that `names` does not list; the old calendar's
            // title then stands in.
            n.calendarName = names.value(present->calendarID, names.value(o.calendarID));
            n.oldStart = o.start;
            out << n;
        }
    }
    QList<const WatchedEvent*> appeared;
    for (const WatchedEvent& n : now)
        if (!oldIndex.contains(n.identity()))
            appeared << &n;

    // A vanished and an appeared entry with one key are one event stored again under a new id.
    QSet<QString> goneKeys;
    QSet<QString> appearedKeys;
    for (const WatchedEvent* g : gone)
        goneKeys.insert(g->key());
    for (const WatchedEvent* a : appeared)
        appearedKeys.insert(a->key());
    for (const WatchedEvent* g : gone)
        if (!appearedKeys.contains(g->key()))
            out << maker.make(ChangeNotice::Kind::Removed, *g);
    for (const WatchedEvent* a : appeared) {
        if (goneKeys.contains(a->key()))
            continue;
        // With a snapshot saved at 12:00, an event created at 10:30 is reported as moved, without
        // an old start, and one created at 11:30 as added. A series, or an event with no creation
        // time, is reported as added.
        const bool older = a->created && *a->created < savedAt.addSecs(-kOlderThanSnapshotSecs) && !a->isRecurring;
        out << maker.make(older ? ChangeNotice::Kind::Moved : ChangeNotice::Kind::Added, *a);
    }

    for (const WatchedEvent& n : now) {
        const WatchedEvent* p = oldIndex.value(n.identity());
        if (!p)
            continue;
        const bool sameTime = n.start == p->start && n.end == p->end && n.isAllDay == p->isAllDay;
        // A series is compared by title alone. For a single event a changed time takes precedence:
        // if the title changed too, one moved notice carries the new title and no renamed notice
        // is made.
        if (n.isRecurring || sameTime) {
            if (n.title != p->title) {
                ChangeNotice r = maker.make(ChangeNotice::Kind::Renamed, n);
                r.oldTitle = p->title;
                out << r;
            }
        } else {
            ChangeNotice m = maker.make(ChangeNotice::Kind::Moved, n);
            m.oldStart = p->start;
            out << m;
        }
    }

    // Notices with equal starts keep the order of the passes above.
    std::stable_sort(
        out.begin(), out.end(), [](const ChangeNotice& a, const ChangeNotice& b) { return a.start < b.start; });
    return out;
}

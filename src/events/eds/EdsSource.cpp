/*
 * Answers the calls of the event source interface by way of one feed, which holds the calendars
 * and the mirror. Reads go to the mirror, and event() falls back to the store for a UID that has
 * not arrived yet. An edit runs in a fixed order: find the calendar or series, check it and the
 * draft, let the planner build a plan, then hand that plan to the writer. Checks that fail throw
 * before anything is planned, so a refused edit leaves the store as it was.
 */
#include "events/eds/EdsSource.h"

#include "core/L.h"
#include "events/SourceError.h"
#include "events/eds/EdsFeed.h"
#include "events/eds/EdsRegistry.h"
#include "events/eds/IcalEdit.h"
#include "events/eds/SeriesPlanner.h"
#include "events/eds/SeriesWriter.h"

#include <cstdio>

using namespace Eds;

struct EdsSource::Impl {
    // The feed lives inside `q` through `d`, so its callback can hold a plain pointer to `q`.
    explicit Impl(EdsSource* q)
        : feed([q] {
              Q_EMIT q->storeChanged();
              q->notifyChanged();
          })
    {
    }

    /// Writes a plan and reads its occurrence back.
    std::optional<EventInfo> apply(const SeriesPlan& plan)
    {
        // The read has to follow the write; it is empty when the planned occurrence cannot be
        // found afterwards, and update() then falls back to the caller's info.
        SeriesWriter(feed).apply(plan);
        return feed.readBack(plan.readCalendarID, plan.readUid, plan.readStart);
    }

    EdsFeed feed;
};

EdsSource::EdsSource(QObject* parent) : QObject(parent), d(std::make_unique<Impl>(this)) {}

EdsSource::~EdsSource() = default;

void EdsSource::reset()
{
    if (d->feed.dispatcherOk())
        d->feed.syncCalendars();
}

AccessState EdsSource::accessNow()
{
    if (!d->feed.dispatcherOk())
        return AccessState::Denied;
    return registry() ? AccessState::Granted : AccessState::Denied;
}

AccessState EdsSource::requestAccess()
{
    if (!d->feed.dispatcherOk())
        return AccessState::Denied;
    QString error;
    if (registry(&error)) {
        // Calendars are connected here when the feed has none yet, so asking for access again does
        // not sync them a second time.
        if (!d->feed.hasCalendars())
            reset();
        return AccessState::Granted;
    }
    std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("カレンダーの許可を求められませんでした: ") + error));
    return AccessState::Denied;
}

QList<CalInfo> EdsSource::calendars()
{
    return d->feed.calendars();
}

QList<EventInfo> EdsSource::events(Instant from, Instant to, const QSet<QString>& calendarIDs)
{
    // An empty set means no calendar is chosen, not that all of them are.
    if (calendarIDs.isEmpty())
        return {};
    // Holding the snapshot in a local keeps it alive for the whole expansion, even if the mirror
    // moves on meanwhile.
    const auto snap = d->feed.mirror().snapshot();
    return Mirror::events(*snap, from, to, calendarIDs);
}

QString EdsSource::add(const ParsedEvent& parsed, const QString& calendarID, std::optional<int> alarmMinutes)
{
    EdsFeed::Cal* c = d->feed.writableCal(calendarID);
    // A line without a date has nothing to place it on; the store would otherwise get an event in 1970.
    if (!parsed.start)
        throw StoreError(L(QStringLiteral("開始日時がない予定は保存できません")));
    const SeriesPlan plan = SeriesPlanner(AppCalendar()).add(parsed, c->id, alarmMinutes);
    SeriesWriter(d->feed).apply(plan);
    return joinEventID(c->id, plan.readUid);
}

QString EdsSource::create(const EventDraft& draft)
{
    EdsFeed::Cal* c = d->feed.writableCal(draft.calendarID);
    // Equal start and end pass; a draft is refused when its end is earlier.
    if (draft.end < draft.start)
        throw SourceError::endBeforeStart();
    const SeriesPlan plan = SeriesPlanner(AppCalendar()).create(draft);
    SeriesWriter(d->feed).apply(plan);
    return joinEventID(c->id, plan.readUid);
}

std::optional<EventInfo> EdsSource::event(const QString& eventID)
{
    const auto [calendarID, uid] = splitEventID(eventID);
    // The calendar named in the id may no longer hold the UID, so the candidates are tried in turn
    // until one yields an occurrence.
    for (EdsFeed::Cal* c : d->feed.candidates(calendarID, uid)) {
        auto s = d->feed.mirror().series(c->id, uid);
        if (!s)
            s = d->feed.refresh(c, uid); // not mirrored yet: ask the store
        if (s) {
            if (auto e = firstOf(*s, AppCalendar()))
                return e;
        }
    }
    return std::nullopt;
}

EventInfo EdsSource::update(const EventInfo& info, const EventDraft& draft, EditSpan span)
{
    auto found = d->feed.find(info);
    if (!found)
        throw SourceError::eventNotFound();
    // The calendar comes from what was found, not from `info`, which may still name the one the
    // event has left.
    EdsFeed::Cal* src = d->feed.cal(found->calendarID);
    if (!src->writable())
        throw SourceError::notWritable(src->title);
    if (draft.end < draft.start)
        throw SourceError::endBeforeStart();
    // An empty calendar id in the draft means the event stays where it is. For a move, the target
    // must be writable as well as the source, and both are checked before the plan is made.
    EventDraft toWrite = draft;
    toWrite.calendarID = src->id;
    if (!draft.calendarID.isEmpty() && draft.calendarID != src->id)
        toWrite.calendarID = d->feed.writableCal(draft.calendarID)->id;
    const SeriesPlan plan = SeriesPlanner(AppCalendar()).update(*found, info, toWrite, span);
    return d->apply(plan).value_or(info);
}

DeletedEvent EdsSource::remove(const EventInfo& info, EditSpan span)
{
    auto found = d->feed.find(info);
    if (!found)
        throw SourceError::eventNotFound();
    EdsFeed::Cal* c = d->feed.cal(found->calendarID);
    if (!c->writable())
        throw SourceError::notWritable(c->title);
    // Made before planning because the planner takes it too; restore() later decides by its
    // `seriesRemains` and `rules`.
    DeletedEvent deleted(info, span);
    const SeriesPlan plan = SeriesPlanner(AppCalendar()).remove(*found, span, deleted);
    SeriesWriter(d->feed).apply(plan);
    return deleted;
}

QString EdsSource::restore(const DeletedEvent& deleted)
{
    const EventInfo& info = deleted.info;
    const SeriesPlanner planner{AppCalendar()};
    // When the series is still stored and its rules were recorded, they are put back into it under
    // the same UID. Otherwise the event is written anew further down.
    if (deleted.seriesRemains && deleted.rules) {
        const auto [calendarID, uid] = splitEventID(info.eventID);
        for (EdsFeed::Cal* c : d->feed.candidates(calendarID.isEmpty() ? info.calendarID : calendarID, uid)) {
            // Read from the store rather than the mirror, so that the rules go onto the series as
            // it is now. A result without a master has nothing to carry rules and is passed over.
            auto s = d->feed.refresh(c, uid);
            if (!s || !s->master)
                continue;
            if (!c->writable())
                throw SourceError::notWritable(c->title);
            SeriesWriter(d->feed).apply(planner.restoreRules(c->id, *s, *deleted.rules));
            return joinEventID(c->id, uid);
        }
        throw SourceError::eventNotFound();
    }
    EdsFeed::Cal* c = d->feed.writableCal(info.calendarID);
    const SeriesPlan plan = planner.restoreNew(deleted, c->id);
    SeriesWriter(d->feed).apply(plan);
    return joinEventID(c->id, plan.readUid);
}

std::optional<CalendarRef> EdsSource::defaultCalendar()
{
    ESourceRegistry* reg = d->feed.dispatcherOk() ? registry() : nullptr;
    if (!reg)
        return std::nullopt;
    // The registry hands out a new reference, which `def` takes over.
    Ref<ESource> def(e_source_registry_ref_default_calendar(reg));
    if (!def)
        return std::nullopt;
    // A default calendar that the feed does not hold gives no result.
    if (EdsFeed::Cal* c = d->feed.cal(text(e_source_get_uid(def.get()))))
        return CalendarRef{c->account, c->title};
    return std::nullopt;
}

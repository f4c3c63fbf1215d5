#include "events/eds/SeriesPlanner.h"

#include "events/eds/IcalChoices.h"
#include "events/eds/IcalEdit.h"

#include <QUrl>

#include <limits>
#include <map>

namespace Eds {

namespace {

std::vector<Ical> one(Ical c)
{
    std::vector<Ical> out;
    out.push_back(std::move(c));
    return out;
}

qint64 keyOf(const icaltimetype& t)
{
    std::lock_guard guard(zoneLock());
    return ridKey(t);
}

icaltimetype readTimeOf(icalproperty* p, icaltimetype v, ZoneTable& zones)
{
    return readTime(p, v, zones, nullptr);
}

/// An instance of a series to write with its own values: the detached one, or a copy of the master that names
/// the occurrence by RECURRENCE-ID and carries no rules of its own.
Ical instanceOf(const Located& f)
{
    if (f.occ.detached)
        return clone(f.occ.item->comp.get());
    Ical inst = clone(f.series->master->comp.get());
    removeAll(inst.get(), ICAL_RRULE_PROPERTY);
    removeAll(inst.get(), ICAL_RDATE_PROPERTY);
    removeAll(inst.get(), ICAL_EXDATE_PROPERTY);
    removeAll(inst.get(), ICAL_RECURRENCEID_PROPERTY);
    icalcomponent_add_property(inst.get(), timeProperty(ICAL_RECURRENCEID_PROPERTY, f.occ.rid));
    return inst;
}

/// The instances of a master-less UID other than the one found: a write to that one leaves them alone.
std::vector<Ical> otherInstances(const Located& f)
{
    std::vector<Ical> out;
    if (f.series->master)
        return out;
    for (const auto& [key, det] : f.series->detached) {
        if (&det != f.occ.item)
            out.push_back(clone(det.comp.get()));
    }
    return out;
}

/// The master with an EXDATE for one occurrence and every detached instance but that occurrence's.
std::vector<Ical> withoutOccurrence(const Series& s, const icaltimetype& rid, bool exclude)
{
    const qint64 occKey = keyOf(rid);
    std::vector<Ical> out;
    Ical m = clone(s.master->comp.get());
    if (exclude)
        icalcomponent_add_property(m.get(), timeProperty(ICAL_EXDATE_PROPERTY, rid));
    out.push_back(std::move(m));
    for (const auto& [key, det] : s.detached) {
        if (key != occKey)
            out.push_back(clone(det.comp.get()));
    }
    return out;
}

/// The series cut before an occurrence: every rule ends the moment before it, and what follows it (extra
/// dates, exceptions, detached instances) is handed to the tail; the head keeps its exceptions too.
struct Cut {
    Ical head;
    std::vector<Ical> headDetached;
    std::vector<const Item*> tailDetached;
    std::vector<icaltimetype> tailExdates;
};

Cut cut(const Series& s, const Occurrence& occ, const AppCalendar& local)
{
    Cut out;
    out.head = clone(s.master->comp.get());
    std::lock_guard guard(zoneLock());
    const Instant at = toInstant(occ.rid, local);
    removeAll(out.head.get(), ICAL_RRULE_PROPERTY);
    for (icalrecurrencetype r : s.master->rules) {
        r.count = 0;
        if (occ.rid.is_date) {
            icaltimetype day = occ.rid;
            icaltime_adjust(&day, -1, 0, 0, 0);
            r.until = day;
        } else {
            r.until = icaltime_from_timet_with_zone(
                static_cast<time_t>(at.ms() / 1000 - 1), 0, icaltimezone_get_utc_timezone());
        }
        icalcomponent_add_property(out.head.get(), icalproperty_new_rrule(r));
    }
    auto after = [&](icalproperty* p, icaltimetype v) { return toInstant(readTimeOf(p, v, *s.zones), local) >= at; };
    for (icalproperty* p = icalcomponent_get_first_property(out.head.get(), ICAL_RDATE_PROPERTY); p;) {
        icalproperty* next = icalcomponent_get_next_property(out.head.get(), ICAL_RDATE_PROPERTY);
        if (after(p, icalproperty_get_rdate(p).time)) {
            icalcomponent_remove_property(out.head.get(), p);
            icalproperty_free(p);
        }
        p = next;
    }
    // Exceptions after the cut stay on the head as well: they exclude nothing while its rules end there, and a
    // restore that puts the old rules back must not bring removed occurrences back with them.
    for (icalproperty* p = icalcomponent_get_first_property(out.head.get(), ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(out.head.get(), ICAL_EXDATE_PROPERTY)) {
        if (after(p, icalproperty_get_exdate(p)))
            out.tailExdates.push_back(readTimeOf(p, icalproperty_get_exdate(p), *s.zones));
    }
    for (const auto& [key, d] : s.detached) {
        if (toInstant(d.rid, local) >= at)
            out.tailDetached.push_back(&d);
        else
            out.headDetached.push_back(clone(d.comp.get()));
    }
    return out;
}

/// How many occurrences a rule gives before an instant (for a COUNT that continues in a tail).
int countBefore(const icalrecurrencetype& rule, const icaltimetype& start, Instant at, const AppCalendar& local)
{
    std::lock_guard guard(zoneLock());
    if (neverMatches(rule))
        return 0;
    int n = 0;
    if (isSubDaily(rule)) {
        const bool wall = start.is_date || isFloating(start);
        walkSubDaily(
            rule,
            start,
            std::numeric_limits<qint64>::min() / 2,
            at.ms() / 1000 - 1,
            [wall](const icaltimetype& t) { return wall ? wallSecs(t) : utcSecs(t); },
            [&](const icaltimetype& t) {
                if (toInstant(t, local) >= at)
                    return false;
                ++n;
                return true;
            },
            nullptr);
        return n;
    }
    RecurIterator it(icalrecur_iterator_new(rule, start));
    for (; it && n < kMaxRuleVisits; ++n) {
        icaltimetype t = icalrecur_iterator_next(it.get());
        if (icaltime_is_null_time(t))
            break;
        t.zone = start.zone;
        if (toInstant(t, local) >= at)
            break;
    }
    return n;
}

std::optional<QString> nonEmpty(const QString& s)
{
    return s.isEmpty() ? std::nullopt : std::optional<QString>(s);
}

} // namespace

SeriesPlanner::SeriesPlanner(const AppCalendar& local, std::function<QString()> makeUid)
    : m_local(local), m_newUid(std::move(makeUid))
{
}

std::function<QString()> SeriesPlanner::newUidFn()
{
    return [] { return newUid(); };
}

bool SeriesPlanner::repeats(const Series& s)
{
    return s.master && s.master->repeats;
}

void SeriesPlanner::writeDraft(icalcomponent* c, const EventDraft& d, const std::optional<EventDraft>& before) const
{
    setFields(c, d.title.isEmpty() ? placeholderTitle() : d.title, nonEmpty(d.location), nonEmpty(d.notes));
    setTimes(c, d.start, d.end, d.isAllDay, m_local);
    IcalChoices::applyExtras(c, d, before, m_local);
}

SeriesPlan SeriesPlanner::single(const QString& calendarID, const QString& uid, Ical comp, Instant start) const
{
    SeriesPlan plan;
    plan.writes.push_back({calendarID, uid, {}, one(std::move(comp))});
    plan.readCalendarID = calendarID;
    plan.readUid = uid;
    plan.readStart = start;
    return plan;
}

SeriesPlan
SeriesPlanner::add(const ParsedEvent& parsed, const QString& calendarID, std::optional<int> alarmMinutes) const
{
    const Instant start = *parsed.start;
    const Instant end = parsed.end.value_or(start);
    const QString uid = m_newUid();
    Ical comp = newEvent(uid);
    setFields(comp.get(), parsed.title.isEmpty() ? placeholderTitle() : parsed.title, parsed.location, std::nullopt);
    setTimes(comp.get(), start, std::max(start, end), parsed.isAllDay, m_local);
    EventDraft alarmOnly(parsed.title, start, end, parsed.isAllDay, calendarID);
    alarmOnly.alarmMinutes = alarmMinutes;
    IcalChoices::applyExtras(comp.get(), alarmOnly, std::nullopt, m_local);
    return single(calendarID, uid, std::move(comp), start);
}

SeriesPlan SeriesPlanner::create(const EventDraft& draft) const
{
    const QString uid = m_newUid();
    Ical comp = newEvent(uid);
    writeDraft(comp.get(), draft, std::nullopt);
    return single(draft.calendarID, uid, std::move(comp), draft.start);
}

SeriesPlan
SeriesPlanner::update(const Located& found, const EventInfo& info, const EventDraft& draft, EditSpan span) const
{
    const EventDraft before(info);
    const Series& s = *found.series;
    if (!repeats(s))
        return updateSingle(found, draft, before);
    const bool recurrenceChanges = draft.repeatChoice != RepeatChoice::Custom && !draft.sameRepeat(before);
    if (span == EditSpan::ThisEvent && !recurrenceChanges)
        return updateOne(found, draft, before);
    return updateFollowing(found, draft, before);
}

SeriesPlan SeriesPlanner::updateSingle(const Located& found, const EventDraft& draft, const EventDraft& before) const
{
    const QString target = draft.calendarID.isEmpty() ? found.calendarID : draft.calendarID;
    SeriesPlan plan;
    plan.readCalendarID = target;
    plan.readUid = found.uid;
    plan.readStart = draft.start;
    Ical comp = clone(found.occ.item->comp.get());
    writeDraft(comp.get(), draft, before);
    std::vector<Ical> others = otherInstances(found);
    if (target != found.calendarID && !others.empty()) {
        // One instance of several to another calendar: the others stay where they are.
        plan.writes.push_back({target, found.uid, {}, one(std::move(comp))});
        plan.writes.push_back({found.calendarID, found.uid, componentsOf(*found.series), std::move(others)});
        return plan;
    }
    std::vector<Ical> after = one(std::move(comp));
    for (Ical& other : others)
        after.push_back(std::move(other));
    if (target == found.calendarID) {
        plan.writes.push_back({target, found.uid, componentsOf(*found.series), std::move(after)});
    } else {
        plan.writes.push_back({target, found.uid, {}, std::move(after)});
        plan.writes.push_back({found.calendarID, found.uid, componentsOf(*found.series), {}});
    }
    return plan;
}

SeriesPlan SeriesPlanner::updateOne(const Located& found, const EventDraft& draft, const EventDraft& before) const
{
    const QString target = draft.calendarID.isEmpty() ? found.calendarID : draft.calendarID;
    const Series& s = *found.series;
    Ical inst = instanceOf(found);
    writeDraft(inst.get(), draft, before);
    SeriesPlan plan;
    plan.readCalendarID = target;
    plan.readStart = draft.start;
    if (target == found.calendarID) {
        std::vector<Ical> after = withoutOccurrence(s, found.occ.rid, false);
        after.push_back(std::move(inst));
        plan.writes.push_back({target, found.uid, componentsOf(s), std::move(after)});
        plan.readUid = found.uid;
        return plan;
    }
    // One occurrence to another calendar: it leaves the series and becomes an event of its own there.
    const QString newId = m_newUid();
    setUid(inst.get(), newId);
    removeAll(inst.get(), ICAL_RECURRENCEID_PROPERTY);
    plan.writes.push_back({target, newId, {}, one(std::move(inst))});
    plan.writes.push_back({found.calendarID, found.uid, componentsOf(s), withoutOccurrence(s, found.occ.rid, true)});
    plan.readUid = newId;
    return plan;
}

SeriesPlan SeriesPlanner::updateFollowing(const Located& found, const EventDraft& draft, const EventDraft& before) const
{
    const QString target = draft.calendarID.isEmpty() ? found.calendarID : draft.calendarID;
    const Series& s = *found.series;
    const Item& master = *s.master;
    const QString& uid = found.uid;
    const bool recurrenceChanges = draft.repeatChoice != RepeatChoice::Custom && !draft.sameRepeat(before);
    const qint64 occKey = keyOf(found.occ.rid);
    const qint64 firstKey = keyOf(master.start);

    // The new start replaces the occurrence's original one (an occurrence moved by itself shows elsewhere):
    // exceptions, detached instances and counts follow from that.
    const Instant ridAt = [&] {
        std::lock_guard guard(zoneLock());
        return toInstant(found.occ.rid, m_local);
    }();
    const qint64 shiftMs = draft.start.ms() - ridAt.ms();
    const int shiftDays = m_local.daysBetween(ridAt, draft.start);
    const bool kindChanges = draft.isAllDay != master.isDate;
    const bool dropDetached = recurrenceChanges || kindChanges;
    auto rekeyed = [&](const Item& det, const QString& newUidText) -> Ical {
        Ical c = clone(det.comp.get());
        setUid(c.get(), newUidText);
        removeAll(c.get(), ICAL_RECURRENCEID_PROPERTY);
        icalcomponent_add_property(
            c.get(), timeProperty(ICAL_RECURRENCEID_PROPERTY, shifted(det.rid, shiftMs, shiftDays, m_local)));
        return c;
    };

    // An exception follows its occurrence to the new start; when the series turns all-day or timed, it names
    // the same day's occurrence in the new kind, so that a removed occurrence does not come back.
    const icaltimetype newStart =
        draft.isAllDay ? dateOf(draft.start, m_local) : zonedTime(draft.start, writeZone(m_local));
    auto carried = [&](const icaltimetype& t) -> icaltimetype {
        if (!kindChanges)
            return shifted(t, shiftMs, shiftDays, m_local);
        Instant at;
        {
            std::lock_guard guard(zoneLock());
            at = toInstant(t, m_local);
        }
        const DateParts p = m_local.parts(m_local.add(CalUnit::Day, shiftDays, at));
        icaltimetype r = newStart;
        r.year = p.year;
        r.month = p.month;
        r.day = p.day;
        return r;
    };

    SeriesPlan plan;
    plan.readCalendarID = target;
    plan.readStart = draft.start;
    if (occKey == firstKey) {
        // From the first occurrence the whole series changes; detached instances follow its new start.
        Ical m = clone(master.comp.get());
        writeDraft(m.get(), draft, before);
        if (kindChanges)
            removeAll(m.get(), ICAL_RDATE_PROPERTY);
        if (kindChanges || shiftMs != 0) {
            std::vector<icaltimetype> exdates;
            for (icalproperty* p = icalcomponent_get_first_property(m.get(), ICAL_EXDATE_PROPERTY); p;
                 p = icalcomponent_get_next_property(m.get(), ICAL_EXDATE_PROPERTY)) {
                std::lock_guard guard(zoneLock());
                exdates.push_back(readTimeOf(p, icalproperty_get_exdate(p), *s.zones));
            }
            removeAll(m.get(), ICAL_EXDATE_PROPERTY);
            for (const icaltimetype& t : exdates)
                icalcomponent_add_property(m.get(), timeProperty(ICAL_EXDATE_PROPERTY, carried(t)));
        }
        std::vector<Ical> after = one(std::move(m));
        if (!dropDetached) {
            for (const auto& [key, det] : s.detached)
                after.push_back(rekeyed(det, uid));
        }
        if (target == found.calendarID) {
            plan.writes.push_back({target, uid, componentsOf(s), std::move(after)});
        } else {
            plan.writes.push_back({target, uid, {}, std::move(after)});
            plan.writes.push_back({found.calendarID, uid, componentsOf(s), {}});
        }
        plan.readUid = uid;
        return plan;
    }

    // A later occurrence: the series ends before it and a new series (a new UID) carries it on.
    Cut c = cut(s, found.occ, m_local);
    const QString tailUid = m_newUid();
    Ical tail = clone(master.comp.get());
    setUid(tail.get(), tailUid);
    removeAll(tail.get(), ICAL_EXDATE_PROPERTY);
    removeAll(tail.get(), ICAL_RDATE_PROPERTY);
    removeAll(tail.get(), ICAL_RRULE_PROPERTY);
    for (icalrecurrencetype r : master.rules) {
        if (r.count > 0)
            r.count = std::max(1, r.count - countBefore(r, master.start, ridAt, m_local));
        icalcomponent_add_property(tail.get(), icalproperty_new_rrule(r));
    }
    writeDraft(tail.get(), draft, before);
    for (const icaltimetype& t : c.tailExdates)
        icalcomponent_add_property(tail.get(), timeProperty(ICAL_EXDATE_PROPERTY, carried(t)));
    std::vector<Ical> tailAll = one(std::move(tail));
    if (!dropDetached) {
        for (const Item* det : c.tailDetached) {
            if (keyOf(det->rid) != occKey)
                tailAll.push_back(rekeyed(*det, tailUid));
        }
    }
    std::vector<Ical> head = one(std::move(c.head));
    for (Ical& det : c.headDetached)
        head.push_back(std::move(det));
    plan.writes.push_back({target, tailUid, {}, std::move(tailAll)});
    plan.writes.push_back({found.calendarID, uid, componentsOf(s), std::move(head)});
    plan.readUid = tailUid;
    return plan;
}

SeriesPlan SeriesPlanner::remove(const Located& found, EditSpan span, DeletedEvent& deleted) const
{
    const Series& s = *found.series;
    const icalcomponent* item = found.occ.item->comp.get();
    const QStringList alarms = alarmTexts(item);
    if (!alarms.isEmpty())
        deleted.alarms = alarms;
    deleted.hadAttendees =
        icalcomponent_get_first_property(const_cast<icalcomponent*>(item), ICAL_ATTENDEE_PROPERTY) != nullptr;

    SeriesPlan plan;
    plan.readCalendarID = found.calendarID;
    plan.readUid = found.uid;
    auto replace = [&](std::vector<Ical> after) {
        plan.writes.push_back({found.calendarID, found.uid, componentsOf(s), std::move(after)});
        return std::move(plan);
    };
    if (!repeats(s))
        return replace(otherInstances(found));
    if (span == EditSpan::ThisEvent)
        return replace(withoutOccurrence(s, found.occ.rid, true));

    QStringList rules;
    for (const icalrecurrencetype& r : s.master->rules) {
        const IcalText t(icalrecurrencetype_as_string_r(const_cast<icalrecurrencetype*>(&r)));
        rules << QString::fromUtf8(t.get());
    }
    deleted.rules = rules;
    const auto firstOcc = firstOf(s, m_local);
    deleted.seriesRemains = firstOcc && firstOcc->start < deleted.info.start.addSecs(-1);
    if (!deleted.seriesRemains) {
        // From the first occurrence the whole series goes (a cut there would leave nothing, or, in the store's
        // own span mode, an endless series). It is kept whole, as its components: a restore built from the
        // occurrence alone would start the series at that occurrence's own time and title when it was changed
        // on its own, and would lose the other changed occurrences and the removed ones.
        deleted.rules = QStringList();
        for (const Ical& comp : componentsOf(s)) {
            const IcalText t(icalcomponent_as_ical_string_r(comp.get()));
            deleted.rules->append(QString::fromUtf8(t.get()));
        }
        return replace({});
    }
    Cut c = cut(s, found.occ, m_local);
    // The occurrences changed on their own after the cut go with it; a restore puts them back with the rules.
    for (const Item* det : c.tailDetached) {
        const IcalText t(icalcomponent_as_ical_string_r(const_cast<icalcomponent*>(det->comp.get())));
        deleted.rules->append(QString::fromUtf8(t.get()));
    }
    std::vector<Ical> head = one(std::move(c.head));
    for (Ical& det : c.headDetached)
        head.push_back(std::move(det));
    return replace(std::move(head));
}

SeriesPlan SeriesPlanner::restoreRules(const QString& calendarID, const Series& s, const QStringList& rules) const
{
    Ical m = clone(s.master->comp.get());
    removeAll(m.get(), ICAL_RRULE_PROPERTY);
    std::map<QString, Ical> detached;
    for (const auto& [key, det] : s.detached)
        detached[ridText(det.comp.get())] = clone(det.comp.get());
    for (const QString& ruleText : rules) {
        const QByteArray bytes = ruleText.toUtf8();
        if (ruleText.startsWith(QLatin1String("BEGIN:"))) {
            // A changed occurrence that went with the cut; one the series holds again meanwhile stays as it is.
            Ical det(icalparser_parse_string(bytes.constData()));
            if (det && icalcomponent_isa(det.get()) == ICAL_VEVENT_COMPONENT)
                detached.try_emplace(ridText(det.get()), std::move(det));
            continue;
        }
        const icalrecurrencetype r = icalrecurrencetype_from_string(bytes.constData());
        if (r.freq != ICAL_NO_RECURRENCE)
            icalcomponent_add_property(m.get(), icalproperty_new_rrule(r));
    }
    std::vector<Ical> after = one(std::move(m));
    for (auto& [rid, det] : detached)
        after.push_back(std::move(det));
    SeriesPlan plan;
    plan.writes.push_back({calendarID, s.uid, componentsOf(s), std::move(after)});
    plan.readCalendarID = calendarID;
    plan.readUid = s.uid;
    return plan;
}

SeriesPlan SeriesPlanner::restoreNew(const DeletedEvent& deleted, const QString& calendarID) const
{
    const EventInfo& info = deleted.info;
    const QString uid = m_newUid();
    // A whole series comes back as it was removed.
    if (deleted.span == EditSpan::FutureEvents && deleted.rules) {
        if (std::vector<Ical> whole = storedSeries(*deleted.rules, uid); !whole.empty()) {
            SeriesPlan plan;
            plan.writes.push_back({calendarID, uid, {}, std::move(whole)});
            plan.readCalendarID = calendarID;
            plan.readUid = uid;
            plan.readStart = info.start;
            return plan;
        }
    }
    Ical comp = newEvent(uid);
    setFields(comp.get(), info.title, info.location, info.notes);
    setTimes(comp.get(), info.start, std::max(info.start, info.end), info.isAllDay, m_local);
    if (info.url) {
        const QUrl url(info.url->trimmed(), QUrl::StrictMode);
        if (url.isValid() && !url.isEmpty()) {
            const QByteArray bytes = url.toString(QUrl::FullyEncoded).toUtf8();
            icalcomponent_add_property(comp.get(), icalproperty_new_url(bytes.constData()));
        }
    }
    if (deleted.alarms) {
        for (const QString& alarm : *deleted.alarms) {
            const QByteArray bytes = alarm.toUtf8();
            Ical a(icalparser_parse_string(bytes.constData()));
            if (a && icalcomponent_isa(a.get()) == ICAL_VALARM_COMPONENT)
                icalcomponent_add_component(comp.get(), a.release());
        }
    }
    if (!info.busy)
        icalcomponent_add_property(comp.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return single(calendarID, uid, std::move(comp), info.start);
}

std::vector<Ical> SeriesPlanner::storedSeries(const QStringList& texts, const QString& uid)
{
    std::vector<Ical> out;
    for (const QString& text : texts) {
        const QByteArray bytes = text.toUtf8();
        Ical comp(icalparser_parse_string(bytes.constData()));
        if (!comp || icalcomponent_isa(comp.get()) != ICAL_VEVENT_COMPONENT)
            return {};
        setUid(comp.get(), uid);
        // Attendees are not invited again by an undo (the restore note says so).
        removeAll(comp.get(), ICAL_ATTENDEE_PROPERTY);
        removeAll(comp.get(), ICAL_ORGANIZER_PROPERTY);
        out.push_back(std::move(comp));
    }
    return out;
}

} // namespace Eds

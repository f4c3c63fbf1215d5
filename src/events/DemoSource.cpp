/*
 * Serves calendars and events from memory, with a fixed clock and access that is always granted.
 * The event list is seeded on first use through store(), and the methods that read or change it
 * hold m_mutex meanwhile. remove() sets the taken events aside under the removal's token, and
 * restore() brings them back from there. remoteChange() edits the same list by text command,
 * imitating changes made outside the app.
 */
#include "events/DemoSource.h"

#include "core/AppCalendar.h"
#include "core/L.h"
#include "events/SourceError.h"
#include "events/demo/DemoSeed.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

// Stand-ins for the desktop's named system colours.
QList<CalInfo> demoCalendars()
{
    const QString google = DemoSource::account();
    return {
        {QStringLiteral("c1"), {google, L(QStringLiteral("仕事"))}, Color::rgb(0 / 255.0, 122 / 255.0, 1.0), true},
        {QStringLiteral("c2"),
         {google, L(QStringLiteral("商工会議所"))},
         Color::rgb(52 / 255.0, 199 / 255.0, 89 / 255.0),
         true},
        {QStringLiteral("c3"), {google, L(QStringLiteral("セミナー"))}, Color::rgb(1.0, 149 / 255.0, 0.0), true},
        {QStringLiteral("c4"),
         {google, L(QStringLiteral("日本の祝日"))},
         Color::rgb(1.0, 59 / 255.0, 48 / 255.0),
         false},
        {QStringLiteral("c5"),
         {QStringLiteral("iCloud"), L(QStringLiteral("家族"))},
         Color::rgb(175 / 255.0, 82 / 255.0, 222 / 255.0),
         true},
    };
}

bool sameText(const QString& a, const QString& b)
{
    // Normalising lets a title typed as "ガ" match one stored as "カ" plus a combining mark. The
    // plain comparison comes first to spare that work.
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

// Keeps what identifies the event and resets the rest to the demo source's values, as an outside change would
// leave it after the store re-reads it.
EventInfo rebuilt(const EventInfo& from, const QString& title, Instant start, Instant end)
{
    // Fields not copied below take whatever DemoSeed::plain() gives them.
    EventInfo e = DemoSeed::plain(from.eventID, title, from.calendarID, start, end, from.isAllDay);
    e.location = from.location;
    e.notes = from.notes;
    e.isRecurring = from.isRecurring;
    return e;
}

// A day count: optional sign and decimal digits only. None when it does not read or the shift in milliseconds
// would not fit. Anchored at the very end: "$" would also allow a final line break, which the number conversion
// then skips as white space.
std::optional<qint64> dayShiftMs(const QString& text)
{
    static const QRegularExpression form(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?[0-9]+")));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 days = text.toLongLong(&ok);
    qint64 ms = 0;
    // toLongLong() fails on numbers beyond 64 bits, and the multiplication check catches day
    // counts that fit but whose milliseconds do not, from about 106.7 billion days.
    if (!ok || __builtin_mul_overflow(days, qint64(86'400'000), &ms))
        return std::nullopt;
    return ms;
}

} // namespace

DemoSource::DemoSource() : m_cals(demoCalendars()) {}

QString DemoSource::account()
{
    return QStringLiteral("Google");
}

Instant DemoSource::now()
{
    static const Instant fixed = AppCalendar().date(2026, 9, 29, 13, 40);
    return fixed;
}

QList<EventInfo>& DemoSource::store()
{
    // Takes no lock itself: callers must already hold m_mutex, and must keep it for as long as
    // they use the returned reference.
    if (!m_all)
        m_all = DemoSeed::events(AppCalendar());
    return *m_all;
}

QString DemoSource::nextID(const QString& prefix)
{
    // One counter serves all prefixes, so "new1" may be followed by "remote2". Callers hold
    // m_mutex.
    ++m_added;
    return prefix + QString::number(m_added);
}

AccessState DemoSource::requestAccess()
{
    return AccessState::Granted;
}

AccessState DemoSource::accessNow()
{
    return AccessState::Granted;
}

QList<CalInfo> DemoSource::calendars()
{
    return m_cals;
}

std::optional<CalendarRef> DemoSource::defaultCalendar()
{
    // Relies on the list not being empty, which demoCalendars() ensures.
    return m_cals.first().ref;
}

QList<EventInfo> DemoSource::events(Instant from, Instant to, const QSet<QString>& calendarIDs)
{
    std::lock_guard lock(m_mutex);
    QList<EventInfo> out;
    for (const EventInfo& e : store()) {
        // Overlap with open ends: an event from 10:00 to 11:00 is left out of a range that starts
        // at 11:00, but one reaching into the range from before is included.
        if (calendarIDs.contains(e.calendarID) && e.start < to && e.end > from)
            out.append(e);
    }
    return out;
}

QString DemoSource::add(const ParsedEvent& parsed, const QString& calendarID, std::optional<int>)
{
    std::lock_guard lock(m_mutex);
    QList<EventInfo>& all = store();
    const Instant start = parsed.start.value_or(now());
    const QString id = nextID(QStringLiteral("new"));
    // Without an end the event lasts one hour from its start, and the start itself falls back to
    // the demo clock.
    const Instant end = parsed.end.value_or(start.addMs(3'600'000));
    EventInfo e = DemoSeed::plain(id, parsed.title, calendarID, start, end, parsed.isAllDay);
    e.location = parsed.location;
    all.append(e);
    return id;
}

QString DemoSource::create(const EventDraft& draft)
{
    std::lock_guard lock(m_mutex);
    QList<EventInfo>& all = store();
    const QString id = nextID(QStringLiteral("new"));
    EventInfo e = DemoSeed::plain(id, draft.title, draft.calendarID, draft.start, draft.end, draft.isAllDay);
    e.location = draft.location;
    e.notes = draft.notes;
    // The repeat choice only sets this flag; a single entry is stored and no further occurrences
    // are generated.
    e.isRecurring = draft.repeatChoice != RepeatChoice::None;
    all.append(e);
    return id;
}

std::optional<EventInfo> DemoSource::event(const QString& eventID)
{
    std::lock_guard lock(m_mutex);
    std::optional<EventInfo> earliest;
    for (const EventInfo& e : store()) {
        // Occurrences of a series share one eventID, so the one with the earliest start stands for
        // it, wherever it sits in the list.
        if (e.eventID == eventID && (!earliest || e.start < earliest->start))
            earliest = e;
    }
    return earliest;
}

EventInfo DemoSource::update(const EventInfo& event, const EventDraft& draft, EditSpan)
{
    std::lock_guard lock(m_mutex);
    QList<EventInfo>& all = store();
    EventInfo e = DemoSeed::plain(event.eventID, draft.title, draft.calendarID, draft.start, draft.end, draft.isAllDay);
    e.location = draft.location;
    e.notes = draft.notes;
    // Carried over from the event, not taken from the draft. The span is ignored too: one stored
    // entry is replaced, whatever was asked for.
    e.isRecurring = event.isRecurring;
    // The entry is found by the id of the event as it was shown, not by that of the edited copy.
    const QString shownID = event.id();
    for (EventInfo& stored : all) {
        if (stored.id() == shownID) {
            stored = e;
            break;
        }
    }
    return e;
}

DeletedEvent DemoSource::remove(const EventInfo& event, EditSpan span)
{
    std::lock_guard lock(m_mutex);
    QList<EventInfo>& all = store();
    const bool future = span == EditSpan::FutureEvents;
    const QString shownID = event.id();

    DeletedEvent deleted(event, span);
    // Has to be worked out before the list is replaced below, though it looks only at starts
    // before the removed event.
    deleted.seriesRemains = future && std::any_of(all.cbegin(), all.cend(), [&](const EventInfo& e) {
                                return e.eventID == event.eventID && e.start < event.start;
                            });
    QList<EventInfo> taken;
    QList<EventInfo> kept;
    for (const EventInfo& e : all) {
        // Removing future events from the second of four occurrences takes the second, third and
        // fourth, and leaves the first, so seriesRemains is true. With any other span only the
        // shown entry goes.
        const bool goes = e.id() == shownID || (future && e.eventID == event.eventID && e.start > event.start);
        (goes ? taken : kept).append(e);
    }
    all = kept;
    // The token is the only link between the returned record and the events set aside here.
    m_removed.insert(deleted.token, taken);
    return deleted;
}

QString DemoSource::restore(const DeletedEvent& deleted)
{
    std::lock_guard lock(m_mutex);
    QList<EventInfo>& all = store();
    const auto found = m_removed.constFind(deleted.token);
    if (found == m_removed.constEnd())
        throw SourceError::eventNotFound();
    // Copied out before the erase, which invalidates the iterator. Erasing also makes a removal
    // restorable once only; a second attempt with the same token throws.
    const QList<EventInfo> kept = found.value();
    m_removed.erase(found);

    if (deleted.span == EditSpan::ThisEvent && deleted.info.isRecurring) {
        // One occurrence cannot go back into a series here; it returns as a single event.
        const EventInfo& d = deleted.info;
        // It gets a fresh ID because the old one may still belong to the remaining occurrences.
        // Callers must go on with the returned ID, not the one in the record.
        EventInfo e = DemoSeed::plain(nextID(QStringLiteral("new")), d.title, d.calendarID, d.start, d.end, d.isAllDay);
        e.location = d.location;
        e.notes = d.notes;
        all.append(e);
        return e.eventID;
    }
    // The original entries return with their IDs, at the end of the list and not in their old
    // places.
    all.append(kept);
    return deleted.info.eventID;
}

void DemoSource::remoteChange(const QString& command)
{
    const QStringList fields = command.split(QLatin1Char(':'));
    // A command needs at least a keyword and a title. Since every colon separates fields, a title
    // cannot contain one.
    if (fields.size() < 2)
        return;
    const QString& keyword = fields[0];
    const QString& title = fields[1];

    std::lock_guard lock(m_mutex);
    QList<EventInfo>& all = store();
    const auto firstMatch = [&] {
        return std::find_if(all.begin(), all.end(), [&](const EventInfo& e) { return sameText(e.title, title); });
    };

    if (keyword == QLatin1String("delete")) {
        // Removes every event with this title and puts nothing in m_removed, so restore() cannot
        // undo it. Move and rename touch only the first match in list order.
        all.removeIf([&](const EventInfo& e) { return sameText(e.title, title); });
    } else if (keyword == QLatin1String("add")) {
        const QString id = nextID(QStringLiteral("remote"));
        const AppCalendar calendar;
        // Two days after the demo clock's day, at 15:00.
        const Instant start = calendar.add(CalUnit::Day, 2, calendar.atTime(now(), 15, 0, 0));
        all.append(DemoSeed::plain(id, title, QStringLiteral("c5"), start, start.addMs(3'600'000)));
    } else if (keyword == QLatin1String("move") && fields.size() == 3) {
        const std::optional<qint64> shift = dayShiftMs(fields[2]);
        const auto it = firstMatch();
        if (!shift || it == all.end())
            return;
        qint64 start = 0;
        qint64 end = 0;
        // Both sums are checked before anything is written, so an overflow leaves the event as it
        // was. With "-1", start and end each move back by 86,400,000 ms and the duration is
        // unchanged.
        if (__builtin_add_overflow(it->start.ms(), *shift, &start) ||
            __builtin_add_overflow(it->end.ms(), *shift, &end))
            return;
        *it = rebuilt(*it, it->title, Instant::fromMs(start), Instant::fromMs(end));
    } else if (keyword == QLatin1String("rename") && fields.size() == 3) {
        const auto it = firstMatch();
        if (it != all.end())
            *it = rebuilt(*it, fields[2], it->start, it->end);
    }
}

void DemoSource::remoteChanges(const QString& commands)
{
    // Commands run from left to right, each taking the lock for itself, and later ones see earlier
    // results: "add:A,move:A:1" leaves a new A three days after the demo day, provided no earlier
    // event has that title.
    for (const QString& command : commands.split(QLatin1Char(','), Qt::SkipEmptyParts))
        remoteChange(command);
}

// Event templates hosted on the model, and the default target calendar of a new event.

#include "model/AppModel.h"

#include "core/L.h"
#include "events/AlarmChoice.h"
#include "settings/TargetRule.h"

#include <algorithm>

// Gathers the selected set's default calendar and the settings' default as keys and hands both to
// TargetRule::resolve, together with two lookups. The first lookup turns a key into text for the
// user, the second finds the calendars behind it. Either default may be absent, since a set need
// not name a calendar.
TargetResult AppModel::target() const
{
    const std::optional<CalendarSet> set = selectedSet();
    std::optional<QString> setDefault;
    if (set && set->defaultCalendar)
        setDefault = set->defaultCalendar->key();
    std::optional<QString> globalDefault;
    if (m_settings.defaultCalendar)
        globalDefault = m_settings.defaultCalendar->key();
    // Splits a key at its first U+001F into account and title. A key without that separator is
    // taken as a title with an empty account.
    auto refOf = [](const QString& key) {
        const qsizetype sep = key.indexOf(QChar(0x1F));
        return sep < 0 ? CalendarRef{QString(), key} : CalendarRef{key.left(sep), key.mid(sep + 1)};
    };
    return TargetRule::resolve(
        setDefault,
        globalDefault,
        L(QStringLiteral("カレンダー")),
        [&](const QString& key) -> QString {
            const CalendarRef ref = refOf(key);
            return ref.title + QStringLiteral("（") + ref.source + QStringLiteral("）");
        },
        [&](const QString& key) {
            // Read-only calendars are passed on with their writable flag instead of being dropped,
            // and calendars sharing one key are all listed, so the rule sees every candidate.
            QList<TargetCandidate> out;
            for (const CalInfo& c : calendars()) {
                if (c.ref.key() == key)
                    out << TargetCandidate{c.id, c.ref.title, c.writable};
            }
            return out;
        });
}

void AppModel::addTemplate(const EventInfo& event)
{
    const AppCalendar& cal = calendar();
    // Whole minutes only, the rest is cut off: an all-day event that ends at 23:59:59 of its first
    // day gives 1439, not 1440.
    const qint64 lengthMinutes = (event.end.ms() - event.start.ms()) / 60'000;
    int startMinute = 0;
    int duration = 0;
    if (event.isAllDay) {
        const qint64 atLeastADay = std::max<qint64>(lengthMinutes, 1440);
        // Rounds up to whole days. 1439 is first lifted to 1440 and stays 1440; a two-day event of
        // 2879 minutes gives (2879 + 1439) / 1440 = 2 days, so 2880.
        duration = static_cast<int>((atLeastADay + 1439) / 1440 * 1440);
    } else {
        // The time of day as the clock reads it, as beginNew() puts it back and whenLabel shows it: on a day the
        // clocks change, the time elapsed since midnight is an hour off.
        const DateParts p = cal.parts(event.start);
        startMinute = p.hour * 60 + p.minute;
        // A timed template lasts at least five minutes, so an event of zero length still yields
        // one that can be seen and used.
        duration = static_cast<int>(std::max<qint64>(lengthMinutes, 5));
    }
    std::optional<CalendarRef> calendarRef;
    for (const CalInfo& c : calendars()) {
        if (c.id == event.calendarID) {
            calendarRef = c.ref;
            break;
        }
    }
    // The "keep" value only has meaning while an existing event is edited. Stored as no alarm, it
    // lets beginNew() fall back to the default alarm of the settings.
    std::optional<int> alarm = event.alarmMinutes;
    if (alarm == AlarmChoice::keep)
        alarm.reset();
    const EventTemplate made(event.title,
                             event.isAllDay,
                             startMinute,
                             duration,
                             event.location.value_or(QString()),
                             event.notes.value_or(QString()),
                             calendarRef,
                             alarm,
                             event.url.value_or(QString()));
    // Only title, all-day flag, start and duration decide. An event that differs just in place,
    // notes, calendar, alarm or URL counts as already registered.
    const bool exists = std::any_of(templates().cbegin(), templates().cend(), [&](const EventTemplate& t) {
        return t.title == made.title && t.isAllDay == made.isAllDay && t.startMinute == made.startMinute &&
               t.duration == made.duration;
    });
    if (exists) {
        setFlash(Flash(
            Flash::Kind::Error,
            L(QStringLiteral("このテンプレートはすでに登録されています: %@（%@）"), made.title, made.whenLabel())));
        return;
    }
    commitSettings([&](AppSettings& s) { s.templates << made; });
    // A failed commit shows up in m_setsProblem, so it has to be looked at before the success line
    // is built.
    if (m_setsProblem) {
        setFlash(Flash(Flash::Kind::Error, L(QStringLiteral("テンプレートにできませんでした: %@"), *m_setsProblem)));
        return;
    }
    // Counted after the commit: the new template was appended, so the count is also its position
    // in the list, which the shortcut hint shows.
    const qsizetype count = templates().size();
    // The first nine templates have keys of their own in the templates menu.
    const QString hint =
        count <= 9 ? QStringLiteral("（Ctrl+Alt+") + QString::number(count) + QStringLiteral("）") : QString();
    setFlash(
        Flash(Flash::Kind::Done,
              L(QStringLiteral("テンプレートにしました: %@（%@）。「ファイル」 → 「テンプレートから新規」%@で使えます"),
                made.title,
                made.whenLabel(),
                hint)));
}

void AppModel::removeTemplate(const QUuid& id)
{
    commitSettings([&](AppSettings& s) { s.templates.removeIf([&](const EventTemplate& t) { return t.id == id; }); });
}

// Replaces the template with the same id in place, so its position in the list stays. An id that
// is no longer listed changes nothing.
void AppModel::updateTemplate(const EventTemplate& updated)
{
    commitSettings([&](AppSettings& s) {
        for (EventTemplate& t : s.templates) {
            if (t.id == updated.id) {
                t = updated;
                return;
            }
        }
    });
}

// Fills a draft from the template on the keyboard day and publishes it as the new event. Nothing
// is written to the calendar store here.
void AppModel::beginNew(const EventTemplate& tmpl)
{
    const AppCalendar& cal = calendar();
    const Instant day = cal.startOfDay(keyboardDay());
    EventDraft draft;
    draft.title = tmpl.title;
    draft.isAllDay = tmpl.isAllDay;
    if (tmpl.isAllDay) {
        draft.start = day;
        // The length is in minutes: 1440 gives 1 day, 2880 gives 2, and anything shorter than two
        // days counts as one.
        const int days = tmpl.duration < 2880 ? 1 : tmpl.duration / 1440;
        // Adds calendar days, not multiples of 24 hours, so a clock change inside the span does no
        // harm. One second less puts the end at 23:59:59 of the last day, the form addTemplate()
        // rounds up again.
        draft.end = cal.add(CalUnit::Day, days, day).addMs(-1000);
    } else {
        // The start is a wall time of the day, so it stays put across a daylight-saving change.
        draft.start = cal.atTime(day, tmpl.startMinute / 60, tmpl.startMinute % 60);
        // The length is elapsed time, unlike the start: a two-hour template stays two hours long
        // even if the clocks change in between.
        draft.end = draft.start.addMs(qint64(tmpl.duration) * 60'000);
    }
    draft.location = tmpl.location;
    draft.notes = tmpl.notes;
    draft.url = tmpl.url;
    // Templates remember a calendar by account and title, so the current id is looked up here. A
    // calendar that is gone or read-only leaves the id empty, and target() decides below.
    for (const CalInfo& c : calendars()) {
        if (tmpl.calendar && c.ref == *tmpl.calendar && c.writable) {
            draft.calendarID = c.id;
            break;
        }
    }
    if (draft.calendarID.isEmpty())
        draft.calendarID = target().id().value_or(QString());
    // The template's own alarm wins; without one, the all-day or the timed default of the settings
    // applies.
    draft.alarmMinutes = tmpl.alarmMinutes
                             ? tmpl.alarmMinutes
                             : (tmpl.isAllDay ? m_settings.prefs.alarmAllDay : m_settings.prefs.alarmTimed);
    setNewEvent(NewEvent(draft));
}
